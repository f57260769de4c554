#pragma once
// Projectile: the paint gun's shot. It flies straight at constant speed, sweeps its whole path each
// fixed step against the solid world and the shootable bodies, strikes each body at most once and
// ends on a wall, on its first target (levels 0 and 1; level 2 pierces) or when its lifetime runs
// out. A charged shot of a hero wearing "impasto_brazos" leaves an impasto puddle where it lands.

#include <string>

#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/node2d.h"
#include "game/core/collision_layers.h"
#include "game/weapons/shootable.h"

namespace kelvo {

class Projectile : public Node2D {
public:
    static constexpr const char* CLASS_ID = "game/weapons/projectile";
    static constexpr uint32_t WORLD_MASK = layers::SOLID_WORLD;
    static constexpr uint32_t TARGET_MASK = layers::SHOOTABLE;
    static constexpr int MAX_OVERLAPS = 16;
    // How far below its landing point a puddle looks for floor.
    static constexpr float PUDDLE_PROBE = 56.0f;
    // The gun fires at chest height, and the commonest enemies are half the hero's height or less: a
    // shot strikes shootable bodies down to this far under its line, so a hero standing on the same
    // floor hits them. Walls and floors still stop it only where its own radius meets them.
    static constexpr float TARGET_REACH_BELOW = 16.0f;

    Projectile();

    // Set by the shooter before the shot enters the level.
    Vec2 direction{1.0f, 0.0f};
    float speed = 340.0f;
    int damage = 1;
    int level = 0;
    // Age in seconds at which the shot ends.
    float lifespan = 1.2f;
    WeakRef<Node> shooter;
    bool spawn_impasto_puddle = false;
    // Shared by every hit of this shot; 0 takes a fresh id on entering the level.
    int64_t attack_id = 0;

    // The charge level kept within 0..2.
    int clamped_level() const;
    float radius() const;
    bool pierces() const { return clamped_level() >= 2; }
    const char* hit_kind() const;
    Color color() const;
    bool ended() const { return ended_; }
    float age() const { return age_; }
    bool puddle_spawned() const { return puddle_spawned_; }

    // Emitted once when the shot ends, before it is freed.
    Signal<Projectile*> finished;

    void enter_tree() override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    // True when the world stopped the shot.
    bool sweep(Vec2 from, Vec2 to);
    void spawn_puddle(Vec2 origin);
    void end();

    StruckSet struck_;
    float age_ = 0.0f;
    bool ended_ = false;
    bool puddle_spawned_ = false;
};

}  // namespace kelvo
