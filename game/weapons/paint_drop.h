#pragma once
// PaintDrop: a drop of paint an enemy may leave. It hops up, falls to the floor and waits; the hero
// takes it by touching it while some pigment is below full, and a drop within reach flies to a hero
// whose varnishes pull drops ("iman_gotas"). Not taken, it vanishes after eight seconds, blinking at the end.

#include <functional>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/scene/node2d.h"
#include "game/fx/motion_setting.h"
#include "game/levels/level_hero.h"

namespace kelvo {

class PaintDrop : public Node2D {
public:
    static constexpr const char* CLASS_ID = "game/weapons/paint_drop";
    static constexpr const char* GROUP = "paint_drops";
    static constexpr int AMOUNT = 4;
    static constexpr float LIFETIME = 8.0f;
    static constexpr float GRAVITY = 600.0f;
    static constexpr float RADIUS = 6.0f;
    static constexpr float MAGNET_RADIUS = 64.0f;
    static constexpr float MAGNET_SPEED = 150.0f;
    static constexpr float HOP_SPEED = -80.0f;
    // The blinking before it vanishes.
    static constexpr float BLINK_FROM = 6.0f;
    static constexpr float AURA_RADIUS = 11.0f;

    PaintDrop();

    int amount = AMOUNT;
    WeakRef<LevelHero> player;
    // Whether a level point is solid; the room's is_solid_px.
    std::function<bool(Vec2)> solid_probe;

    float vertical_speed() const { return vy_; }
    float age() const { return age_; }
    bool resting() const { return resting_; }
    // Whether it is drawn in this frame (it blinks during its last two seconds).
    bool shown() const;

    // Emitted when the hero takes it.
    Signal<PaintDrop*> collected;

    void enter_tree() override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;
    void tick(float dt);

private:
    float vy_ = HOP_SPEED;
    float age_ = 0.0f;
    bool resting_ = false;
    bool done_ = false;
    // The hero's reduced-motion choice: the drop stops bobbing.
    MotionSetting motion_;
};

}  // namespace kelvo
