#pragma once
// ImpastoShockwave: the short crescent a heavy spatula swing of a hero wearing "impasto_piernas"
// sends forward. It runs through walls and floors and strikes each shootable body once.

#include "engine/core/object.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/node2d.h"
#include "game/core/collision_layers.h"
#include "game/weapons/shootable.h"

namespace kelvo {

class ImpastoShockwave : public Node2D {
public:
    static constexpr const char* CLASS_ID = "game/weapons/impasto_shockwave";
    static constexpr const char* GROUP = "impasto_shockwaves";
    static constexpr float LIFETIME = 0.22f;
    static constexpr int DAMAGE = 1;
    static constexpr Vec2 SIZE{18.0f, 28.0f};
    static constexpr float SPEED = 240.0f;
    static constexpr uint32_t TARGET_MASK = layers::SHOOTABLE;
    static constexpr int MAX_OVERLAPS = 12;

    ImpastoShockwave();

    int direction = 1;
    WeakRef<Node> shooter;
    float age = 0.0f;
    int64_t attack_id() const { return attack_id_; }

    void enter_tree() override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;
    void tick(float dt);

private:
    int64_t attack_id_ = 0;
    StruckSet struck_;
};

}  // namespace kelvo
