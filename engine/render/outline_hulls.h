#pragma once
// The ink of an outlined item's plain shapes, laid as one grown copy per shape instead of eight
// stamped copies of it. Eight stamps of solid, opaque ink blend to their union: for a rectangle
// square to the screen that union is a few rectangles, and for a broad convex shape (a disc, a
// board turned) it is, to a sliver at its corners, the hull of its corners moved in the eight
// directions. So such shapes are inked in about as many triangles as they are drawn with, over
// about their own area, rather than eight times both; on a software rasterizer each small triangle
// costs about the same whatever it covers. Thin slanted shapes and rings keep their stamps, whose
// notches show at their size. Private to the renderer.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace kelvo {

// What an outlined list's ink is made of.
struct OutlineSplit {
    // The grown shapes, in pass space, in the ink: one solid, blended command.
    DrawList hulls;
    // What is left to stamp, in the list's own space: the list's vertices and the triangles that
    // are not inked by a hull (translucent, clipped or textured drawing, shapes with holes).
    DrawList rest;
};

// Splits `list` (placed by `xf`) for an outline of `width` pass pixels in `ink`. The commands in
// `skip` are inked elsewhere and appear in neither part; light (added colour) casts no outline and
// is left out too. Only an opaque ink blends to the union of its stamps, so with a translucent one
// everything is left to stamp. Reuses `out`'s storage.
void split_outline(const DrawList& list, const Transform2D& xf, Color ink, float width, std::span<const DrawCommand* const> skip,
                   OutlineSplit& out);

}  // namespace kelvo
