#pragma once
// LavadoWave: the wash pigment's weapon, a small wave of water that runs along the ground, climbs
// steps of one tile, drops from ledges and strikes each shootable body it passes once. It ends at a
// wall two tiles high, after its range, or after three seconds at the latest.

#include "engine/physics/physics_types.h"
#include "engine/scene/node2d.h"
#include "game/core/collision_layers.h"
#include "game/core/units.h"
#include "game/weapons/pigment_weapon.h"
#include "game/weapons/shootable.h"

namespace kelvo {

class LavadoWave : public Node2D, public PigmentWeapon {
public:
    static constexpr const char* CLASS_ID = "game/weapons/lavado_wave";
    static constexpr const char* GROUP = "olas_lavado";
    static constexpr float TILE = units::TILE_F;
    static constexpr Vec2 SIZE{16.0f, 14.0f};
    static constexpr float SPEED = 220.0f;
    static constexpr float RANGE_PX = 10.0f * TILE;
    static constexpr int DAMAGE = 3;
    static constexpr const char* PIGMENT = "lavado";
    static constexpr float GRAVITY = 900.0f;
    static constexpr float MAX_LIFE = 3.0f;
    static constexpr uint32_t WORLD_MASK = layers::SOLID_WORLD;
    static constexpr uint32_t TARGET_MASK = layers::SHOOTABLE;
    static constexpr int MAX_OVERLAPS = 16;

    LavadoWave();

    int64_t attack_id = 0;
    float travelled = 0.0f;
    bool dead = false;
    float vertical_speed = 0.0f;
    float age = 0.0f;

    void enter_tree() override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;
    // One fixed step.
    void tick(float dt);

private:
    bool blocked(Vec2 centre) const;
    void end();
    StruckSet struck_;
};

}  // namespace kelvo
