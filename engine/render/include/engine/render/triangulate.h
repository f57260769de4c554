#pragma once
// Triangulation of simple polygons (convex or concave, either winding) by ear clipping.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace kelvo {

// Appends triangles as index triples into `points` (offset by `base`). Self-intersecting input
// gives a best effort and returns false; it never loops forever.
bool triangulate_polygon(std::span<const Vec2> points, uint32_t base, std::vector<uint32_t>& out);
bool is_convex(std::span<const Vec2> points);
// The polygon's area, positive when its corners turn from +x toward +y.
float signed_area(std::span<const Vec2> points);

}  // namespace kelvo
