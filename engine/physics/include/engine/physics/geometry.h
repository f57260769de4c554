#pragma once
// Narrow-phase geometry for an axis-aligned world: overlap tests, nearest distances, ray casts and
// swept boxes. Boxes are Rect2 (top-left + size). Overlap of two boxes is strict, as in Rect2: boxes
// that only share an edge do not overlap, which is what keeps bodies from snagging on tile seams.

#include <optional>

#include "engine/core/math.h"

namespace kelvo::geom {

// Slack for motion: contacts closer than this count as touching, not overlapping. Level coordinates
// reach about 30,000 px, where a float step is 0.002 px, so the slack sits a few steps above that.
constexpr float CONTACT_EPS = 0.01f;

// floor(v) as an int, for cell indices: kept within +-1e9 and 0 for NaN, so a body flung to absurd
// coordinates by a bad velocity can never overflow an index.
inline int floor_to_int(float v) {
    if (!(v == v)) return 0;
    return static_cast<int>(std::floor(clampf(v, -1.0e9f, 1.0e9f)));
}

struct Circle {
    Vec2 center;
    float radius = 0.0f;
};

// A box turned by `angle` radians about its centre.
struct OrientedBox {
    Vec2 center;
    Vec2 half;
    float angle = 0.0f;
};

// Where a ray or a moving shape first meets something: `t` is the fraction of the motion travelled.
struct Toi {
    float t = 0.0f;
    Vec2 normal;
};

bool point_in_box(Vec2 p, const Rect2& b);
bool point_in_circle(Vec2 p, const Circle& c);
bool boxes_overlap(const Rect2& a, const Rect2& b);
bool box_circle_overlap(const Rect2& b, const Circle& c);
bool circles_overlap(const Circle& a, const Circle& b);
bool oriented_box_overlaps_box(const OrientedBox& o, const Rect2& b);
bool oriented_box_overlaps_circle(const OrientedBox& o, const Circle& c);
bool point_in_oriented_box(Vec2 p, const OrientedBox& o);
// The axis-aligned bounds of a turned box.
Rect2 bounds_of(const OrientedBox& o);
Rect2 bounds_of(const Circle& c);

// Distance from p to the nearest point of the shape; 0 inside.
float distance_to_box(Vec2 p, const Rect2& b);
float distance_to_circle(Vec2 p, const Circle& c);

// Ray from `from` along `delta` (t in [0, 1]). A ray that starts inside reports t = 0 and a normal
// against the ray.
std::optional<Toi> ray_box(Vec2 from, Vec2 delta, const Rect2& b);
std::optional<Toi> ray_circle(Vec2 from, Vec2 delta, const Circle& c);

// Box `a` moved by `delta` against a resting box `b`, for motion. Touching within CONTACT_EPS counts
// as a contact at t = 0; a deeper overlap at the start is not reported (the mover recovers from it
// separately). At equal entry times on both axes the vertical contact wins, so a box landing on the
// seam of two tiles stands on both and catches on neither.
std::optional<Toi> sweep_box_box(const Rect2& a, Vec2 delta, const Rect2& b);
// The same for queries: strict (no slack), and a box overlapping at the start reports t = 0.
std::optional<Toi> sweep_box_box_query(const Rect2& a, Vec2 delta, const Rect2& b);
// A moving box against a circle (the ray against the box grown by the radius with rounded corners).
std::optional<Toi> sweep_box_circle(const Rect2& a, Vec2 delta, const Circle& c);

}  // namespace kelvo::geom
