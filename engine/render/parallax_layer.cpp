#include "engine/render/parallax_layer.h"

#include <cmath>

namespace kelvo {

Transform2D ParallaxLayer::copy_transform(int i, Vec2 center, Vec2 zoom, Vec2 viewport) const {
    Vec2 c = center * factor_;
    Transform2D base{{zoom.x, 0.0f}, {0.0f, zoom.y}, viewport / 2.0f - c * zoom + offset()};
    base = base * Transform2D::translation(scroll_offset_);
    if (copy_count() == 1) return base;
    // The copy index is absolute (counted from the origin), so which copies are mirrored never
    // changes as the view scrolls.
    float left = c.x - viewport.x / (2.0f * zoom.x) - scroll_offset_.x;
    int k = static_cast<int>(std::floor(left / period_)) + i;
    Transform2D copy = Transform2D::translation({period_ * static_cast<float>(k), 0.0f});
    if (mirror_ && (k & 1)) copy = Transform2D{{-1.0f, 0.0f}, {0.0f, 1.0f}, {period_ * static_cast<float>(k + 1), 0.0f}};
    return base * copy;
}

}  // namespace kelvo
