#pragma once
// Camera2D: what the world layer (layer 0) of its render pass is seen through. Follows a target,
// stays inside limits (optionally easing into new limits), smooths its motion, zooms (2 shows
// things twice as big), and adds an offset and a shake offset. The current camera nearest in the
// tree wins; without one the world is drawn as is.

#include "engine/core/object.h"
#include "engine/scene/node2d.h"

namespace kelvo {

class SceneTree;

class Camera2D : public Node2D {
public:
    static constexpr const char* GROUP = "cameras";
    explicit Camera2D(std::string name = "Camera2D");

    void set_current(bool c) { current_ = c; }
    bool is_current() const { return current_; }
    // The first current camera of `tree`'s cameras, the one the world is seen through; null when
    // there is none (or no tree).
    static Camera2D* current_in(const SceneTree* tree);

    // Follows the node's global position; the camera's own position is used when there is none.
    void set_follow_target(Node2D* target) { target_ = target; }
    Node2D* follow_target() const { return target_.get(); }

    // The view never shows beyond these world bounds (centred when the bounds are smaller).
    void set_limits(const Rect2& limits);
    void clear_limits() { has_limits_ = false; }
    bool has_limits() const { return has_limits_; }
    const Rect2& limits() const { return limits_; }
    // With smoothing on, a change of limits eases in instead of snapping.
    void set_limit_smoothing(bool on) { limit_smoothing_ = on; }
    // A world box the view keeps whole on screen, even where that shows past the limits (a box
    // larger than the view is centred). Applied after the limits, before the shake.
    void set_keep_in_view(const Rect2& box) { keep_ = box, has_keep_ = true; }
    void clear_keep_in_view() { has_keep_ = false; }
    bool has_keep_in_view() const { return has_keep_; }

    // Exponential smoothing; `speed` is the fraction rate per second (higher follows tighter).
    void set_position_smoothing(bool on, float speed = 5.0f) { smoothing_ = on, smoothing_speed_ = speed; }
    void set_zoom(Vec2 z) { zoom_ = Vec2{std::max(z.x, 0.01f), std::max(z.y, 0.01f)}; }
    void set_zoom(float z) { set_zoom(Vec2{z, z}); }
    Vec2 zoom() const { return zoom_; }
    // Moves the view without moving the followed point (look-ahead, framing).
    void set_offset(Vec2 o) { offset_ = o; }
    Vec2 offset() const { return offset_; }
    // Added last, after limits, so a shake still shows at a wall.
    void set_shake_offset(Vec2 o) { shake_ = o; }
    Vec2 shake_offset() const { return shake_; }
    // Size of the screen it looks at (the renderer keeps it in step with its pass).
    void set_viewport_size(Vec2 s) { viewport_ = s; }
    Vec2 viewport_size() const { return viewport_; }

    // Moves the smoothed view by `dt` seconds; process() calls it.
    void update(double dt);
    // Jumps to where the view is going (after a teleport or a room change).
    void reset_smoothing();
    // World point at the centre of the screen, shake included.
    Vec2 screen_center() const { return center_ + shake_; }
    // World to screen.
    Transform2D view_transform() const;
    Vec2 screen_to_world(Vec2 screen) const { return view_transform().affine_inverse().xform(screen); }
    Vec2 world_to_screen(Vec2 world) const { return view_transform().xform(world); }

    void enter_tree() override;
    void process(double dt) override { update(dt); }

private:
    Vec2 desired() const;
    Vec2 clamp_to_limits(Vec2 c) const;
    Vec2 keep_box_in_view(Vec2 c) const;

    bool current_ = true;
    WeakRef<Node2D> target_;
    Rect2 limits_;
    bool has_limits_ = false;
    bool limit_smoothing_ = false;
    Rect2 keep_;
    bool has_keep_ = false;
    bool smoothing_ = false;
    float smoothing_speed_ = 5.0f;
    Vec2 zoom_{1.0f, 1.0f};
    Vec2 offset_;
    Vec2 shake_;
    Vec2 viewport_{640.0f, 360.0f};
    Vec2 center_;
    Vec2 raw_center_;  // the eased point before the limits apply
    bool first_update_ = true;
};

}  // namespace kelvo
