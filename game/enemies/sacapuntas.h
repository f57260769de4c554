#pragma once
// Sacapuntas: the pencil sharpener. It sways in a figure eight at its post; while the hero is within
// its range it fires a fan of shavings once per cycle. At the start of the warning it locks its aim
// on where the hero is then and draws the fan's lines, so the fan does not follow the hero during
// the warning. The sway runs under reduced motion, since it is how it moves.

#include <vector>

#include "game/enemies/enemy_base.h"

namespace kelvo {

class Sacapuntas : public EnemyBase {
public:
    static constexpr const char* CLASS_ID = "game/enemies/sacapuntas";

    Sacapuntas();

    // Its figure of eight, and every place within its range it can see: it aims at the hero.
    EnemyReach reach() const override;
    // Its post: the level position at set-up.
    Vec2 anchor;
    // Unit vector of the locked aim; starts left.
    Vec2 aim{-1.0f, 0.0f};
    std::vector<Vec2> fan;
    bool locked = false;
    // -1 facing left, 1 facing right.
    int facing = -1;
    int shots_fired = 0;
    // The directions of the last fan fired.
    std::vector<Vec2> last_fan;

    // max(1, fan_count) directions around `aim`, `fan_degrees` apart; positive turns go clockwise
    // on screen (y points down).
    std::vector<Vec2> fan_directions(Vec2 aim) const;

    void draw(Canvas& canvas) override;

protected:
    std::string data_path() const override;
    void setup() override;
    void tick(float dt) override;

private:
    void fire();
    float age_ = 0.0f;
};

}  // namespace kelvo
