#pragma once
// The few formulas every ambient effect and the procedural art share.

#include <cmath>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace kelvo::ambient {

// `v` reduced into [0, m) by a floored modulo: a negative value wraps to the top of the range.
inline float wrap(float v, float m) { return wrapf(v, 0.0f, m); }

// A dot, circle or mote where an effect draws it: its centre, its radius and its colour (the
// alpha already includes any fade).
struct Mark {
    Vec2 at;
    float radius = 0.0f;
    Color color;
};

// One straight segment and its colour.
struct Segment {
    Vec2 a;
    Vec2 b;
    Color color;
};

}  // namespace kelvo::ambient
