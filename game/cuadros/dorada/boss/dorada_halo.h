#pragma once
// DoradaHalo: the golden halo La Dorada throws. It flies out along one lane to its turning point,
// comes back along another to the throwing hand and is gone. It hurts the hero it touches on the
// way and flies on; the hero's invulnerability after a hit spares the later touches.

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_services.h"

namespace kelvo {

class DoradaHalo : public Node2D {
public:
    static constexpr float RADIUS = 17.0f;
    // Greatest climb or fall per second toward the outward and the return lane.
    static constexpr float OUT_CLIMB = 200.0f;
    static constexpr float RETURN_CLIMB = 210.0f;
    static constexpr float HERO_INSET = 2.0f;
    // Turns of the drawn spokes per second of flight, in radians.
    static constexpr float SPIN = 14.0f;

    DoradaHalo();

    int dir = -1;
    float speed = 315.0f;
    int damage = 3;
    // Level x where the return ends and where it turns.
    float origin_x = 0.0f;
    float bound_x = 0.0f;
    float out_y = 0.0f;
    float return_y = 0.0f;
    bool returning = false;
    // Back home; freed at the end of the frame.
    bool done = false;
    WeakRef<LevelHero> player;
    LevelServicesPtr services = LevelServices::none();

    float age() const { return age_; }
    // Its box, 34 by 34 around its centre, in level coordinates.
    Rect2 rect() const;
    void tick(float dt);

    void physics_process(double dt) override { tick(static_cast<float>(dt)); }
    void draw(Canvas& canvas) override;

private:
    float age_ = 0.0f;
};

}  // namespace kelvo
