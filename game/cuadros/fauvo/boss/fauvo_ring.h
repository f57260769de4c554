#pragma once
// FauvoRing: a wheel of colour the roar sends rolling along the floor. It rolls to its bound past the
// arena wall and hurts the hero once; a blow the hero shrugs off (while invulnerable) does not use it.

#include <array>

#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_services.h"

namespace kelvo {

class FauvoRing : public Node2D {
public:
    static constexpr const char* GROUP = "fauvo_rings";
    static constexpr float HEIGHT = 24.0f;
    static constexpr float WIDTH = 10.0f;
    static constexpr float HERO_INSET = 2.0f;
    static constexpr std::array<Color, 4> COLORS{Color::from_rgba8(0xe8, 0x38, 0x22), Color::from_rgba8(0xff, 0xb0, 0x20),
                                                 Color::from_rgba8(0x2a, 0x8c, 0xf0), Color::from_rgba8(0x2e, 0xc2, 0x6a)};

    FauvoRing();

    WeakRef<LevelHero> player;
    LevelServicesPtr services = LevelServices::none();
    // -1 rolls left, 1 right.
    int dir = 1;
    float speed = 135.0f;
    int damage = 2;
    // Level x reached or passed in its direction, where it vanishes.
    float bound_x = 0.0f;
    float floor_y = 0.0f;
    bool dead = false;

    float age() const { return age_; }
    bool has_hurt() const { return hurt_; }
    Rect2 rect() const;
    void tick(float dt);

    void enter_tree() override;
    void physics_process(double dt) override { tick(static_cast<float>(dt)); }
    void draw(Canvas& canvas) override;

private:
    float age_ = 0.0f;
    bool hurt_ = false;
};

}  // namespace kelvo
