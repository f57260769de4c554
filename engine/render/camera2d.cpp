/*
 * Computes where a 2D camera looks and the transform that puts that point mid-screen. Each update
 * takes the target's position plus offset, eases towards it, applies the limits, and last shifts
 * the view to hold the keep box, which therefore wins over the limits.
 */
#include "engine/render/camera2d.h"

#include <cmath>

#include "engine/scene/scene_tree.h"

namespace kelvo {

Camera2D::Camera2D(std::string name) : Node2D(std::move(name)) {}

Camera2D* Camera2D::current_in(const SceneTree* tree) {
    if (!tree) return nullptr;
    for (Node* n : tree->nodes_in_group(GROUP))
        if (auto* cam = dynamic_cast<Camera2D*>(n); cam && cam->is_current()) return cam;
    return nullptr;
}

void Camera2D::enter_tree() {
    add_to_group(GROUP);
    // Makes the next update jump to the goal instead of gliding from an old centre.
    first_update_ = true;
}

void Camera2D::set_limits(const Rect2& limits) {
    limits_ = limits.abs();
    has_limits_ = true;
}

Vec2 Camera2D::desired() const {
    Node2D* t = target_.get();
    // Without a live target the camera follows its own position.
    return (t ? t->global_position() : global_position()) + offset_;
}

Vec2 Camera2D::clamp_to_limits(Vec2 c) const {
    if (!has_limits_) return c;
    Vec2 half{viewport_.x / (2.0f * zoom_.x), viewport_.y / (2.0f * zoom_.y)};
    auto axis = [](float v, float lo, float hi, float h) {
        // Limits narrower than the view are centred: 0 to 100 with half-view 80 gives 50.
        if (hi - lo <= 2.0f * h) return (lo + hi) * 0.5f;
        return clampf(v, lo + h, hi - h);
    };
    return {axis(c.x, limits_.left(), limits_.right(), half.x), axis(c.y, limits_.top(), limits_.bottom(), half.y)};
}

Vec2 Camera2D::keep_box_in_view(Vec2 c) const {
    if (!has_keep_) return c;
    const Vec2 half{viewport_.x / (2.0f * zoom_.x), viewport_.y / (2.0f * zoom_.y)};
    auto axis = [](float v, float lo, float hi, float h) {
        if (hi - lo >= 2.0f * h) return (lo + hi) * 0.5f;
        if (lo < v - h) return lo + h;
        // Moves only as far as needed: centre 30, half-view 50 and a box ending at 110 give 60.
        if (hi > v + h) return hi - h;
        return v;
    };
    return {axis(c.x, keep_.left(), keep_.right(), half.x), axis(c.y, keep_.top(), keep_.bottom(), half.y)};
}

void Camera2D::update(double dt) {
    Vec2 goal = desired();
    if (first_update_ || !smoothing_) {
        center_ = clamp_to_limits(goal);
        raw_center_ = limit_smoothing_ ? center_ : goal;
        center_ = keep_box_in_view(center_);
        first_update_ = false;
        return;
    }
    // With limit smoothing the eased point already respects the limits, so narrowing them glides;
    // without it the raw point is eased and the result clamped, so limits always hold at once.
    Vec2 target = limit_smoothing_ ? clamp_to_limits(goal) : goal;
    // Exponential easing makes the glide independent of frame rate: speed 5 over 0.1 s covers
    // about 39% of the gap, in one step or several.
    float k = 1.0f - std::exp(-smoothing_speed_ * static_cast<float>(dt));
    raw_center_ = raw_center_ + (target - raw_center_) * k;
    center_ = keep_box_in_view(limit_smoothing_ ? raw_center_ : clamp_to_limits(raw_center_));
}

void Camera2D::reset_smoothing() { first_update_ = true, update(0.0); }

Transform2D Camera2D::view_transform() const {
    Vec2 c = screen_center();
    // Maps a world point p to p * zoom + viewport / 2 - c * zoom, so c lands in the middle.
    return Transform2D{{zoom_.x, 0.0f}, {0.0f, zoom_.y}, viewport_ / 2.0f - c * zoom_};
}

}  // namespace kelvo
