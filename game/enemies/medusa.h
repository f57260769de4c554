#pragma once
// Medusa: the ink jellyfish. It bobs at its post; while the hero stays below it, inside its reach,
// for a whole cycle it lets one drop fall, and the cycle's last `warning_time` seconds are the
// warning: it squeezes and stretches and draws a swelling drop with a dashed line down to the floor.
// Leaving the reach ends the warning and starts the cycle afresh. The bob runs under reduced motion,
// since it is how the jellyfish moves.

#include "game/enemies/enemy_base.h"

namespace kelvo {

class Medusa : public EnemyBase {
public:
    static constexpr const char* CLASS_ID = "game/enemies/medusa";

    Medusa();

    // Its bob, and the line its drops fall along, down to the floor under it.
    EnemyReach reach() const override;
    // Its post: the level position at set-up.
    Vec2 anchor;
    int drops_released = 0;

    void draw(Canvas& canvas) override;

protected:
    std::string data_path() const override;
    void setup() override;
    void tick(float dt) override;

private:
    bool hero_in_range() const;
    void release();
    float age_ = 0.0f;
};

}  // namespace kelvo
