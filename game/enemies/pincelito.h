#pragma once
// Pincelito: the brush. It sways in a figure eight at its post; while the hero is within its range
// it fires one shot per cycle straight at where the hero is at that moment. The cycle's last
// `warning_time` seconds are the warning: a bead of paint swells at its tip, ringed by turning
// spokes. The sway keeps moving under reduced motion, since it is how the brush moves; the spokes
// hold still.

#include <vector>

#include "game/enemies/enemy_base.h"

namespace kelvo {

class Pincelito : public EnemyBase {
public:
    static constexpr const char* CLASS_ID = "game/enemies/pincelito";
    // The brush tip, for art facing right.
    static constexpr Vec2 TIP{11.0f, 5.0f};

    Pincelito();

    // Its figure of eight, and every place within its range it can see: it aims at the hero.
    EnemyReach reach() const override;
    // Its post: the level position at set-up.
    Vec2 anchor;
    // Horizontal unit vector toward the hero's side; starts right.
    Vec2 aim{1.0f, 0.0f};
    int shots_fired = 0;
    // Direction of the last shot (straight down for a hero standing on the brush).
    Vec2 last_shot_dir;

    void draw(Canvas& canvas) override;

protected:
    std::string data_path() const override;
    void setup() override;
    void tick(float dt) override;
    void update_visual() override;

private:
    void fire(Vec2 to_hero);
    float age_ = 0.0f;
};

}  // namespace kelvo
