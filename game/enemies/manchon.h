#pragma once
// Manchon: the blot. It walks its floor by the walkers' rule with a two-frame step of its own, four
// changes a second, pinned at its feet; the step keeps going under reduced motion, since it is how
// the blot moves. The stain pieces of a stained painting are blots too.

#include "game/enemies/enemy_base.h"

namespace kelvo {

class Manchon : public EnemyBase {
public:
    static constexpr const char* CLASS_ID = "game/enemies/manchon";
    // Frame changes per second.
    static constexpr float STEP_FRAMES = 4.0f;

    Manchon();

    // Its stretch of floor, walked both ways.
    EnemyReach reach() const override;

    // -1 walking left, 1 walking right.
    int dir = -1;

    float clock() const { return clock_; }
    // The frame key for the clock.
    std::string walk_key() const;

protected:
    std::string data_path() const override;
    void setup() override;
    void tick(float dt) override;
    void update_visual() override;

private:
    float clock_ = 0.0f;
};

}  // namespace kelvo
