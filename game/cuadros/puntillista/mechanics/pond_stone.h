#pragma once
// PondStone: a stepping stone on the garden's pond. Always solid from above, it bobs on the water
// and sinks a little under the hero; the engine carries a hero standing on it as it moves.

#include "engine/core/object.h"
#include "engine/physics/static_body_2d.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_services.h"
#include "game/levels/rewindable.h"
#include "game/levels/room_placed.h"

namespace kelvo {

class PondStone : public StaticBody2D, public CellSolid, public Rewindable {
public:
    static constexpr const char* GROUP = "pond_stones";
    static constexpr Vec2 PLANK_SIZE{16.0f, 10.0f};
    static constexpr float BOB_AMPLITUDE = 2.4f;
    static constexpr float BOB_SPEED = 2.4f;
    static constexpr float DIP_MAX = 3.5f;
    static constexpr float DIP_RATE = 24.0f;
    static constexpr float ACTIVE_RANGE_X = 440.0f;
    static constexpr float ONE_WAY_MARGIN = 3.0f;
    static constexpr float STAND_TOLERANCE = 4.5f;
    static constexpr float REDRAW_EVERY = 0.1f;

    PondStone();

    WeakRef<LevelHero> player;
    LevelServicesPtr services = LevelServices::none();
    float phase_offset = 0.0f;

    bool is_solid() const override { return true; }
    float dip() const { return dip_; }
    float rest_y() const { return rest_y_; }
    float clock() const { return clock_; }

    // Its clock, dip and place, for the route finder's rewinds.
    void save_state(RewindTape& tape) const override;
    void load_state(RewindTape::Reader& in) override;

    void enter_tree() override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;
    void tick(float dt);

private:
    bool stood_on(const LevelHero& hero) const;

    float rest_y_ = 0.0f;
    float clock_ = 0.0f;
    float dip_ = 0.0f;
    float redraw_t_ = 0.0f;
    bool started_ = false;
};

}  // namespace kelvo
