/*
 * Computes outlines as corner points in drawing order, and strokes such points whole or dashed.
 */
#include "game/paint_kit/shapes.h"

#include "engine/render/canvas.h"

namespace kelvo::paint_kit {

std::array<Vec2, 4> kite(Vec2 center, Vec2 dir, float ahead, float side, float behind) {
    // A quarter turn of `dir`: (1, 0) gives (0, 1). A `dir` that is not unit length stretches the
    // whole kite.
    const Vec2 across{-dir.y, dir.x};
    return {center + dir * ahead, center + across * side, center - dir * behind, center - across * side};
}

std::array<Vec2, 4> diamond(Vec2 center, float half_w, float half_h) {
    return {center + Vec2{0.0f, -half_h}, center + Vec2{half_w, 0.0f}, center + Vec2{0.0f, half_h}, center + Vec2{-half_w, 0.0f}};
}

void fill_outlined(Canvas& canvas, std::span<const Vec2> points, Color fill, Color outline, float width) {
    canvas.draw_polygon(points, fill);
    // Stroked after the fill, which would otherwise cover the line's inner half.
    canvas.draw_polyline(points, outline, width, true);
}

void draw_every_other_segment(Canvas& canvas, std::span<const Vec2> points, Color color, float width) {
    for (size_t i = 0; i + 1 < points.size(); i += 2) canvas.draw_line(points[i], points[i + 1], color, width);
}

}  // namespace kelvo::paint_kit
