/*
 * Computes the shapes of clouds and beams and draws them, with the simpler primitives, on a
 * borrowed canvas. The static functions only calculate, while the drawing methods add the stored
 * tint and haze. Every colour must pass through haze() exactly once on its way to the canvas, so a
 * method that draws through another hands its colour on untouched.
 */
#include "game/fx/ambient/procedural_brush.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/texture.h"

namespace kelvo {

ProceduralBrush::ProceduralBrush(Canvas& canvas, Color tint, Color haze_color, float haze_amount,
                                 std::shared_ptr<Texture> dot_tex)
    : canvas_(canvas), tint_(tint), haze_color_(haze_color), haze_amount_(haze_amount), dot_tex_(std::move(dot_tex)) {}

Color ProceduralBrush::haze(Color c, Color tint, Color haze_color, float haze_amount) {
    Color t = c * tint;
    return Color{lerp(t.r, haze_color.r, haze_amount), lerp(t.g, haze_color.g, haze_amount), lerp(t.b, haze_color.b, haze_amount),
                 t.a};
}

// For n = 5, u runs -0.5, -0.25, 0, 0.25, 0.5: the centres span 0.575 rx to either side, and the
// radii go from about 0.88 ry at the ends to 1.15 ry in the middle. The max() avoids dividing by
// zero for a single blob, which then sits at the left end.
std::vector<ambient::Mark> ProceduralBrush::cloud_blobs(Vec2 centre, float rx, float ry, int n, Color color) {
    std::vector<ambient::Mark> out;
    for (int i = 0; i < n; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(std::max(n - 1, 1)) - 0.5f;
        Vec2 at = centre + Vec2{1.15f * u * rx, 0.28f * ry * std::sin(4.2f * u + 0.015f * centre.x)};
        out.push_back({at, lerp(0.68f * ry, 1.15f * ry, 1.0f - 1.15f * std::fabs(u)), color});
    }
    return out;
}

std::vector<Vec2> ProceduralBrush::beam_outline(Vec2 a, Vec2 b, float half_a, float half_b, float seed) {
    constexpr int SAMPLES = 7;
    const Vec2 d = (b - a).normalized();
    // The direction turned a quarter: for a beam running right, n points down the screen, so the
    // left side is the upper one.
    const Vec2 n{-d.y, d.x};
    std::vector<Vec2> left, right;
    for (int k = 0; k < SAMPLES; ++k) {
        const float u = static_cast<float>(k) / (SAMPLES - 1);
        const Vec2 p = lerp(a, b, u);
        const float half = lerp(half_a, half_b, u);
        const float wobble = 1.6f * std::sin(9.3f * u + seed);
        left.push_back(p - n * (half + wobble));
        // The sides move by different amounts: with half 10 and wobble 1.6 they lie 11.6 and 9.04
        // from the axis.
        right.push_back(p + n * (half - 0.6f * wobble));
    }
    // The right side is appended backwards so the outline runs round the beam without crossing
    // itself.
    left.insert(left.end(), right.rbegin(), right.rend());
    return left;
}

void ProceduralBrush::gradient(const Rect2& r, Color top, Color bottom) {
    // Clockwise from the top left, matching the order of the colours below.
    const Vec2 corners[4] = {r.position, {r.right(), r.top()}, r.end(), {r.left(), r.bottom()}};
    const Color t = haze(top), b = haze(bottom);
    const Color colors[4] = {t, t, b, b};
    canvas_.draw_polygon(corners, colors);
}

void ProceduralBrush::cloud(Vec2 centre, float rx, float ry, Color color, int n) {
    // One hazed colour serves the whole cloud; the colours held in the marks are not read.
    const Color c = haze(color);
    for (const ambient::Mark& blob : cloud_blobs(centre, rx, ry, n)) {
        if (dot_tex_)
            canvas_.draw_texture_rect(dot_tex_, Rect2{blob.at - Vec2{blob.radius, blob.radius}, Vec2{2.0f, 2.0f} * blob.radius},
                                      c);
        else
            canvas_.draw_circle(blob.at, blob.radius, c, 24);
    }
}

void ProceduralBrush::beam(Vec2 a, Vec2 b, float half_a, float half_b, Color color, float seed) {
    // The colour goes on raw because polygon() hazes it.
    polygon(beam_outline(a, b, half_a, half_b, seed), color);
}

void ProceduralBrush::line(Vec2 a, Vec2 b, Color color, float width) { canvas_.draw_line(a, b, haze(color), width); }

void ProceduralBrush::polyline(std::span<const Vec2> points, Color color, float width) {
    canvas_.draw_polyline(points, haze(color), width);
}

void ProceduralBrush::circle(Vec2 centre, float radius, Color color) { canvas_.draw_circle(centre, radius, haze(color), 12); }

void ProceduralBrush::rect(const Rect2& r, Color color) { canvas_.draw_rect(r, haze(color)); }

void ProceduralBrush::polygon(std::span<const Vec2> points, Color color) { canvas_.draw_polygon(points, haze(color)); }

}  // namespace kelvo
