// Area overlaps of PhysicsWorld: which colliders each monitoring area touches after a fixed step.
#include <algorithm>

#include "engine/physics/area_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/tile_map_collider.h"

namespace kelvo {

namespace {

bool shape_touches_box(const CollisionObject2D& c, int i, const Rect2& box) {
    if (c.shape(i).kind == ShapeKind::Box) return geom::boxes_overlap(c.shape_box(i), box);
    return geom::box_circle_overlap(box, geom::Circle{c.shape_center(i), c.shape_radius(i)});
}

// Four pairings come down to three tests: a box on the second side goes to shape_touches_box, then
// a box on the first side is tested against the second's circle, and two circles are left.
bool shapes_touch(const CollisionObject2D& a, int i, const CollisionObject2D& b, int j) {
    bool a_box = a.shape(i).kind == ShapeKind::Box;
    bool b_box = b.shape(j).kind == ShapeKind::Box;
    if (b_box) return shape_touches_box(a, i, b.shape_box(j));
    geom::Circle bc{b.shape_center(j), b.shape_radius(j)};
    if (a_box) return geom::box_circle_overlap(a.shape_box(i), bc);
    return geom::circles_overlap(geom::Circle{a.shape_center(i), a.shape_radius(i)}, bc);
}

// Whether the area's shapes overlap the other collider's shapes or solid cells.
bool area_touches(const Area2D& area, const CollisionObject2D& other) {
    for (int i = 0; i < area.shape_count(); ++i) {
        if (!area.shape(i).enabled) continue;
        // A tile grid is tested by its cells. The shape's box picks the cells, but the shape
        // itself decides: a circle of radius 8 at the origin has a box reaching (8, 8), yet a cell
        // starting at (7, 7) is about 9.9 away and is not touched.
        if (other.kind() == CollisionObject2D::Kind::TileGrid) {
            bool hit = false;
            static_cast<const TileMapCollider&>(other).for_each_solid_cell(area.shape_box(i), [&](int, int, const Rect2& cell) {
                if (!hit && shape_touches_box(area, i, cell)) hit = true;
            });
            if (hit) return true;
            continue;
        }
        for (int j = 0; j < other.shape_count(); ++j)
            if (other.shape(j).enabled && shapes_touch(area, i, other, j)) return true;
    }
    return false;
}

}  // namespace

void PhysicsWorld::resolve_areas() {
    // Dead references have to go first, because the sort below reads the serial through each one.
    std::erase_if(areas_, [](const WeakRef<Area2D>& a) { return !a; });
    if (!areas_sorted_) {
        std::sort(areas_.begin(), areas_.end(),
                  [](const WeakRef<Area2D>& a, const WeakRef<Area2D>& b) { return a->serial() < b->serial(); });
        areas_sorted_ = true;
    }
    // Handlers run during the loop and may add, remove or free areas, so it walks a copy and skips
    // those that are gone or have left this world.
    std::vector<WeakRef<Area2D>> snapshot = areas_;
    for (auto& ref : snapshot)
        if (Area2D* a = ref.get(); a && a->world() == this) resolve_area(*a);
}

void PhysicsWorld::resolve_area(Area2D& area) {
    if (!area.is_monitoring()) return;
    std::vector<CollisionObject2D*> bodies, areas;
    // An inactive area still goes on with empty lists, so apply_overlaps is told that it touches
    // nothing now.
    if (area.is_collision_active()) {
        uint32_t mask = area.collision_mask();
        for_each_candidate(area.world_bounds(), mask, SpatialGrid::KIND_BODY | SpatialGrid::KIND_AREA, [&](CollisionObject2D& c) {
            if (&c == &area || !(c.collision_layer() & mask) || !c.is_collision_active()) return;
            if (area_touches(area, c)) (c.is_area() ? areas : bodies).push_back(&c);
        });
        // Candidates arrive in grid order, which shifts as colliders are refiled; sorting by
        // serial gives a repeatable order.
        auto by_serial = [](const CollisionObject2D* a, const CollisionObject2D* b) { return a->serial() < b->serial(); };
        std::sort(bodies.begin(), bodies.end(), by_serial);
        std::sort(areas.begin(), areas.end(), by_serial);
    }
    // Taken before any handler runs, since a handler may free this very area; the check after the
    // first apply_overlaps then stops before its members are used again.
    WeakRef<Area2D> self(&area);
    std::vector<WeakRef<CollisionObject2D>> area_refs(areas.begin(), areas.end());
    area.apply_overlaps(area.bodies_, bodies, area.body_exited, area.body_entered);
    if (!self) return;
    // A body handler above may have freed some of these areas; keep only the live ones.
    std::vector<CollisionObject2D*> live_areas;
    for (auto& ref : area_refs)
        if (CollisionObject2D* c = ref.get(); c && c->world() == this) live_areas.push_back(c);
    area.apply_overlaps(area.areas_, live_areas, area.area_exited, area.area_entered);
}

}  // namespace kelvo
