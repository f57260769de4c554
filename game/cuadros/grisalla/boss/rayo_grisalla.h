#pragma once
// RayoGrisalla: one of the captain's lightning strikes over a block of floor columns. Guide lines
// and a mark on the floor warn; then it strikes once, hurting a hero in its block at that instant
// only, and the bolt fades.

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_services.h"
#include "game/levels/telegraphed.h"

namespace kelvo {

class RayoGrisalla : public Node2D, public Telegraphed {
public:
    static constexpr const char* GROUP = "relampagos_grisalla";
    static constexpr float BOLT_TIME = 0.6f;
    // The strike reaches this far beyond its block's edges, and this high above the floor.
    static constexpr float SIDE_REACH = 6.0f;
    static constexpr float HEIGHT_REACH = 90.0f;

    RayoGrisalla();

    float warning_time = 0.6f;
    int damage = 2;
    float floor_y = 0.0f;
    float block_width = 32.0f;
    WeakRef<LevelHero> player;
    LevelServicesPtr services = LevelServices::none();
    float age = 0.0f;
    bool struck = false;
    bool done = false;
    bool play_sfx = true;

    bool is_warning() const override { return !struck; }
    // Whether a hero centred at `hero` is in the strike's reach.
    bool reaches(Vec2 hero) const;

    void enter_tree() override;
    void tick(float dt);
    void physics_process(double dt) override { tick(static_cast<float>(dt)); }
    void draw(Canvas& canvas) override;

private:
    int drawn_step_ = -1;
};

}  // namespace kelvo
