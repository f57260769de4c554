#pragma once
// RoomCamera: the camera of every level. Eases toward the hero with a lead in the hero's facing
// direction and a small upward bias, inside the limits the level runner sets, on the fixed step.
// The hero's whole box stays on screen even where the limits would cut it off (a hero standing on
// a boss door, or past the arena's view). Shakes move only the view's offset, never the camera, so
// limits, easing and pans ignore them.

#include "engine/core/object.h"
#include "engine/core/rng.h"
#include "engine/render/camera2d.h"
#include "game/levels/juice_views.h"
#include "game/levels/level_services.h"

namespace kelvo {

class RoomCamera : public Camera2D, public ShakeCamera {
public:
    // The shake's generator is seeded the same every time, so recorded runs shake alike.
    static constexpr uint64_t SHAKE_SEED = 7;
    // Rate at which the lead swings to the new facing, per second.
    static constexpr float LEAD_RATE = 3.0f;

    RoomCamera();

    // The node followed (the hero); none while the runner pans.
    void set_target(Node2D* target) {
        target_ = WeakRef<Node2D>(target);
        keep_target_in_view();
    }
    Node2D* target() const { return target_.get(); }

    float lookahead = 36.0f;
    float follow_speed = 7.0f;
    float vertical_bias = -10.0f;
    // Where the reduced-motion choice comes from; the runner sets the level's.
    LevelServicesPtr services = LevelServices::none();

    // Keeps the stronger and the longer of the shake under way and the new one. Nothing under
    // reduced motion.
    void shake(float strength, float duration = 0.18f) override;
    float shake_strength() const { return shake_strength_; }
    float shake_time_left() const { return shake_left_; }
    float lead() const { return lead_; }

    // Where the camera wants to be: the target plus the lead and the bias.
    Vec2 desired_point() const;
    // Puts the camera at a point and forgets any easing in progress.
    void snap_to(Vec2 point);

    void enter_tree() override;
    void physics_process(double dt) override;
    void process(double dt) override;

private:
    // The view keeps the followed hero's box on screen; nothing is kept without a hero to follow.
    void keep_target_in_view();

    WeakRef<Node2D> target_;
    Rng rng_;
    float lead_ = 0.0f;
    float shake_strength_ = 0.0f;
    float shake_left_ = 0.0f;
};

}  // namespace kelvo
