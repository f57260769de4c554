#pragma once
// CanvasLayer: a drawing layer with its own index. Layer 0 is the world, seen through the camera;
// other layers draw in screen space (overlays, interface), lower indices first.

#include "engine/core/math.h"
#include "engine/scene/node.h"

namespace kelvo {

class CanvasLayer : public Node {
public:
    explicit CanvasLayer(std::string name = "CanvasLayer", int layer = 1) : Node(std::move(name)), layer_(layer) {}

    int layer() const { return layer_; }
    void set_layer(int l) { layer_ = l; }
    bool is_visible() const { return visible_; }
    void set_visible(bool v) { visible_ = v; }
    // Screen-space offset of the whole layer (shake, slide-ins).
    Vec2 offset() const { return offset_; }
    void set_offset(Vec2 o) { offset_ = o; }
    Transform2D transform() const { return Transform2D::translation(offset_); }
    // A layer that follows the camera like the world does (parallax backgrounds set this).
    bool follows_camera() const { return follow_camera_; }
    void set_follows_camera(bool f) { follow_camera_ = f; }

private:
    int layer_;
    bool visible_ = true;
    Vec2 offset_;
    bool follow_camera_ = false;
};

}  // namespace kelvo
