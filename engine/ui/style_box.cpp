#include "engine/ui/style_box.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/canvas.h"

namespace kelvo {
namespace {

// Enough segments per rounded corner for the small radii the interface uses.
constexpr int CORNER_SEGMENTS = 6;
// Soft shadows are stacked translucent rounded boxes; this many give a smooth falloff.
constexpr int SHADOW_LAYERS = 4;

// Outline of a rounded rectangle, clockwise from the top-left corner, with `radius` per corner
// (already fitted to the box). Always CORNER_SEGMENTS + 1 points per corner, so two outlines of
// the same shape pair up point by point.
void rounded_outline(const Rect2& r, float radius, std::vector<Vec2>& out) {
    out.clear();
    float rad = std::clamp(radius, 0.0f, std::min(r.size.x, r.size.y) * 0.5f);
    const Vec2 centers[4] = {{r.left() + rad, r.top() + rad},
                             {r.right() - rad, r.top() + rad},
                             {r.right() - rad, r.bottom() - rad},
                             {r.left() + rad, r.bottom() - rad}};
    for (int c = 0; c < 4; ++c) {
        float start = PI + c * (PI * 0.5f);
        for (int i = 0; i <= CORNER_SEGMENTS; ++i) {
            float a = start + (PI * 0.5f) * static_cast<float>(i) / CORNER_SEGMENTS;
            out.push_back(centers[c] + Vec2{std::cos(a), std::sin(a)} * rad);
        }
    }
}

}  // namespace

StyleBox StyleBox::empty() {
    StyleBox s;
    s.draw_fill = false;
    return s;
}

StyleBox StyleBox::flat(Color fill, float margin) {
    StyleBox s;
    s.fill = fill;
    s.set_margin(margin);
    return s;
}

StyleBox& StyleBox::set_border(float width, Color color) {
    border = {width, width, width, width};
    border_color = color;
    return *this;
}

StyleBox& StyleBox::set_margin(float all) {
    content_margin = {all, all, all, all};
    return *this;
}

bool StyleBox::is_visible() const {
    bool any_border = std::any_of(border.begin(), border.end(), [](float w) { return w > 0.0f; });
    return (draw_fill && fill.a > 0.0f) || (any_border && border_color.a > 0.0f) || (shadow_color.a > 0.0f && shadow_size > 0.0f);
}

Rect2 StyleBox::content_rect(const Rect2& r) const {
    float l = margin(Side::Left), t = margin(Side::Top);
    Vec2 sz{std::max(0.0f, r.size.x - l - margin(Side::Right)), std::max(0.0f, r.size.y - t - margin(Side::Bottom))};
    return Rect2{r.position + Vec2{l, t}, sz};
}

Vec2 StyleBox::minimum_size() const {
    return {margin(Side::Left) + margin(Side::Right), margin(Side::Top) + margin(Side::Bottom)};
}

void StyleBox::draw(Canvas& canvas, const Rect2& r) const {
    if (!r.has_area()) return;
    std::vector<Vec2> outer, inner;
    if (shadow_color.a > 0.0f && shadow_size > 0.0f) {
        Color layer = shadow_color;
        layer.a = shadow_color.a / SHADOW_LAYERS;
        for (int i = SHADOW_LAYERS; i >= 1; --i) {
            float grow = shadow_size * static_cast<float>(i) / SHADOW_LAYERS;
            Rect2 sr = Rect2{r.position + shadow_offset, r.size}.grow(grow);
            rounded_outline(sr, corner_radius + grow, outer);
            canvas.draw_polygon(outer, layer);
        }
    }
    rounded_outline(r, corner_radius, outer);
    Rect2 in{r.position + Vec2{border_width(Side::Left), border_width(Side::Top)},
             Vec2{r.size.x - border_width(Side::Left) - border_width(Side::Right),
                  r.size.y - border_width(Side::Top) - border_width(Side::Bottom)}};
    bool any_border = in != r && border_color.a > 0.0f;
    if (!in.has_area()) {
        // All border: nothing of the fill shows.
        if (any_border) canvas.draw_polygon(outer, border_color);
        return;
    }
    float max_border = *std::max_element(border.begin(), border.end());
    rounded_outline(in, std::max(0.0f, corner_radius - max_border), inner);
    if (draw_fill && fill.a > 0.0f) canvas.draw_polygon(inner, fill);
    if (!any_border) return;
    // The ring between the two outlines, as quads, so a translucent fill never shows the border
    // colour through it.
    size_t n = outer.size();
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        Vec2 quad[4] = {outer[i], outer[j], inner[j], inner[i]};
        canvas.draw_polygon(quad, border_color);
    }
}

}  // namespace kelvo
