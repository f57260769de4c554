#pragma once
// EnemyDrop: the paint shot of enemies. It flies or falls, hurts the hero once and vanishes on the
// hero, on solid ground or at the end of its life. Droppers and shooters fire it into their parent;
// painting modules fire it too and derive their own shots from it (replacing draw).
//
// Every enemy projectile of the game is in the group "enemy_drops", and any object that finds one
// there may free it at any moment (shields, clearing weapons, boss resets), so a shot keeps no
// obligations a sudden freeing would break.

#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/enemies/slowable_shot.h"
#include "game/levels/level_hero.h"
#include "game/levels/room_placed.h"

namespace kelvo {

class EnemyDrop : public Node2D, public SlowableShot {
public:
    static constexpr const char* GROUP = "enemy_drops";
    static constexpr Color DEFAULT_COLOR = Color::from_rgba8(0x8a, 0x5a, 0xd8);
    // The hero's box shrinks by this on every side before it is grown by the shot's radius.
    static constexpr float HERO_INSET = 2.0f;
    static constexpr float DEFAULT_RADIUS = 4.0f;

    EnemyDrop();

    // Px/s; gravity adds to its vertical part each step.
    Vec2 velocity;
    float gravity = 0.0f;
    int damage = 2;
    Color color = DEFAULT_COLOR;
    float radius = DEFAULT_RADIUS;
    // Seconds before it vanishes by itself (the name "lifetime" is the engine's liveness token).
    float life_time = 4.0f;
    WeakRef<LevelHero> player;
    SolidProbe solid_probe;
    // True once it vanished; it is freed at the end of that frame.
    bool dead = false;

    float age() const { return age_; }
    Vec2 slowable_motion() const override { return velocity; }
    void set_slowable_motion(Vec2 motion) override { velocity = motion; }

    // One fixed step: move, then vanish on the end of its life, on solid ground or on the hero.
    virtual void tick(float dt);

    void enter_tree() override;
    void physics_process(double dt) override { tick(static_cast<float>(dt)); }
    void draw(Canvas& canvas) override;

protected:
    void vanish();
    // Seconds since it entered the tree; derived shots animate with it.
    float age_ = 0.0f;
};

}  // namespace kelvo
