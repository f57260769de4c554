#include "game/cuadros/puntillista/mechanics/shadow_zone.h"

#include <algorithm>
#include <array>

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"

namespace kelvo {

namespace {
constexpr Color SHADE{0.24f, 0.18f, 0.56f, 0.3f};
// The shade thins toward the ground, so it reads as shadow falling from the leaves.
constexpr float SHADE_GROUND_ALPHA = 0.1f;
// The canopy's leaves reach this far down into the zone; the shade starts under them.
constexpr float SHADE_TOP = 12.0f;
// At the zone's sides the shade eases out over a rim that widens toward the ground, as a real
// shadow's edge blurs with the distance from what casts it; a narrow ramp, or a straight side,
// reads as the side of a box cut out of the picture. Half strength marks where the zone ends.
constexpr float RIM_TOP = 14.0f;
constexpr float RIM_GROUND = 34.0f;
// How far each side wavers in and out along its length, as the leaves above are ragged.
constexpr float WAVER = 5.0f;
constexpr float ROW_STEP = 8.0f;
constexpr int RIM_STEPS = 8;
// Dabs of the garden's own violet gather in the shade, thickest under the leaves.
constexpr Color DAB{0.22f, 0.14f, 0.5f, 0.6f};
// A pool of shade where it meets the ground marks the zone's width on the floor the player walks.
constexpr Color POOL{0.14f, 0.12f, 0.34f, 0.42f};
constexpr Color CANOPY = Color::from_rgba8(0x1f, 0x4c, 0x46);
constexpr Color CANOPY_INK = Color::from_rgba8(0x10, 0x26, 0x24);
constexpr std::array<Color, 4> LEAVES = {Color::from_rgba8(0x2a, 0x6f, 0x5e), Color::from_rgba8(0x3d, 0x8e, 0x6c),
                                         Color::from_rgba8(0x1c, 0x42, 0x46), Color::from_rgba8(0x5a, 0x4c, 0x8a)};

float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Whole-number jitter in [0, 1): the same zone always paints the same.
float jitter(int a, int b) {
    const unsigned h = static_cast<unsigned>(a) * 73856093u ^ static_cast<unsigned>(b) * 19349663u;
    return static_cast<float>((h >> 8) % 1000u) / 1000.0f;
}

// The offset of a side at height y: a slow swing and a quicker ripple, different on each side.
float waver(float y, float phase) {
    return WAVER * (0.65f * std::sin(0.09f * y + phase) + 0.35f * std::sin(0.31f * y + 2.0f * phase));
}

void soft_pool(Canvas& canvas, Vec2 centre, Vec2 radii, Color color) {
    constexpr int SEGMENTS = 20;
    const Color clear = color.with_alpha(0.0f);
    for (int i = 0; i < SEGMENTS; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / SEGMENTS, a1 = 6.2831853f * static_cast<float>(i + 1) / SEGMENTS;
        const Vec2 pts[3] = {centre, centre + Vec2{radii.x * std::cos(a0), radii.y * std::sin(a0)},
                             centre + Vec2{radii.x * std::cos(a1), radii.y * std::sin(a1)}};
        const Color cols[3] = {color, clear, clear};
        canvas.draw_polygon(pts, cols);
    }
}
}  // namespace

ShadowZone::ShadowZone() : Node2D("ShadowZone") {
    set_z_index(draw_order::world::DECOR);
    add_to_group(GROUP);
}

void ShadowZone::draw(Canvas& canvas) {
    const float w = shade_rect.size.x;
    const float h = shade_rect.size.y;
    const float span = std::max(1.0f, h - SHADE_TOP);
    // Row by row down the zone: a full band across it and, at each side, a rim of quads whose
    // strength eases out to nothing, so no line is left anywhere for the eye to catch.
    const auto strength = [&](float y) {
        const float t = (y - SHADE_TOP) / span;
        return SHADE.a + (SHADE_GROUND_ALPHA - SHADE.a) * t;
    };
    const auto rim = [&](float y) { return RIM_TOP + (RIM_GROUND - RIM_TOP) * (y - SHADE_TOP) / span; };
    const int rows = std::max(1, static_cast<int>(std::ceil(span / ROW_STEP)));
    for (int r = 0; r < rows; ++r) {
        const float y0 = SHADE_TOP + span * static_cast<float>(r) / static_cast<float>(rows);
        const float y1 = SHADE_TOP + span * static_cast<float>(r + 1) / static_cast<float>(rows);
        const float a0 = strength(y0), a1 = strength(y1);
        const float l0 = waver(y0, 0.7f), l1 = waver(y1, 0.7f);
        const float r0 = w + waver(y0, 2.3f), r1 = w + waver(y1, 2.3f);
        // Each side eases in over a rim that straddles it: half its width outside the zone, half
        // inside, so the shade is at half strength where the zone ends.
        const float w0 = std::min(rim(y0), w / 3.0f), w1 = std::min(rim(y1), w / 3.0f);
        const Vec2 core[4] = {{l0 + w0, y0}, {r0 - w0, y0}, {r1 - w1, y1}, {l1 + w1, y1}};
        const Color core_cols[4] = {SHADE.with_alpha(a0), SHADE.with_alpha(a0), SHADE.with_alpha(a1), SHADE.with_alpha(a1)};
        canvas.draw_polygon(core, core_cols);
        for (int side = 0; side < 2; ++side) {
            const float in = side == 0 ? 1.0f : -1.0f;
            const float e0 = side == 0 ? l0 : r0, e1 = side == 0 ? l1 : r1;
            for (int k = 0; k < RIM_STEPS; ++k) {
                // From the outer end of the rim (nothing) to its inner end (full shade).
                const float f0 = static_cast<float>(k) / RIM_STEPS, f1 = static_cast<float>(k + 1) / RIM_STEPS;
                const float s0 = smooth(f0), s1 = smooth(f1);
                const Vec2 q[4] = {{e0 + in * w0 * (2.0f * f0 - 1.0f), y0},
                                   {e0 + in * w0 * (2.0f * f1 - 1.0f), y0},
                                   {e1 + in * w1 * (2.0f * f1 - 1.0f), y1},
                                   {e1 + in * w1 * (2.0f * f0 - 1.0f), y1}};
                const Color qc[4] = {SHADE.with_alpha(a0 * s0), SHADE.with_alpha(a0 * s1), SHADE.with_alpha(a1 * s1),
                                     SHADE.with_alpha(a1 * s0)};
                canvas.draw_polygon(q, qc);
            }
        }
    }
    // The dabs: fewer toward the ground and toward the sides, none outside the zone.
    const int cols = std::max(2, static_cast<int>(w / 9.0f));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const float t = static_cast<float>(r) / static_cast<float>(rows);
            if (jitter(c, r) > 0.9f - 0.5f * t) continue;
            const float x = (static_cast<float>(c) + 0.2f + 0.6f * jitter(r, c)) * w / static_cast<float>(cols);
            const float y = SHADE_TOP + (static_cast<float>(r) + jitter(c + 7, r)) * span / static_cast<float>(rows);
            const float side = smooth(std::min(x, w - x) / RIM_GROUND);
            canvas.draw_circle(Vec2{x, y}, 1.2f + 0.6f * jitter(r + 3, c), DAB.with_alpha(DAB.a * side * (1.0f - 0.6f * t)), 8);
        }
    soft_pool(canvas, Vec2{w / 2.0f, h - 1.0f}, Vec2{w / 2.0f + RIM_GROUND / 2.0f, 5.0f}, POOL);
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
