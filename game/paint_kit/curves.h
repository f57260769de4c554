#pragma once
// The swoops and dives of the paintings' flyers: a quadratic curve made to pass through a target
// half-way along, and the end of a straight path cut short where it would enter something solid.

#include <functional>

#include "engine/core/math.h"

namespace kelvo::paint_kit {

// The control point that makes the quadratic curve from `start` to `end` pass through `through`
// at u = 0.5: 2 × through − (start + end) / 2.
Vec2 control_through(Vec2 start, Vec2 through, Vec2 end);

// The quadratic curve at u: (1 − u)² start + 2 (1 − u) u control + u² end.
Vec2 quad_point(Vec2 start, Vec2 control, Vec2 end, float u);

// Samples the straight line from `from` to `to` at `samples` equal steps (1/samples of the way to
// the whole way). At the first sample that is solid, answers the sample before it (`from` itself
// when the first sample is solid); with none solid, answers `to`. No probe: `to`.
Vec2 clipped_end(Vec2 from, Vec2 to, int samples, const std::function<bool(Vec2)>& solid);

}  // namespace kelvo::paint_kit
