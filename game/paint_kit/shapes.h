#pragma once
// Shapes the paintings draw their shots, warnings and glass with: kites pointing along a direction,
// diamonds, and curves drawn as every other segment.

#include <array>
#include <span>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace kelvo {

class Canvas;

namespace paint_kit {

// A kite pointing along the unit direction `dir` from `center`: its tip `ahead` px in front, its
// wings `side` px to each side and its tail `behind` px back. Points: tip, left wing, tail, right wing.
std::array<Vec2, 4> kite(Vec2 center, Vec2 dir, float ahead, float side, float behind);

// A diamond around `center` reaching `half_w` px to each side and `half_h` px up and down.
// Points: top, right, bottom, left.
std::array<Vec2, 4> diamond(Vec2 center, float half_w, float half_h);

// Fills a closed outline and strokes it.
void fill_outlined(Canvas& canvas, std::span<const Vec2> points, Color fill, Color outline, float width);

// Draws the polyline through `points` as dashes: the first segment, the third, the fifth and so on.
void draw_every_other_segment(Canvas& canvas, std::span<const Vec2> points, Color color, float width);

}  // namespace paint_kit
}  // namespace kelvo
