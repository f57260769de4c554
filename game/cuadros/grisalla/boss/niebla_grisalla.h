#pragma once
// NieblaGrisalla: the captain's fog bank on the deck. While the hero's centre is inside it the hero
// runs slower; leaving it, its end, or its removal for any reason gives the hero full speed back.

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/levels/level_hero.h"

namespace kelvo {

class NieblaGrisalla : public Node2D {
public:
    static constexpr const char* GROUP = "niebla_grisalla";

    NieblaGrisalla();

    float radius = 60.0f;
    float duration = 4.0f;
    float slow = 0.55f;
    WeakRef<LevelHero> player;
    float age = 0.0f;
    bool done = false;
    // Whether it is slowing the hero now.
    bool applied = false;

    bool covers(Vec2 point) const { return (point - global_position()).length() <= radius; }

    void enter_tree() override;
    void exit_tree() override;
    void tick(float dt);
    void physics_process(double dt) override { tick(static_cast<float>(dt)); }
    void draw(Canvas& canvas) override;

private:
    void release();
    int drawn_step_ = -1;
};

}  // namespace kelvo
