#pragma once
// MuroFresco: a one-cell block of old plaster. It is solid to walk and stand on, and only the hero's
// melee swing breaks it; it breaks together with the walls straight above, below and beside it. A
// broken wall never comes back in its room.

#include <string>

#include "engine/core/object.h"
#include "engine/physics/static_body_2d.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_services.h"
#include "game/levels/room_placed.h"
#include "game/weapons/shootable.h"

namespace kelvo {

class PaintedFill;

class MuroFresco : public StaticBody2D, public RoomPlaced, public CellSolid, public Shootable {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/coloso_fresco/mechanics/muro_fresco";
    static constexpr const char* GROUP = "muros_fresco";
    static constexpr const char* TARGETS_GROUP = "targets";
    static constexpr const char* LEVEL_ID = "coloso_fresco";
    static constexpr Vec2 SIZE{16.0f, 16.0f};
    static constexpr float FILL_LIFT = 0.08f;
    // Walls whose centres lie this close break with the one struck: the four straight neighbours.
    static constexpr float NEIGHBOUR_RADIUS = 20.0f;
    static constexpr Color SPLASH = Color::from_rgba8(0xd8, 0xb4, 0x8a);

    MuroFresco();

    LevelServicesPtr services = LevelServices::none();
    WeakRef<LevelHero> player;
    // Whole: solid for the hero and for the room's solidity test.
    bool is_solid() const override { return whole_; }
    bool alive() const override { return whole_; }
    // Only a melee hit breaks it; every other kind bounces off.
    bool take_hit(const HitInfo& hit) override;
    // Breaks the wall at once; the one struck also breaks its straight neighbours, with one sound
    // and one splash.
    void shatter(bool propagate = true);
    PaintedFill* fill() const { return fill_; }

    void placed(LevelRoom& room, const Placement& placement) override;
    void ready() override;
    void draw(Canvas& canvas) override;

private:
    bool whole_ = true;
    PaintedFill* fill_ = nullptr;
};

}  // namespace kelvo
