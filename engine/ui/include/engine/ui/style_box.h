#pragma once
// StyleBox: how a panel or a widget's background looks: a fill, a border with its own width on each
// side, rounded corners, margins that keep content off the edges, and an optional drop shadow.

#include <array>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace kelvo {

class Canvas;

// Sides of a rectangle, in the order every per-side array uses.
enum class Side { Left = 0, Top = 1, Right = 2, Bottom = 3 };

struct StyleBox {
    // A box that draws nothing and keeps no margins.
    static StyleBox empty();
    // A plain filled box with `margin` on every side.
    static StyleBox flat(Color fill, float margin = 0.0f);

    bool draw_fill = true;
    Color fill = Color{0, 0, 0, 0};
    std::array<float, 4> border{0, 0, 0, 0};  // by Side
    Color border_color = Color::white();
    float corner_radius = 0.0f;
    std::array<float, 4> content_margin{0, 0, 0, 0};  // by Side
    Color shadow_color = Color{0, 0, 0, 0};
    float shadow_size = 0.0f;  // how far the shadow spreads past the box
    Vec2 shadow_offset;

    // Same border width on every side.
    StyleBox& set_border(float width, Color color);
    StyleBox& set_margin(float all);
    float margin(Side s) const { return content_margin[static_cast<int>(s)]; }
    float border_width(Side s) const { return border[static_cast<int>(s)]; }
    // Whether drawing it would put anything on screen.
    bool is_visible() const;
    // The area left for content inside `r`.
    Rect2 content_rect(const Rect2& r) const;
    // The smallest size the margins need.
    Vec2 minimum_size() const;
    // Draws the shadow, border and fill into `r` (shadow and borders stay outside nothing: the box
    // fills `r`, the shadow may reach past it).
    void draw(Canvas& canvas, const Rect2& r) const;
};

}  // namespace kelvo
