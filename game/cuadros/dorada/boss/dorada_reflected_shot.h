#pragma once
// DoradaReflectedShot: the bolt La Dorada's shield sends back for each blocked hit. It flies
// straight, hurts the hero once on touching it and is gone then, after 2.2 s, or 8 px past either
// arena wall.

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/levels/level_hero.h"

namespace kelvo {

class DoradaReflectedShot : public Node2D {
public:
    static constexpr float RADIUS = 6.0f;
    static constexpr float LIFETIME = 2.2f;
    // How far past an arena wall the bolt may fly before it is dropped.
    static constexpr float WALL_MARGIN = 8.0f;
    static constexpr float HERO_INSET = 2.0f;

    DoradaReflectedShot();

    Vec2 velocity{-310.0f, 0.0f};
    int damage = 2;
    WeakRef<LevelHero> player;
    float arena_left = 0.0f;
    float arena_right = 99999.0f;

    float age() const { return age_; }
    // Its box, 12 by 12 around its centre, in level coordinates.
    Rect2 rect() const;

    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    float age_ = 0.0f;
    bool gone_ = false;
};

}  // namespace kelvo
