#pragma once
// GoldSwitch: a gilded star set in the altarpiece. Anything the hero strikes it with lights it (shot,
// swing, mirrored shot, gold leaf, any pigment); the first hit emits `triggered`, which the room's
// builder wires to the nearest altar door. The hero passes through it. It never turns off.

#include "engine/core/signal.h"
#include "engine/physics/static_body_2d.h"
#include "game/levels/level_services.h"
#include "game/weapons/shootable.h"

namespace kelvo {

class GoldSwitch : public StaticBody2D, public Shootable {
public:
    static constexpr const char* GROUP = "dorada_switches";
    static constexpr const char* TARGETS_GROUP = "targets";
    static constexpr Vec2 SIZE{18.0f, 18.0f};
    static constexpr float FIRST_PULSE = 0.5f;
    static constexpr float REPEAT_PULSE = 0.25f;

    GoldSwitch();

    LevelServicesPtr services = LevelServices::none();
    bool activated = false;
    float pulse_t = 0.0f;
    Signal<GoldSwitch*> triggered;

    bool take_hit(const HitInfo& hit) override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;
};

}  // namespace kelvo
