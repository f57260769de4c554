#pragma once
// DotPlatform: a plank of eight painted dots hanging in the air. The dots gather into a solid plank
// (from above only) when the hero comes near and scatter again a while after the hero has gone;
// under a shadow zone they never gather. The room's solid probe asks it through its cell.

#include <array>

#include "engine/core/object.h"
#include "engine/physics/static_body_2d.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_services.h"
#include "game/levels/rewindable.h"
#include "game/levels/room_placed.h"
#include "game/levels/telegraphed.h"

namespace kelvo {

class DotPlatform : public StaticBody2D, public CellSolid, public Telegraphed, public Rewindable {
public:
    enum class State { DISPERSED, ASSEMBLING, SOLID, DISPERSING };

    static constexpr const char* GROUP = "dot_platforms";
    static constexpr float ASSEMBLE_TIME = 0.5f;
    static constexpr float DISPERSE_WARN_TIME = 0.5f;
    static constexpr float HOLD_AFTER_LEAVE = 1.0f;
    static constexpr float APPROACH_RADIUS = 156.0f;
    static constexpr float LEAVE_RADIUS = 184.0f;
    static constexpr float ACTIVE_RANGE_X = 440.0f;
    static constexpr Vec2 PLANK_SIZE{16.0f, 8.0f};
    static constexpr float ONE_WAY_MARGIN = 3.0f;
    // A hero this close when the platform enters the level finds it already solid.
    static constexpr float START_SOLID_RADIUS = 64.0f;
    static constexpr float STAND_TOLERANCE = 3.5f;
    static constexpr float REDRAW_MOVING = 0.033f;
    static constexpr float REDRAW_DRIFT = 0.12f;
    static constexpr float DRIFT_RANGE_X = 360.0f;
    static constexpr uint32_t SCATTER_SEED = 4099;
    static constexpr uint32_t SCATTER_SEED_STEP = 131;

    DotPlatform();

    WeakRef<LevelHero> player;
    LevelServicesPtr services = LevelServices::none();
    bool in_shadow = false;
    int color_seed = 0;

    State state() const { return state_; }
    bool is_solid() const override { return state_ == State::SOLID || state_ == State::DISPERSING; }
    bool is_warning() const override { return state_ == State::ASSEMBLING || state_ == State::DISPERSING; }
    float assemble_progress() const;
    // The running clock: it stands still while the platform sleeps far from the hero.
    float clock() const { return clock_; }
    const std::array<Vec2, 8>& scatter_points() const { return scatter_; }
    static std::array<Vec2, 8> scatter_for(int color_seed);
    static Vec2 target_of(int i);

    // Its stage, timers and clock, for the route finder's rewinds.
    void save_state(RewindTape& tape) const override;
    void load_state(RewindTape::Reader& in) override;

    void enter_tree() override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;
    void tick(float dt);

private:
    bool hero_on_top(const LevelHero& hero) const;
    void enter(State s);
    void set_solid(bool solid);

    State state_ = State::DISPERSED;
    float stage_t_ = 0.0f;
    float away_t_ = 0.0f;
    float clock_ = 0.0f;
    float redraw_t_ = 0.0f;
    bool started_ = false;
    std::array<Vec2, 8> scatter_{};
};

}  // namespace kelvo
