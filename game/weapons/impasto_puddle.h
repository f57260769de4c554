#pragma once
// ImpastoPuddle: a patch of thick paint left by a charged shot of a hero wearing "impasto_brazos".
// It hurts whatever shootable body stands in it once per tick, each tick a new attack, then dries.
// At most three lie in the level at once: a new one pushes out the oldest.

#include "engine/core/object.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/node2d.h"
#include "game/core/collision_layers.h"

namespace kelvo {

class ImpastoPuddle : public Node2D {
public:
    static constexpr const char* CLASS_ID = "game/weapons/impasto_puddle";
    static constexpr const char* GROUP = "impasto_puddles";
    static constexpr float LIFETIME = 2.5f;
    static constexpr int DAMAGE = 1;
    static constexpr Vec2 HALF_SIZE{20.0f, 9.0f};
    static constexpr int MAX_ACTIVE = 3;
    static constexpr float TICK_INTERVAL = 0.55f;
    static constexpr uint32_t TARGET_MASK = layers::SHOOTABLE;
    static constexpr int MAX_OVERLAPS = 12;
    // The damaging box sits this far above the floor point.
    static constexpr float LIFT = 3.6f;

    ImpastoPuddle();

    // A new puddle under `parent` centred on the floor point `at`; null without a parent.
    static ImpastoPuddle* spawn_at(Node* parent, Vec2 at, WeakRef<Node> shooter = {});

    WeakRef<Node> shooter;
    float age = 0.0f;

    void enter_tree() override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;
    // One fixed step.
    void tick(float dt);

private:
    void damage_tick();
    float countdown_ = 0.0f;
    bool reduce_motion_ = false;
};

}  // namespace kelvo
