/*
 * Overlap tests, distances and sweeps for boxes, circles and turned boxes, as pure functions
 * without shared state. A sweep gives the contact time as a fraction of the motion, from 0 to 1,
 * and a normal facing back against it. Both box sweeps build on overlap_interval: sweep_box_box
 * serves movement and passes over grazes and deep overlaps, while the query version reports a
 * start inside as a hit at 0 and also carries the rays and the circle sweep.
 */
#include "engine/physics/geometry.h"

#include <limits>

namespace kelvo::geom {

namespace {

constexpr float INF = std::numeric_limits<float>::infinity();

Vec2 clamp_to_box(Vec2 p, const Rect2& b) { return {clampf(p.x, b.left(), b.right()), clampf(p.y, b.top(), b.bottom())}; }

// Entry and exit times of a moving interval [amin, amax] against [bmin, bmax]. False when the
// motion is parallel and the intervals do not overlap strictly.
bool axis_times(float amin, float amax, float bmin, float bmax, float dv, float& t0, float& t1) {
    // dv is the whole motion on this axis, so time 1 is its end. [0, 10] moving by 40 towards [30,
    // 40] enters at (30 - 10) / 40 = 0.5 and leaves at (40 - 0) / 40 = 1.
    if (dv > 0.0f) {
        t0 = (bmin - amax) / dv;
        t1 = (bmax - amin) / dv;
    } else if (dv < 0.0f) {
        t0 = (bmax - amin) / dv;
        t1 = (bmin - amax) / dv;
    } else {
        if (!(amin < bmax && bmin < amax)) return false;
        // The overlap lasts throughout on this axis, so infinite times leave the decision to the
        // other one.
        t0 = -INF;
        t1 = INF;
    }
    return true;
}

struct Interval {
    float t0, t1;
    bool x_axis;  // the later entry (the contact's axis) is horizontal
};

// Boxes overlap only while both axes do, hence the later entry and the earlier exit. x from 0.2 to
// 0.8 and y from 0.5 to 1.5 give 0.5 to 0.8 with a vertical contact. The result may be empty or
// out of range, which callers must test.
std::optional<Interval> overlap_interval(const Rect2& a, Vec2 d, const Rect2& b) {
    float tx0, tx1, ty0, ty1;
    if (!axis_times(a.left(), a.right(), b.left(), b.right(), d.x, tx0, tx1)) return std::nullopt;
    if (!axis_times(a.top(), a.bottom(), b.top(), b.bottom(), d.y, ty0, ty1)) return std::nullopt;
    Interval iv{std::max(tx0, ty0), std::min(tx1, ty1), false};
    // Equal entry times: the vertical contact wins whenever there is vertical motion.
    iv.x_axis = tx0 > ty0 || (tx0 == ty0 && d.y == 0.0f);
    return iv;
}

// y grows downwards, so a box moving down meets a top face, whose normal is (0, -1).
Vec2 contact_normal(bool x_axis, Vec2 d) {
    if (x_axis) return {d.x > 0.0f ? -1.0f : 1.0f, 0.0f};
    return {0.0f, d.y > 0.0f ? -1.0f : 1.0f};
}

}  // namespace

bool point_in_box(Vec2 p, const Rect2& b) { return b.has_point(p); }

bool point_in_circle(Vec2 p, const Circle& c) { return (p - c.center).length_squared() < c.radius * c.radius; }

bool boxes_overlap(const Rect2& a, const Rect2& b) { return a.intersects(b); }

bool box_circle_overlap(const Rect2& b, const Circle& c) {
    // Measures from the centre to the nearest point of the box; for a centre inside, that is the
    // centre itself and the distance is 0.
    return (clamp_to_box(c.center, b) - c.center).length_squared() < c.radius * c.radius;
}

bool circles_overlap(const Circle& a, const Circle& b) {
    float r = a.radius + b.radius;
    return (a.center - b.center).length_squared() < r * r;
}

// Separating axis test: two rectangles are apart exactly when their projections are apart on one
// of their face directions, and the two boxes have four between them. ro and rb are half the
// projected widths.
bool oriented_box_overlaps_box(const OrientedBox& o, const Rect2& b) {
    Vec2 ux = Vec2::from_angle(o.angle);
    Vec2 uy{-ux.y, ux.x};
    Vec2 bh = b.size * 0.5f;
    Vec2 between = b.center() - o.center;
    const Vec2 axes[4] = {{1.0f, 0.0f}, {0.0f, 1.0f}, ux, uy};
    for (Vec2 axis : axes) {
        float ro = o.half.x * std::fabs(ux.dot(axis)) + o.half.y * std::fabs(uy.dot(axis));
        float rb = bh.x * std::fabs(axis.x) + bh.y * std::fabs(axis.y);
        // Equality counts as apart, so boxes that only touch do not overlap.
        if (std::fabs(between.dot(axis)) >= ro + rb) return false;
    }
    return true;
}

bool oriented_box_overlaps_circle(const OrientedBox& o, const Circle& c) {
    // Turned into the box's own frame, where the box is upright and centred on zero.
    Vec2 local = (c.center - o.center).rotated(-o.angle);
    Vec2 nearest{clampf(local.x, -o.half.x, o.half.x), clampf(local.y, -o.half.y, o.half.y)};
    return (local - nearest).length_squared() < c.radius * c.radius;
}

bool point_in_oriented_box(Vec2 p, const OrientedBox& o) {
    Vec2 local = (p - o.center).rotated(-o.angle);
    // Low edges belong to the box and high edges do not, so a point on the border of two boxes set
    // side by side at the same angle is in just one.
    return local.x >= -o.half.x && local.x < o.half.x && local.y >= -o.half.y && local.y < o.half.y;
}

Rect2 bounds_of(const OrientedBox& o) {
    Vec2 ux = Vec2::from_angle(o.angle);
    Vec2 uy{-ux.y, ux.x};
    // Half sizes 10 and 2 turned by 90 degrees give an extent of (2, 10).
    Vec2 ext = ux.abs() * o.half.x + uy.abs() * o.half.y;
    return Rect2{o.center - ext, ext * 2.0f};
}

Rect2 bounds_of(const Circle& c) { return Rect2{c.center - Vec2{c.radius, c.radius}, Vec2{c.radius, c.radius} * 2.0f}; }

// Zero for a point inside, since clamping leaves it where it is.
float distance_to_box(Vec2 p, const Rect2& b) { return (clamp_to_box(p, b) - p).length(); }

float distance_to_circle(Vec2 p, const Circle& c) { return std::max(0.0f, (p - c.center).length() - c.radius); }

// A ray is the sweep of a box without size. One running exactly along an edge misses, because
// parallel intervals must overlap strictly.
std::optional<Toi> ray_box(Vec2 from, Vec2 delta, const Rect2& b) { return sweep_box_box_query(Rect2{from, Vec2{}}, delta, b); }

std::optional<Toi> ray_circle(Vec2 from, Vec2 delta, const Circle& c) {
    Vec2 m = from - c.center;
    float cc = m.length_squared() - c.radius * c.radius;
    // The start lies inside, so the hit is at once and the normal points back along the ray.
    if (cc < 0.0f) return Toi{0.0f, -delta.normalized()};
    float a = delta.length_squared();
    // A ray of no length that starts outside hits nothing, and a is the divisor below.
    if (a == 0.0f) return std::nullopt;
    float b = m.dot(delta);
    if (b >= 0.0f) return std::nullopt;  // pointing away
    // Solves a*t*t + 2*b*t + cc = 0 and takes the smaller root, the entry. From (0, 0) by (10, 0)
    // at a circle around (6, 0) of radius 2: a = 100, b = -60, cc = 32, disc = 400, so t = 0.4 and
    // the hit is at x 4.
    float disc = b * b - a * cc;
    if (disc < 0.0f) return std::nullopt;
    float t = (-b - std::sqrt(disc)) / a;
    if (t < 0.0f || t > 1.0f) return std::nullopt;
    return Toi{t, (from + delta * t - c.center).normalized()};
}

std::optional<Toi> sweep_box_box(const Rect2& a, Vec2 d, const Rect2& b) {
    auto iv = overlap_interval(a, d, b);
    // In turn: the axes never overlap together, the contact comes after this motion ends, or the
    // boxes are already parting.
    if (!iv || iv->t0 >= iv->t1 || iv->t0 > 1.0f || iv->t1 <= 0.0f) return std::nullopt;
    float t0 = iv->t0;
    if (t0 < 0.0f) {
        // A negative entry time multiplied by the speed is the depth: -0.1 at speed 5 is 0.5
        // inside. Up to CONTACT_EPS counts as touching and becomes a hit at 0.
        float speed = iv->x_axis ? std::fabs(d.x) : std::fabs(d.y);
        if (-t0 * speed > CONTACT_EPS) return std::nullopt;  // already inside: recovery's business
        t0 = 0.0f;
    }
    // Across the contact face the boxes must overlap by more than the slack at some point of the
    // motion; otherwise the box only grazes an edge or a corner (a floor seam, a wall's end).
    auto across = [&](float t) {
        Rect2 m{a.position + d * t, a.size};
        return iv->x_axis ? std::min(m.bottom(), b.bottom()) - std::max(m.top(), b.top())
                          : std::min(m.right(), b.right()) - std::max(m.left(), b.left());
    };
    float t_end = std::min(iv->t1, 1.0f);
    // A diagonal motion can meet the face right at a corner, with no overlap at t0, and gain it
    // later, so the middle and the end are sampled too.
    if (across(t0) <= CONTACT_EPS && across(t_end) <= CONTACT_EPS && across(0.5f * (t0 + t_end)) <= CONTACT_EPS)
        return std::nullopt;
    return Toi{t0, contact_normal(iv->x_axis, d)};
}

std::optional<Toi> sweep_box_box_query(const Rect2& a, Vec2 d, const Rect2& b) {
    auto iv = overlap_interval(a, d, b);
    if (!iv || iv->t0 >= iv->t1 || iv->t0 > 1.0f || iv->t1 <= 0.0f) return std::nullopt;
    // Reported at any depth, unlike in sweep_box_box; there is no entry face, so the normal points
    // back along the motion.
    if (iv->t0 < 0.0f) return Toi{0.0f, -d.normalized()};
    return Toi{iv->t0, contact_normal(iv->x_axis, d)};
}

std::optional<Toi> sweep_box_circle(const Rect2& a, Vec2 d, const Circle& c) {
    Vec2 h = a.size * 0.5f;
    Vec2 p = a.center();
    // Settled first, so the rays below start outside the rounded box.
    if (box_circle_overlap(a, c)) return Toi{0.0f, -d.normalized()};
    std::optional<Toi> best;
    auto take = [&](std::optional<Toi> hit) {
        // The earliest hit wins; on equal times the one taken first stays.
        if (hit && (!best || hit->t < best->t)) best = hit;
    };
    // The rounded box around the circle's centre that the moving box's centre must not enter.
    take(ray_box(p, d, Rect2{c.center - Vec2{h.x + c.radius, h.y}, Vec2{h.x + c.radius, h.y} * 2.0f}));
    // Two crossed boxes make the flat sides and four circles the rounded corners. For a box with
    // half size (2, 3) and radius 1 their half sizes are (3, 3) and (2, 4).
    take(ray_box(p, d, Rect2{c.center - Vec2{h.x, h.y + c.radius}, Vec2{h.x, h.y + c.radius} * 2.0f}));
    for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{-h.x, h.y}, Vec2{h.x, h.y}})
        take(ray_circle(p, d, Circle{c.center + corner, c.radius}));
    return best;
}

}  // namespace kelvo::geom
