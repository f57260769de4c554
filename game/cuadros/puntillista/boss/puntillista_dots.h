#pragma once
// The garden's painted dots that hurt the hero: the lady's homing dots and parasol ring, and the
// flowers' and fireflies' shots. Plain nodes that move themselves each fixed step: they die on a
// solid point, on reaching the hero (taken or refused) or at the end of their life.

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/levels/level_hero.h"
#include "game/levels/room_placed.h"

namespace kelvo {

class GardenDot : public Node2D {
public:
    GardenDot(std::string name, float radius, int damage, float life_span, int z);

    const float radius;
    int damage;
    float life_span;
    int color_variant = 0;
    WeakRef<LevelHero> player;
    SolidProbe solid_probe;

    float age() const { return age_; }
    bool dead() const { return dead_; }
    // The way it flies, for its tail.
    virtual Vec2 heading() const = 0;

    void physics_process(double dt) override { step(static_cast<float>(dt)); }
    void step(float dt);

protected:
    // Steering and gravity, before the move; returns the velocity of this step.
    virtual Vec2 motion(float dt) = 0;
    void die();

private:
    float age_ = 0.0f;
    bool dead_ = false;
};

class PuntillistaHomingDot : public GardenDot {
public:
    static constexpr const char* GROUP = "puntillista_homing";
    static constexpr float RADIUS = 5.0f;

    PuntillistaHomingDot();

    Vec2 dir{-1.0f, 0.0f};
    float speed = 148.0f;
    float max_turn_rate = 1.55f;
    float homing_duration = 1.7f;

    Vec2 heading() const override { return dir; }
    void enter_tree() override;
    void draw(Canvas& canvas) override;

protected:
    Vec2 motion(float dt) override;
};

class PuntillistaRingDot : public GardenDot {
public:
    static constexpr const char* GROUP = "puntillista_ring";
    static constexpr float RADIUS = 4.5f;

    PuntillistaRingDot();

    Vec2 velocity{-135.0f, 0.0f};

    Vec2 heading() const override { return velocity.normalized(); }
    void enter_tree() override;
    void draw(Canvas& canvas) override;

protected:
    Vec2 motion(float /*dt*/) override { return velocity; }
};

class PuntillistaDotProj : public GardenDot {
public:
    static constexpr const char* GROUP = "puntillista_enemy_dots";
    static constexpr float RADIUS = 4.0f;

    PuntillistaDotProj();

    Vec2 velocity{-120.0f, 0.0f};
    float gravity = 0.0f;

    Vec2 heading() const override { return velocity.normalized(); }
    void enter_tree() override;
    void draw(Canvas& canvas) override;

protected:
    Vec2 motion(float dt) override;
};

// Turns `dir` toward `to` by at most `max_turn` radians; the difference is wrapped into [-pi, pi).
Vec2 turn_toward(Vec2 dir, Vec2 to, float max_turn);

}  // namespace kelvo
