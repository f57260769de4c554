/*
 * Pure curve and path arithmetic that keeps no state between calls.
 */
#include "game/paint_kit/curves.h"

namespace kelvo::paint_kit {

// From (0, 0) to (10, 0) through (5, 4), the control is (5, 8).
Vec2 control_through(Vec2 start, Vec2 through, Vec2 end) { return through * 2.0f - (start + end) * 0.5f; }

Vec2 quad_point(Vec2 start, Vec2 control, Vec2 end, float u) {
    const float v = 1.0f - u;
    return start * (v * v) + control * (2.0f * v * u) + end * (u * u);
}

Vec2 clipped_end(Vec2 from, Vec2 to, int samples, const std::function<bool(Vec2)>& solid) {
    if (!solid || samples < 1) return to;
    Vec2 last = from;
    for (int i = 1; i <= samples; ++i) {
        const Vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(samples));
        // `from` is never probed. Over 100 px in 4 steps, a first solid sample at 75 answers 50.
        if (solid(p)) return last;
        last = p;
    }
    return to;
}

}  // namespace kelvo::paint_kit
