#include "game/cuadros/puntillista/mechanics/shadow_zone.h"

#include <algorithm>
#include <array>

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"

namespace kelvo {

namespace {
constexpr Color SHADE{0.18f, 0.16f, 0.34f, 0.3f};
constexpr Color HATCH{0.14f, 0.12f, 0.28f, 0.28f};
constexpr Color SIDE{0.28f, 0.24f, 0.48f, 0.48f};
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
    canvas.draw_rect(Rect2{0.0f, 0.0f, w, h}, SHADE);
    // Slanted hatching, each stroke cut to the zone's sides.
    for (float x = -h; x < w + h; x += 18.0f) {
        Vec2 a{x, 12.0f};
        Vec2 b{x + 0.45f * h, h};
        const float dx = b.x - a.x;
        const auto at_x = [&](float cx) { return Vec2{cx, a.y + (b.y - a.y) * (cx - a.x) / dx}; };
        const Vec2 ca = a.x < 0.0f ? at_x(0.0f) : a;
        const Vec2 cb = b.x > w ? at_x(w) : b;
        if (cb.x - ca.x > 1.0f) canvas.draw_line(ca, cb, HATCH, 1.0f);
    }
    canvas.draw_line(Vec2{0.0f, 12.0f}, Vec2{0.0f, h}, SIDE, 1.0f);
    canvas.draw_line(Vec2{w, 12.0f}, Vec2{w, h}, SIDE, 1.0f);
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
