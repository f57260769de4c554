#include "game/cuadros/puntillista/mechanics/shadow_zone.h"

#include <algorithm>
#include <array>

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"

namespace kelvo {

namespace {
constexpr Color SHADE{0.18f, 0.16f, 0.34f, 0.3f};
// The shade thins toward the ground, so it reads as shadow falling from the leaves.
constexpr float SHADE_GROUND_ALPHA = 0.06f;
// How far in from each side the shade takes to reach its full strength: a pane with hard sides
// reads as a box cut out of the painting, not as the shadow of a canopy.
constexpr float SIDE_FADE = 32.0f;
// The canopy's leaves reach this far down into the zone; the shade starts under them.
constexpr float SHADE_TOP = 12.0f;
constexpr Color HATCH{0.14f, 0.12f, 0.28f, 0.28f};
constexpr Color CANOPY = Color::from_rgba8(0x1f, 0x4c, 0x46);
constexpr Color CANOPY_INK = Color::from_rgba8(0x10, 0x26, 0x24);
constexpr std::array<Color, 4> LEAVES = {Color::from_rgba8(0x2a, 0x6f, 0x5e), Color::from_rgba8(0x3d, 0x8e, 0x6c),
                                         Color::from_rgba8(0x1c, 0x42, 0x46), Color::from_rgba8(0x5a, 0x4c, 0x8a)};
}  // namespace

ShadowZone::ShadowZone() : Node2D("ShadowZone") {
    set_z_index(draw_order::world::DECOR);
    add_to_group(GROUP);
}

void ShadowZone::draw(Canvas& canvas) {
    const float w = shade_rect.size.x;
    const float h = shade_rect.size.y;
    const float fade = std::min(SIDE_FADE, w / 4.0f);
    const Color top = SHADE, ground = SHADE.with_alpha(SHADE_GROUND_ALPHA);
    const Color top_clear = SHADE.with_alpha(0.0f), ground_clear = SHADE.with_alpha(0.0f);
    // Three bands across the zone: a fade in, the full shade, a fade out.
    const float xs[4] = {0.0f, fade, w - fade, w};
    for (int band = 0; band < 3; ++band) {
        const bool left_clear = band == 0, right_clear = band == 2;
        const Vec2 pts[4] = {{xs[band], SHADE_TOP}, {xs[band + 1], SHADE_TOP}, {xs[band + 1], h}, {xs[band], h}};
        const Color cols[4] = {left_clear ? top_clear : top, right_clear ? top_clear : top, right_clear ? ground_clear : ground,
                               left_clear ? ground_clear : ground};
        canvas.draw_polygon(pts, cols);
    }
    // Slanted hatching, each stroke cut where the shade is faint at the zone's sides.
    const float x_min = fade / 2.0f, x_max = w - fade / 2.0f;
    for (float x = -h; x < w + h; x += 18.0f) {
        Vec2 a{x, SHADE_TOP};
        Vec2 b{x + 0.45f * h, h};
        const float dx = b.x - a.x;
        const auto at_x = [&](float cx) { return Vec2{cx, a.y + (b.y - a.y) * (cx - a.x) / dx}; };
        const Vec2 ca = a.x < x_min ? at_x(x_min) : a;
        const Vec2 cb = b.x > x_max ? at_x(x_max) : b;
        if (cb.x - ca.x > 1.0f) canvas.draw_line(ca, cb, HATCH, 1.0f);
    }
    const Rect2 canopy{-2.0f, -2.0f, w + 4.0f, 16.0f};
    canvas.draw_rect(canopy, CANOPY);
    canvas.draw_rect_outline(canopy, CANOPY_INK, 1.2f);
    const int n = std::max(2, static_cast<int>(w / 10.0f));
    for (int i = 0; i < n; ++i) {
        const float lx = 4.0f + static_cast<float>(i) * (w - 8.0f) / static_cast<float>(std::max(1, n - 1));
        canvas.draw_rect(Rect2{lx - 4.0f, 3.0f * static_cast<float>(i % 2), 8.0f, 8.0f}, LEAVES[static_cast<size_t>(i % 4)]);
        canvas.draw_rect(Rect2{lx - 3.0f, 7.0f, 6.0f, 6.0f}, LEAVES[static_cast<size_t>((i + 2) % 4)]);
    }
}

}  // namespace kelvo
