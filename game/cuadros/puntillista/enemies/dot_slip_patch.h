#pragma once
// DotSlipPatch: a short-lived patch of dots a snail leaves on the ground. A hero running over it is
// carried on faster in the way it runs, and keeps sliding after letting go. It fades in its last
// moments and goes by itself.

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/levels/level_hero.h"

namespace kelvo {

class DotSlipPatch : public Node2D {
public:
    static constexpr const char* GROUP = "dot_slip_patches";
    static constexpr float HALF_W = 13.0f;
    static constexpr float SLIP_BOOST = 220.0f;
    static constexpr float SLIP_MIN_SPEED = 95.0f;
    static constexpr float SLIP_EXTRA = 24.0f;
    static constexpr float COAST_SPEED = 70.0f;
    static constexpr float COAST_BOOST = 0.65f * SLIP_BOOST;
    static constexpr float RUNNING = 12.0f;
    static constexpr float FEET_TOLERANCE = 5.0f;
    static constexpr float FADE_TIME = 0.8f;

    DotSlipPatch();

    WeakRef<LevelHero> player;
    float life_span = 3.5f;

    float age() const { return age_; }
    int slide_dir() const { return slide_dir_; }
    // The patch is under the hero's feet.
    bool covers_player(const LevelHero* hero) const;
    // The speed a hero running at `vx` is carried toward over `dt`, with its remembered way.
    static float carried(float vx, int& dir, float dt);

    void enter_tree() override;
    void physics_process(double dt) override { step(static_cast<float>(dt)); }
    void step(float dt);
    void draw(Canvas& canvas) override;

private:
    float age_ = 0.0f;
    int slide_dir_ = 0;
};

}  // namespace kelvo
