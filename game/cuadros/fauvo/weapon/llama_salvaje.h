#pragma once
// LlamaSalvaje: the wild-flame pigment's weapon. The hero bursts forward wrapped in fire for a
// fraction of a second, cannot be hurt, burns every shootable body it passes once and leaves a row
// of small flames behind. It ends after its time, when the hero is hurt, or when the hero runs into
// a wall. Fired without a hero it flies on by itself for the same time.

#include <cstdint>

#include "engine/physics/physics_types.h"
#include "engine/scene/node2d.h"
#include "game/core/collision_layers.h"
#include "game/weapons/pigment_weapon.h"
#include "game/weapons/shootable.h"

namespace kelvo {

class LevelHero;

class LlamaSalvaje : public Node2D, public PigmentWeapon {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/fauvo/weapon/llama_salvaje";
    static constexpr const char* GROUP = "llamas_salvajes";
    static constexpr float DURATION = 0.22f;
    static constexpr float DASH_SPEED = 420.0f;
    static constexpr int DAMAGE = 3;
    static constexpr Vec2 HIT_SIZE{36.0f, 38.0f};
    static constexpr float TRAIL_INTERVAL = 0.065f;
    static constexpr const char* PIGMENT = "llama_salvaje";
    // Invulnerability past the dash's own length.
    static constexpr float AFTER_GRACE = 0.08f;
    // A wall ends the dash only after this long, so starting beside one still bursts out.
    static constexpr float WALL_GRACE = 0.04f;
    static constexpr uint32_t TARGET_MASK = layers::SHOOTABLE;
    static constexpr int MAX_OVERLAPS = 16;
    // Flames are left this far behind and below the weapon.
    static constexpr Vec2 FLAME_OFFSET{-12.0f, 10.0f};
    static constexpr float DASH_PITCH = 1.15f;

    LlamaSalvaje();

    float elapsed = 0.0f;
    float travelled = 0.0f;
    bool dead = false;
    int64_t attack_id = 0;
    int trails_spawned = 0;

    void enter_tree() override;
    void physics_process(double dt) override { tick(static_cast<float>(dt)); }
    void draw(Canvas& canvas) override;
    // One fixed step.
    void tick(float dt);

private:
    LevelHero* hero() const;
    void sweep(Vec2 from, Vec2 to);
    void leave_flame();
    void finish();

    StruckSet struck_;
    float flame_acc_ = 0.0f;
    float start_x_ = 0.0f;
    bool started_ = false;
};

}  // namespace kelvo
