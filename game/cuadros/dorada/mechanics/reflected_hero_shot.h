#pragma once
// ReflectedHeroShot: a hero's hit sent on by a golden mirror. It flies straight, sweeping a box
// turned along its way against the world and the shootable bodies; it passes through the mirror
// that made it, ends on the first shootable body it meets (even one that refuses the hit), on a
// wall, or after 340 px.

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/core/collision_layers.h"
#include "game/weapons/shootable.h"

namespace kelvo {

class ReflectedHeroShot : public Node2D {
public:
    static constexpr const char* GROUP = "dorada_reflected";
    static constexpr const char* PROJECTILES_GROUP = "projectiles";
    static constexpr const char* HIT_KIND = "reflected";
    static constexpr uint32_t WORLD_MASK = layers::SOLID_WORLD;
    static constexpr uint32_t TARGET_MASK = layers::SHOOTABLE;
    static constexpr int MAX_RESULTS = 16;
    // Half the width of the swept box; the box also reaches this far past each end of the step.
    static constexpr float RADIUS = 4.5f;
    static constexpr float MAX_DIST = 340.0f;
    // The spark it ends with is of a charged shot's first level.
    static constexpr int IMPACT_LEVEL = 1;

    ReflectedHeroShot();

    Vec2 direction{0.70710678f, -0.70710678f};
    float speed = 380.0f;
    int damage = 2;
    std::string pigment = "base";
    WeakRef<Node> shooter;
    // The mirror that made it, which it flies through.
    WeakRef<Node> ignore_panel;
    // Shared by every hit of this shot; 0 takes a fresh id on entering the level.
    int64_t attack_id = 0;
    float travelled = 0.0f;
    bool dead = false;

    void enter_tree() override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    void end();

    StruckSet struck_;
};

}  // namespace kelvo
