#pragma once
// RelicarioCoin: a spinning gold coin thrown by a reliquary. It flies under gravity, hurts the hero
// it meets (and is gone even when the hero shrugs it off), and ends on solid ground after its
// first moments in the air or when its time is up. Weapons that clear or slow enemy shots find it
// among the enemy drops.

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/enemies/slowable_shot.h"
#include "game/levels/level_hero.h"
#include "game/levels/room_placed.h"

namespace kelvo {

class RelicarioCoin : public Node2D, public SlowableShot {
public:
    static constexpr const char* GROUP = "dorada_coins";
    static constexpr float RADIUS = 4.5f;
    static constexpr float GRAVITY = 540.0f;
    static constexpr float MAX_AGE = 2.2f;
    // Thrown from inside the lid, it passes through solids this long.
    static constexpr float SOLID_GRACE = 0.12f;
    static constexpr float HERO_INSET = 2.0f;

    RelicarioCoin();

    Vec2 velocity{-120.0f, -220.0f};
    int damage = 2;
    WeakRef<LevelHero> player;
    SolidProbe solid_probe;
    bool dead = false;

    float age() const { return age_; }
    Rect2 rect() const;
    Vec2 slowable_motion() const override { return velocity; }
    void set_slowable_motion(Vec2 motion) override { velocity = motion; }

    void tick(float dt);
    void enter_tree() override;
    void physics_process(double dt) override { tick(static_cast<float>(dt)); }
    void draw(Canvas& canvas) override;

private:
    void end();
    float age_ = 0.0f;
};

}  // namespace kelvo
