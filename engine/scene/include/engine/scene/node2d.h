#pragma once
// Node2D: a canvas item placed by position, rotation and scale relative to its parent, or in world
// coordinates whatever its parent when top-level.

#include "engine/scene/canvas_item.h"

namespace kelvo {

class Node2D : public CanvasItem {
public:
    using CanvasItem::CanvasItem;

    Vec2 position() const { return position_; }
    void set_position(Vec2 p) { position_ = p; }
    void translate(Vec2 d) { position_ += d; }
    float rotation() const { return rotation_; }
    void set_rotation(float r) { rotation_ = r; }
    Vec2 scale() const { return scale_; }
    void set_scale(Vec2 s) { scale_ = s; }

    // Top-level nodes ignore the parent's transform: their position is in canvas-layer space.
    void set_top_level(bool t) { top_level_ = t; }
    bool is_top_level() const { return top_level_; }

    Transform2D local_transform() const override { return Transform2D::make(rotation_, scale_, position_); }
    Transform2D global_transform() const override;

    Vec2 global_position() const { return global_transform().origin; }
    void set_global_position(Vec2 p);
    float global_rotation() const { return global_transform().rotation(); }
    // Converts between this node's local space and canvas-layer space.
    Vec2 to_local(Vec2 global_point) const { return global_transform().affine_inverse().xform(global_point); }
    Vec2 to_global(Vec2 local_point) const { return global_transform().xform(local_point); }

private:
    Vec2 position_;
    float rotation_ = 0.0f;
    Vec2 scale_{1.0f, 1.0f};
    bool top_level_ = false;
};

}  // namespace kelvo
