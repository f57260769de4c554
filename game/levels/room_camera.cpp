#include "game/levels/room_camera.h"

#include <algorithm>
#include <cmath>

#include "game/levels/level_hero.h"

namespace kelvo {

RoomCamera::RoomCamera() : Camera2D("RoomCamera") {
    // The camera eases itself on the fixed step; the engine's own smoothing would ease twice.
    set_position_smoothing(false);
}

void RoomCamera::shake(float strength, float duration) {
    if (services->reduce_motion()) return;
    shake_strength_ = std::max(shake_strength_, strength);
    shake_left_ = std::max(shake_left_, duration);
}

Vec2 RoomCamera::desired_point() const {
    Node2D* t = target_.get();
    return t ? t->global_position() + Vec2{lead_, vertical_bias} : position();
}

void RoomCamera::snap_to(Vec2 point) {
    set_position(point);
    // A snap follows a teleport: the box kept in view must be where the hero is now.
    keep_target_in_view();
    reset_smoothing();
}

void RoomCamera::keep_target_in_view() {
    if (const auto* hero = dynamic_cast<const LevelHero*>(target_.get()))
        set_keep_in_view(hero->box());
    else
        clear_keep_in_view();
}

void RoomCamera::enter_tree() {
    Camera2D::enter_tree();
    rng_.set_seed(SHAKE_SEED);
    if (target_) snap_to(desired_point());
}

void RoomCamera::physics_process(double dt) {
    Node2D* t = target_.get();
    if (!t) return;
    const auto* hero = dynamic_cast<const LevelHero*>(t);
    const float facing = hero ? static_cast<float>(hero->facing) : 1.0f;
    const float fdt = static_cast<float>(dt);
    lead_ += (facing * lookahead - lead_) * (1.0f - std::exp(-LEAD_RATE * fdt));
    const Vec2 goal = desired_point();
    set_position(position() + (goal - position()) * (1.0f - std::exp(-follow_speed * fdt)));
}

void RoomCamera::process(double dt) {
    const bool reduced = services->reduce_motion();
    if (shake_left_ > 0.0f && !reduced) {
        shake_left_ -= static_cast<float>(dt);
        set_shake_offset(Vec2{rng_.randf_range(-1.0f, 1.0f), rng_.randf_range(-1.0f, 1.0f)} * shake_strength_);
        if (shake_left_ <= 0.0f) {
            shake_left_ = 0.0f;
            shake_strength_ = 0.0f;
            set_shake_offset(Vec2{});
        }
    } else if (shake_offset() != Vec2{} || shake_left_ > 0.0f) {
        // Reduced motion switched on during a shake: stop it at once.
        set_shake_offset(Vec2{});
        shake_strength_ = 0.0f;
        shake_left_ = 0.0f;
    }
    keep_target_in_view();
    Camera2D::process(dt);
}

}  // namespace kelvo
