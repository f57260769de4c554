#pragma once
// HojaOroLeaf: the thrown gold leaf. It flies straight ahead, turns back after OUT_RANGE or at the
// first wall (tilting upward when it flew level), homes in on the thrower and is caught within
// CATCH_RADIUS. It cuts every shootable body it brushes once per leg of its flight, whatever the
// body answers, and frees the enemies' thrown drops it passes. It ends at a second wall, when caught
// or after MAX_LIFETIME, with a spark.

#include <cstdint>

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/core/collision_layers.h"
#include "game/weapons/shootable.h"

namespace kelvo {

class HojaOroLeaf : public Node2D {
public:
    static constexpr const char* GROUP = "hoja_oro_leaves";
    static constexpr const char* PROJECTILES_GROUP = "projectiles";
    static constexpr const char* DROPS_GROUP = "enemy_drops";
    static constexpr const char* PIGMENT = "hoja_oro";
    static constexpr uint32_t WORLD_MASK = layers::SOLID_WORLD;
    static constexpr uint32_t TARGET_MASK = layers::SHOOTABLE;
    static constexpr int MAX_RESULTS = 16;
    static constexpr float SPEED = 350.0f;
    static constexpr float OUT_RANGE = 176.0f;
    static constexpr int DAMAGE = 2;
    // Half the height of the swept box; the box also reaches this far past each end of the step.
    static constexpr float RADIUS = 7.0f;
    static constexpr float MAX_LIFETIME = 2.4f;
    static constexpr float CATCH_RADIUS = 14.0f;
    // Share of the way toward the thrower it turns per second while returning.
    static constexpr float HOMING = 9.5f;
    // Thrown drops within RADIUS + this of the leaf are cut.
    static constexpr float DROP_REACH = 8.0f;
    // A bounce off a level flight lifts it by this much before normalising.
    static constexpr float BOUNCE_LIFT = 0.35f;
    // After a bounce it is set this far along its new way, clear of the wall.
    static constexpr float BOUNCE_PUSH = 6.0f;

    HojaOroLeaf();

    WeakRef<Node> shooter;
    Vec2 direction{1.0f, 0.0f};
    // 0 takes a fresh id on entering the level.
    int64_t attack_id = 0;
    int bounces_left = 1;
    bool returning = false;
    float travelled = 0.0f;
    bool dead = false;
    float age = 0.0f;

    // Whether `target` was struck on this leg.
    bool struck_on_this_leg(const Shootable* target) const { return struck_.contains(target); }

    void enter_tree() override;
    void tick(float dt);
    void physics_process(double dt) override { tick(static_cast<float>(dt)); }
    void draw(Canvas& canvas) override;

private:
    // A new leg: a fresh attack id and an empty struck set.
    void new_leg();
    void cut_drops();
    void end();

    StruckSet struck_;
};

}  // namespace kelvo
