#pragma once
// EnemyWave: a wave a boss sends along the floor. It runs to its bound and ends there, hurting the
// hero it meets on the way. Painting modules derive their own waves from it (rect, tick, draw).

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/enemies/shot_box.h"
#include "game/enemies/slowable_shot.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_services.h"

namespace kelvo {

class EnemyWave : public Node2D, public SlowableShot, public ShotBox {
public:
    static constexpr const char* GROUP = "enemy_waves";
    static constexpr float WIDTH = 28.0f;
    static constexpr float HERO_INSET = 2.0f;

    EnemyWave();

    int dir = 1;
    float speed = 150.0f;
    float height = 20.0f;
    int damage = 2;
    // Level x at which the wave ends, reached or passed in its direction.
    float bound_x = 0.0f;
    WeakRef<LevelHero> player;
    LevelServicesPtr services = LevelServices::none();
    bool dead = false;

    float age() const { return age_; }
    // A cloud scales the speed; the direction stays.
    Vec2 slowable_motion() const override { return Vec2{speed, 0.0f}; }
    void set_slowable_motion(Vec2 motion) override { speed = motion.x; }
    Rect2 rect() const override;
    virtual void tick(float dt);

    void enter_tree() override;
    void physics_process(double dt) override { tick(static_cast<float>(dt)); }
    void draw(Canvas& canvas) override;

protected:
    float age_ = 0.0f;
};

}  // namespace kelvo
