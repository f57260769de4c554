#pragma once
// A stand-in hero until the real one lands: a box that runs with the arrow keys, jumps with the up
// arrow (or the jump key), pushes off walls, and falls back to its checkpoint from a pit. Just
// enough to walk the rooms and see the level loop.

#include "game/levels/level_hero.h"

namespace kelvo {

class PlaceholderHero : public LevelHero {
public:
    static constexpr float RUN_SPEED = 150.0f;
    static constexpr float GRAVITY = 1100.0f;
    // About five cells high and seven across at full run.
    static constexpr float JUMP_SPEED = 420.0f;
    static constexpr float MAX_FALL = 520.0f;
    // How far below the room's bottom a fall counts as a pit.
    static constexpr float PIT_DEPTH = 48.0f;

    PlaceholderHero();

    // Scripted control for unattended runs: -1..1 run and a jump press, used instead of the keys.
    void set_autopilot(bool on) { autopilot_ = on; }
    float auto_run = 0.0f;
    bool auto_jump = false;

    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    bool autopilot_ = false;
    int drawn_facing_ = 1;
};

}  // namespace kelvo
