#include "engine/render/parallax_layer.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {
Vec2 view_size(Vec2 zoom, Vec2 viewport) { return Vec2{viewport.x / zoom.x, viewport.y / zoom.y}; }
}  // namespace

Vec2 ParallaxLayer::travel(Vec2 center, Vec2 zoom, Vec2 viewport) const {
    const Vec2 view = view_size(zoom, viewport);
    Vec2 moved = (center - view / 2.0f) * factor_;
    if (has_span_) {
        // The art's rows on screen are span - moved + offset; keep the view inside them.
        const float lo = span_top_ + scroll_offset_.y;
        const float hi = span_bottom_ + scroll_offset_.y - view.y;
        if (hi >= lo) moved.y = std::clamp(moved.y, lo, hi);
    }
    return moved;
}

int ParallaxLayer::copy_count(Vec2 zoom, Vec2 viewport) const {
    if (period_ <= 0.0f) return 1;
    const float view = view_size(zoom, viewport).x;
    return std::max(count_, static_cast<int>(std::ceil(view / period_)) + 1);
}

Transform2D ParallaxLayer::copy_transform(int i, Vec2 center, Vec2 zoom, Vec2 viewport) const {
    const Vec2 moved = travel(center, zoom, viewport);
    const Transform2D base{{zoom.x, 0.0f}, {0.0f, zoom.y}, (scroll_offset_ - moved) * zoom + offset()};
    if (period_ <= 0.0f) return base;
    // The copy index is absolute (counted from the origin), so which copies are mirrored never
    // changes as the view scrolls.
    const float left = moved.x - scroll_offset_.x;
    const int k = static_cast<int>(std::floor(left / period_)) + i;
    Transform2D copy = Transform2D::translation({period_ * static_cast<float>(k), 0.0f});
    if (mirror_ && (k & 1)) copy = Transform2D{{-1.0f, 0.0f}, {0.0f, 1.0f}, {period_ * static_cast<float>(k + 1), 0.0f}};
    return base * copy;
}

void ParallaxLayer::set_covered_by(const ParallaxLayer* cover, float top, float bottom) {
    cover_ = cover;
    cover_top_ = top;
    cover_bottom_ = bottom;
}

std::pair<float, float> ParallaxLayer::visible_rows(Vec2 center, Vec2 zoom, Vec2 viewport) const {
    const std::pair<float, float> whole{0.0f, viewport.y};
    const ParallaxLayer* cover = cover_.get();
    if (!cover || !cover->is_visible() || cover->layer() <= layer() || cover_bottom_ <= cover_top_) return whole;
    // The cover moves only along x from copy to copy, so any copy tells where its rows land.
    const Transform2D xf = cover->copy_transform(0, center, zoom, viewport);
    const float top = xf.xform(Vec2{0.0f, cover_top_}).y, bottom = xf.xform(Vec2{0.0f, cover_bottom_}).y;
    if (top <= 0.0f && bottom >= viewport.y) return {0.0f, 0.0f};
    if (bottom >= viewport.y) return {0.0f, std::max(top, 0.0f)};
    if (top <= 0.0f) return {std::min(bottom, viewport.y), viewport.y};
    return whole;
}

}  // namespace kelvo
