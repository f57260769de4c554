#pragma once
// Creeper: the walking enemy. It walks along its floor at its record's speed, turns back at a wall,
// at a step up or at the end of the floor, and cycles its sprite frames three times a second (the
// first frame only under reduced motion). Every walker starts walking left. Kinds set `frames` (and
// sprite_scale) before calling the Creeper set-up; painting modules override walk, tick or setup.

#include <functional>
#include <string>
#include <vector>

#include "game/enemies/enemy_base.h"

namespace kelvo {

class Creeper : public EnemyBase {
public:
    // Frame changes per second.
    static constexpr float FRAME_RATE = 3.0f;

    explicit Creeper(std::string name = "Creeper");

    // The walk cycle's sprite keys; empty shows no sprite.
    std::vector<std::string> frames;
    // -1 walking left, 1 walking right.
    int dir = -1;

    // Its stretch of floor, walked both ways.
    EnemyReach reach() const override;

    // Seconds of walking so far.
    float clock() const { return t_; }

    // One walking step for a body of `size` centred at (`x`, `y`): the probe point is 1 px beyond the
    // leading side after the step; a wall there (at the centre's height or 2 px above the feet) or no
    // floor 2 px under the feet reverses `dir` and leaves `x` (false); otherwise `x` moves (true).
    static bool walk_step(float& x, float y, int& dir, float speed, Vec2 size, float dt, const std::function<bool(Vec2)>& solid);

protected:
    void setup() override;
    void tick(float dt) override;
    // One walking step at the record's speed; true if it moved, false if it turned.
    virtual bool walk(float dt);
    // Shows the frame for the clock, mirrored while walking right.
    virtual void show_frame();

    float t_ = 0.0f;
};

}  // namespace kelvo
