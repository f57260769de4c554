#pragma once
// BalaCanon: a cannonball of the ship's hidden guns. An enemy drop with a look of its own: an iron
// ball trailing gold, with sparks circling it.

#include "game/enemies/enemy_drop.h"

namespace kelvo {

class BalaCanon : public EnemyDrop {
public:
    static constexpr float SPARK_RATE = 9.0f;

    BalaCanon();

    bool reduce_motion = false;

    void draw(Canvas& canvas) override;
};

}  // namespace kelvo
