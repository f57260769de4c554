// The queries of PhysicsWorld: overlaps of a point, box, turned box or circle, rays and box sweeps.
#include <algorithm>
#include <optional>

#include "engine/physics/collision_object_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/tile_map_collider.h"

namespace kelvo {

// One query region in one of four forms. The kind says which of point, box, oriented and circle is
// read; the others stay unset. Whoever fills it must also set the bounds, which choose the
// candidates and tile cells, and the center, from which distances are measured when the caller
// gives no origin.
struct PhysicsWorld::QueryShape {
    enum class Kind { Point, Box, Oriented, Circle };
    Kind kind = Kind::Point;
    Vec2 point;
    Rect2 box;
    geom::OrientedBox oriented;
    geom::Circle circle;
    Rect2 bounds;
    Vec2 center;

    bool hits_box(const Rect2& b) const {
        switch (kind) {
            case Kind::Point:
                return geom::point_in_box(point, b);
            case Kind::Box:
                return geom::boxes_overlap(box, b);
            case Kind::Oriented:
                return geom::oriented_box_overlaps_box(oriented, b);
            case Kind::Circle:
                return geom::box_circle_overlap(b, circle);
        }
        return false;
    }
    bool hits_circle(const geom::Circle& c) const {
        switch (kind) {
            case Kind::Point:
                return geom::point_in_circle(point, c);
            case Kind::Box:
                return geom::box_circle_overlap(box, c);
            case Kind::Oriented:
                return geom::oriented_box_overlaps_circle(oriented, c);
            case Kind::Circle:
                return geom::circles_overlap(circle, c);
        }
        return false;
    }
};

namespace {

// Shapes leave the cell at (0, 0), which is also a real tile cell, so the cell means something
// only when the collider is a tile grid.
QueryHit make_hit(CollisionObject2D& c, Vec2 point, Vec2 normal, float distance, int cx = 0, int cy = 0) {
    QueryHit h;
    h.collider = &c;
    h.object = c.object();
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    h.cell_x = cx;
    h.cell_y = cy;
    return h;
}

// With both flags off this is 0, which matches no entry in the grid.
uint32_t kinds_of(const QueryParams& p) {
    return (p.bodies ? SpatialGrid::KIND_BODY : 0u) | (p.areas ? SpatialGrid::KIND_AREA : 0u);
}

// A point inside the box comes back unchanged; for a box from (0, 0) to (10, 10), the point (5,
// 20) gives (5, 10).
Vec2 nearest_in_box(Vec2 p, const Rect2& b) { return {clampf(p.x, b.left(), b.right()), clampf(p.y, b.top(), b.bottom())}; }

// The earliest contact of a moving test (a ray or a swept box) with one collider: every solid cell
// of a tile grid inside `bounds`, or every enabled shape of any other collider. `vs_box` and
// `vs_circle` give the time of impact against one box or circle.
struct Contact {
    geom::Toi toi;
    int cell_x = 0, cell_y = 0;
};
template <class VsBox, class VsCircle>
std::optional<Contact> earliest_contact(const CollisionObject2D& c, const Rect2& bounds, VsBox vs_box, VsCircle vs_circle) {
    std::optional<Contact> best;
    auto consider = [&](std::optional<geom::Toi> t, int cx, int cy) {
        // The strict comparison keeps the first of equal times. Tile cells come row by row from
        // the top, so if cells (2, 0) and (2, 1) are both met at 0.5, the hit names (2, 0).
        if (t && (!best || t->t < best->toi.t)) best = Contact{*t, cx, cy};
    };
    if (c.kind() == CollisionObject2D::Kind::TileGrid) {
        static_cast<const TileMapCollider&>(c).for_each_solid_cell(
            bounds, [&](int cx, int cy, const Rect2& cell) { consider(vs_box(cell), cx, cy); });
        return best;
    }
    for (int i = 0; i < c.shape_count(); ++i) {
        const CollisionShape& s = c.shape(i);
        if (!s.enabled) continue;
        if (s.kind == ShapeKind::Box)
            consider(vs_box(c.shape_box(i)), 0, 0);
        else
            consider(vs_circle(geom::Circle{c.shape_center(i), c.shape_radius(i)}), 0, 0);
    }
    return best;
}

}  // namespace

// Gives at most one hit for a collider, however many of its shapes or cells overlap: the one
// nearest to the origin. The normal stays zero, as an overlap has no direction of contact.
std::vector<QueryHit> PhysicsWorld::overlap_query(const QueryShape& q, const QueryParams& params) const {
    std::vector<QueryHit> hits;
    if (params.max_results <= 0) return hits;
    // The origin affects distances, reported points and order, but not what overlaps, so it may
    // lie well outside the query shape.
    Vec2 origin = params.has_origin ? params.origin : q.center;
    for_each_candidate(q.bounds, params.mask, kinds_of(params), [&](CollisionObject2D& c) {
        if (!accepts(c, params)) return;
        bool found = false;
        float best = 0.0f;
        Vec2 best_point;
        int bx = 0, by = 0;
        auto consider = [&](float d, Vec2 p, int cx, int cy) {
            if (found && d >= best) return;
            found = true;
            best = d;
            best_point = p;
            bx = cx;
            by = cy;
        };
        if (c.kind() == CollisionObject2D::Kind::TileGrid) {
            static_cast<const TileMapCollider&>(c).for_each_solid_cell(q.bounds, [&](int cx, int cy, const Rect2& cell) {
                // The bounds can be larger than the shape, as for a circle or a turned box, so
                // each cell is tested against the shape itself.
                if (q.hits_box(cell)) consider(geom::distance_to_box(origin, cell), nearest_in_box(origin, cell), cx, cy);
            });
        } else {
            for (int i = 0; i < c.shape_count(); ++i) {
                const CollisionShape& s = c.shape(i);
                if (!s.enabled) continue;
                if (s.kind == ShapeKind::Box) {
                    Rect2 b = c.shape_box(i);
                    if (q.hits_box(b)) consider(geom::distance_to_box(origin, b), nearest_in_box(origin, b), 0, 0);
                } else {
                    geom::Circle circle{c.shape_center(i), c.shape_radius(i)};
                    if (!q.hits_circle(circle)) continue;
                    Vec2 to = origin - circle.center;
                    float len = to.length();
                    // From outside, the point is on the rim towards the origin: a circle of radius
                    // 5 at (0, 0) seen from (10, 0) gives (5, 0). From inside it is the origin
                    // itself, which also avoids dividing by zero when the origin is the circle's
                    // center.
                    Vec2 p = len > circle.radius ? circle.center + to / len * circle.radius : origin;
                    consider(geom::distance_to_circle(origin, circle), p, 0, 0);
                }
            }
        }
        if (found) hits.push_back(make_hit(c, best_point, Vec2{}, best, bx, by));
    });
    sort_and_cap(hits, params.max_results);
    return hits;
}

std::vector<QueryHit> PhysicsWorld::intersect_point(Vec2 point, const QueryParams& params) const {
    QueryShape q;
    q.kind = QueryShape::Kind::Point;
    q.point = point;
    q.center = point;
    // Bounds without size still find candidates, because cell ranges include both ends and so
    // cover one cell.
    q.bounds = Rect2{point, Vec2{}};
    return overlap_query(q, params);
}

std::vector<QueryHit> PhysicsWorld::intersect_box(const Rect2& box, const QueryParams& params) const {
    QueryShape q;
    q.kind = QueryShape::Kind::Box;
    // A box given with a negative width or height is turned into the same area with positive sizes
    // before the edges are compared.
    q.box = box.abs();
    q.center = q.box.center();
    q.bounds = q.box;
    return overlap_query(q, params);
}

std::vector<QueryHit> PhysicsWorld::intersect_box(Vec2 center, Vec2 size, float angle, const QueryParams& params) const {
    // An unturned box takes the plain box test; the comparison is exact, so even a tiny angle goes
    // through the oriented one.
    if (angle == 0.0f) return intersect_box(Rect2{center - size.abs() * 0.5f, size.abs()}, params);
    QueryShape q;
    q.kind = QueryShape::Kind::Oriented;
    q.oriented = geom::OrientedBox{center, size.abs() * 0.5f, angle};
    q.center = center;
    q.bounds = geom::bounds_of(q.oriented);
    return overlap_query(q, params);
}

std::vector<QueryHit> PhysicsWorld::intersect_circle(Vec2 center, float radius, const QueryParams& params) const {
    QueryShape q;
    q.kind = QueryShape::Kind::Circle;
    q.circle = geom::Circle{center, std::fabs(radius)};
    q.center = center;
    q.bounds = geom::bounds_of(q.circle);
    return overlap_query(q, params);
}

bool PhysicsWorld::is_solid_point(Vec2 point, uint32_t mask) const {
    return !intersect_point(point, QueryParams::bodies_on(mask, 1)).empty();
}

// Times of impact are fractions of the way from start to end, and distances are those times the
// length: a hit at 0.25 on a ray of 300 px is 75 px away.
std::vector<QueryHit> PhysicsWorld::ray_query(Vec2 from, Vec2 to, const QueryParams& params, bool all) const {
    std::vector<QueryHit> hits;
    if (params.max_results <= 0) return hits;
    Vec2 delta = to - from;
    float length = delta.length();
    // This is the upright rectangle around the whole ray, so a long slanting ray looks at many
    // more cells than it crosses.
    Rect2 bounds = Rect2{from, Vec2{}}.expand_to(to);
    float nearest = 2.0f;  // for a single ray: colliders beyond the nearest hit so far are skipped
    for_each_candidate(bounds, params.mask, kinds_of(params), [&](CollisionObject2D& c) {
        if (!accepts(c, params)) return;
        std::optional<Contact> best = earliest_contact(
            c, bounds, [&](const Rect2& box) { return geom::ray_box(from, delta, box); },
            [&](const geom::Circle& circle) { return geom::ray_circle(from, delta, circle); });
        // A collider at exactly the nearest time is kept, so that the sort can settle the tie by
        // serial.
        if (!best || (!all && best->toi.t > nearest)) return;
        nearest = std::min(nearest, best->toi.t);
        const geom::Toi& t = best->toi;
        hits.push_back(make_hit(c, from + delta * t.t, t.normal, t.t * length, best->cell_x, best->cell_y));
    });
    // Even for a single ray the list may hold several hits, since farther colliders can come up
    // before the nearest one; the sort brings the nearest to the front.
    sort_and_cap(hits, all ? params.max_results : 1);
    return hits;
}

// Also empty when max_results is zero or less, whatever lies on the way.
std::optional<QueryHit> PhysicsWorld::cast_ray(Vec2 from, Vec2 to, const QueryParams& params) const {
    std::vector<QueryHit> hits = ray_query(from, to, params, false);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<QueryHit> PhysicsWorld::cast_ray_all(Vec2 from, Vec2 to, const QueryParams& params) const {
    return ray_query(from, to, params, true);
}

SweepResult PhysicsWorld::sweep_box(Vec2 center, Vec2 size, Vec2 motion, const QueryParams& params) const {
    SweepResult result;
    if (params.max_results <= 0) return result;
    size = size.abs();
    Rect2 start{center - size * 0.5f, size};
    // Covers the box at both ends of the motion and all it passes between them.
    Rect2 bounds = start.merge(Rect2{start.position + motion, size});
    float length = motion.length();
    for_each_candidate(bounds, params.mask, kinds_of(params), [&](CollisionObject2D& c) {
        if (!accepts(c, params)) return;
        std::optional<Contact> best = earliest_contact(
            c, bounds, [&](const Rect2& box) { return geom::sweep_box_box_query(start, motion, box); },
            [&](const geom::Circle& circle) { return geom::sweep_box_circle(start, motion, circle); });
        if (!best) return;
        // The contact point: the middle of the moving box's leading face at the time of contact.
        const geom::Toi& t = best->toi;
        Vec2 at = center + motion * t.t;
        // The normal points back at the moving box, so stepping half the size against it reaches
        // the leading face: a 20 by 40 box at (100, 50) with normal (-1, 0) gives (110, 50).
        Vec2 point = at - t.normal * size * 0.5f;
        result.hits.push_back(make_hit(c, point, t.normal, t.t * length, best->cell_x, best->cell_y));
    });
    sort_and_cap(result.hits, params.max_results);
    // The share of the motion up to the first contact: 30 px out of 120 gives 0.25. A motion of
    // zero length gives 0 instead of a division by zero, and without hits the default stays.
    if (!result.hits.empty()) result.safe_fraction = length > 0.0f ? result.hits.front().distance / length : 0.0f;
    return result;
}

}  // namespace kelvo
