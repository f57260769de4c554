#pragma once
// JarciaRed: a block of the ship's rigging net, one cell solid from every side.

#include "engine/physics/static_body_2d.h"
#include "game/levels/room_placed.h"

namespace kelvo {

class JarciaRed : public StaticBody2D, public CellSolid {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/grisalla/mechanics/jarcia_red";
    static constexpr const char* GROUP = "jarcias";
    static constexpr Vec2 SIZE{16.0f, 16.0f};

    JarciaRed();

    bool is_solid() const override { return true; }
    void draw(Canvas& canvas) override;
};

}  // namespace kelvo
