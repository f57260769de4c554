#pragma once
// FauvoFireTrail: a patch of fire the charging beast leaves on the floor. It smoulders for its ember
// time (its only warning), burns the hero who stands in it, then goes out and frees itself.

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_services.h"

namespace kelvo {

class FauvoFireTrail : public Node2D {
public:
    static constexpr const char* GROUP = "fauvo_fire";
    // The burning box, standing on the position (the middle of its bottom edge).
    static constexpr Vec2 SIZE{22.0f, 24.0f};
    // The fire is kinder than other hazards: the hero's box shrinks by this much on each side.
    static constexpr float HERO_INSET = 3.0f;

    FauvoFireTrail();

    WeakRef<LevelHero> player;
    LevelServicesPtr services = LevelServices::none();
    float ember = 0.3f;
    float burn = 0.7f;
    int damage = 1;
    float age = 0.0f;

    bool is_burning() const { return age >= ember && age < ember + burn; }
    Rect2 rect() const;
    void tick(float dt);

    void enter_tree() override;
    void physics_process(double dt) override { tick(static_cast<float>(dt)); }
    void draw(Canvas& canvas) override;

private:
    bool gone_ = false;
};

}  // namespace kelvo
