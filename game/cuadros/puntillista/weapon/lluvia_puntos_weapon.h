#pragma once
// LluviaPuntosWeapon: the seeking-dot pigment won in the garden. Each shot throws a fan of four
// small dots (LluviaDot) that fly fast, bend toward the nearest thing that can be hit, strike one
// target each and vanish after a short flight. The weapon node throws once and frees itself.

#include <array>
#include <cstdint>
#include <unordered_set>

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/core/collision_layers.h"
#include "game/weapons/pigment_weapon.h"

namespace kelvo {

class Shootable;

class LluviaDot : public Node2D {
public:
    static constexpr const char* GROUP = "lluvia_puntos_dots";
    static constexpr const char* SHOTS_GROUP = "projectiles";
    static constexpr const char* PIGMENT = "lluvia_puntos";
    static constexpr uint32_t WORLD_MASK = layers::SOLID_WORLD;
    static constexpr uint32_t TARGET_MASK = layers::SHOOTABLE;
    static constexpr float RADIUS = 3.5f;
    static constexpr float SPEED = 245.0f;
    static constexpr float MAX_TURN_RATE = 2.8f;
    static constexpr float SEEK_RADIUS = 280.0f;
    static constexpr float LIFETIME = 1.65f;
    static constexpr int MAX_RESULTS = 16;

    LluviaDot();

    WeakRef<Node> shooter;
    Vec2 direction{1.0f, 0.0f};
    int damage = 1;
    int64_t attack_id = 0;
    int color_variant = 0;

    float age() const { return age_; }
    bool dead() const { return dead_; }
    // The nearest living, hurtable target within reach, or null.
    Node2D* nearest_target() const;

    void enter_tree() override;
    void physics_process(double dt) override { step(static_cast<float>(dt)); }
    void step(float dt);
    void draw(Canvas& canvas) override;

private:
    // Sweeps to `to`; true when the world stopped the dot. Strikes at most one target.
    bool sweep(Vec2 from, Vec2 to);
    void vanish();

    float age_ = 0.0f;
    bool dead_ = false;
    // Every target this dot has offered its hit: each is offered once, taken or refused.
    std::unordered_set<const Shootable*> offered_;
};

class LluviaPuntosWeapon : public Node2D, public PigmentWeapon {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/puntillista/weapon/lluvia_puntos_weapon";
    static constexpr std::array<float, 4> SPREAD_DEGREES = {-21.0f, -7.0f, 7.0f, 21.0f};
    static constexpr Vec2 MUZZLE{14.0f, -2.0f};

    LluviaPuntosWeapon();

    bool thrown() const { return thrown_; }
    // Throws the fan now (the level does it at the end of the frame the weapon entered).
    void throw_dots();

    void enter_tree() override;

private:
    bool thrown_ = false;
};

}  // namespace kelvo
