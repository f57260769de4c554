#pragma once
// Andamio: a one-cell wooden scaffold plank, solid from above only. A plank the hero stands on
// creaks, sags and falls away half a second later, taking its direct left and right neighbours
// with it; it is painted back once enough time has gone and the hero is clear of it. Rooms place it
// on their "n" cells and register it under its cell, so the room's solidity test asks it.

#include <string>

#include "engine/core/object.h"
#include "engine/physics/static_body_2d.h"
#include "game/fx/motion_setting.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_services.h"
#include "game/levels/rewindable.h"
#include "game/levels/room_placed.h"
#include "game/levels/telegraphed.h"

namespace kelvo {

class Andamio : public StaticBody2D, public RoomPlaced, public CellSolid, public Telegraphed, public Rewindable {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/coloso_fresco/mechanics/andamio";
    static constexpr const char* GROUP = "andamios";
    enum class State { SOLID, TOUCHED, COLLAPSING, GONE };

    static constexpr float TOUCH_DELAY = 0.35f;
    static constexpr float CRUMBLE_TIME = 0.15f;
    static constexpr float REPAINT_AFTER = 2.5f;
    static constexpr Vec2 PLANK_SIZE{16.0f, 8.0f};
    // The board fills the upper half of its cell.
    static constexpr float BOX_LIFT = 4.0f;
    static constexpr float ONE_WAY_MARGIN = 3.0f;
    // Standing on it: feet within this of its top, and more than OVERLAP_X of the hero over it.
    static constexpr float STAND_TOLERANCE = 3.0f;
    static constexpr float OVERLAP_X = 2.0f;
    // Neighbours: the same height, and no further than the next cell.
    static constexpr float NEIGHBOUR_DY = 2.0f;
    static constexpr float NEIGHBOUR_DX = 17.0f;

    Andamio();

    LevelServicesPtr services = LevelServices::none();
    WeakRef<LevelHero> player;

    State state() const { return state_; }
    float state_time() const { return timer_; }
    bool is_solid() const override { return state_ != State::GONE; }
    bool is_warning() const override { return state_ == State::TOUCHED || state_ == State::COLLAPSING; }
    // The board's 16 by 8 px box in level coordinates.
    Rect2 plank_rect() const;
    // Starts the collapse of a standing plank; the one stood on also sets off its neighbours.
    void touch(bool propagate = true);
    void tick(float dt);

    // Its stage, the time in it and its clock.
    void save_state(RewindTape& tape) const override;
    void load_state(RewindTape::Reader& in) override;

    void placed(LevelRoom& room, const Placement& placement) override;
    void ready() override;
    void physics_process(double dt) override { tick(static_cast<float>(dt)); }
    void draw(Canvas& canvas) override;

private:
    bool hero_stands_on() const;
    void enter(State s);
    Vec2 wobble() const;
    float sag() const;

    State state_ = State::SOLID;
    float timer_ = 0.0f;
    float clock_ = 0.0f;
    MotionSetting motion_;
};

}  // namespace kelvo
