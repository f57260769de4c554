#pragma once
// The glass-shard pigment's weapon: each shot throws a short fan of three glass shards that fly
// 108 px and break on the first thing they touch. EsquirlaVitralWeapon lives one frame: it spawns
// the three EsquirlaShard nodes beside the hero and frees itself.

#include <array>

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/core/collision_layers.h"
#include "game/weapons/pigment_weapon.h"
#include "game/weapons/shootable.h"

namespace kelvo {

class EsquirlaShard : public Node2D {
public:
    static constexpr const char* GROUP = "esquirlas_vitral";
    static constexpr const char* PROJECTILES_GROUP = "projectiles";
    static constexpr uint32_t WORLD_MASK = layers::SOLID_WORLD;
    static constexpr uint32_t TARGET_MASK = layers::SHOOTABLE;
    static constexpr float RANGE_PX = 108.0f;
    static constexpr float SPEED = 380.0f;
    static constexpr int DAMAGE = 2;
    static constexpr const char* PIGMENT = "esquirla_vitral";
    static constexpr float MAX_AGE = 1.2f;
    static constexpr float SWEEP_EXTRA = 12.0f;
    static constexpr float SWEEP_THICK = 9.0f;
    static constexpr int MAX_RESULTS = 16;

    EsquirlaShard();

    WeakRef<Node> shooter;
    Vec2 direction{1.0f, 0.0f};
    int64_t attack_id = 0;
    int color_variant = 0;
    float travelled = 0.0f;
    bool dead = false;

    Color glass() const;
    void tick(float dt);

    void enter_tree() override;
    void physics_process(double dt) override { tick(static_cast<float>(dt)); }
    void draw(Canvas& canvas) override;

private:
    // What one step's sweep met: nothing, a target (struck), or the world.
    enum class Met { NOTHING, TARGET, WORLD };
    Met sweep(Vec2 from, Vec2 to);
    void vanish();

    StruckSet struck_;
    float age_ = 0.0f;
};

class EsquirlaVitralWeapon : public Node2D, public PigmentWeapon {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/musa_rota/weapon/esquirla_vitral";
    static constexpr std::array<float, 3> SPREAD_DEGREES{-18.0f, 0.0f, 18.0f};
    static constexpr Vec2 MUZZLE{14.0f, -2.0f};

    EsquirlaVitralWeapon();

    bool spawned() const { return spawned_; }
    // Throws the fan now (once); the weapon then frees itself.
    void spawn();

    void enter_tree() override;

private:
    bool spawned_ = false;
    bool scheduled_ = false;
};

}  // namespace kelvo
