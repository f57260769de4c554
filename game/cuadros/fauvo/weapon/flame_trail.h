#pragma once
// FlameTrail: one of the small flames the flame dash leaves behind. It burns each shootable body that
// walks into it once in its short life, then goes out.

#include <cstdint>

#include "engine/scene/node2d.h"
#include "game/core/collision_layers.h"
#include "game/weapons/pigment_weapon.h"
#include "game/weapons/shootable.h"

namespace kelvo {

class FlameTrail : public Node2D, public PigmentWeapon {
public:
    static constexpr const char* GROUP = "llama_trails";
    // The hit box, centred on the position.
    static constexpr Vec2 SIZE{20.0f, 22.0f};
    static constexpr float LIFETIME = 0.85f;
    static constexpr int DAMAGE = 1;
    static constexpr const char* PIGMENT = "llama_salvaje";
    static constexpr uint32_t TARGET_MASK = layers::SHOOTABLE;
    static constexpr int MAX_OVERLAPS = 12;

    FlameTrail();

    // 0: a fresh one is drawn on entering the tree.
    int64_t attack_id = 0;
    float age = 0.0f;
    bool dead = false;

    void enter_tree() override;
    void physics_process(double dt) override { tick(static_cast<float>(dt)); }
    void draw(Canvas& canvas) override;
    void tick(float dt);

private:
    StruckSet struck_;
};

}  // namespace kelvo
