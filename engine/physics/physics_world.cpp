/*
 * Keeps the set of colliders that take part in physics: a table of slots, a grid that lists
 * colliders by slot number, and weak references to the areas. A collider's own slot number, its
 * table entry and its grid filing change together in add, moved and remove, and detach_all takes
 * the whole set apart. Two signals of the scene tree drive the regular work, one refreshing
 * placements and the other resolving area overlaps. The remaining functions serve movement and
 * queries: they filter colliders, flatten nearby bodies into boxes, and order and cut the hits.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/physics/area_2d.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/physics/static_body_2d.h"
#include "engine/physics/tile_map_collider.h"
#include "engine/scene/scene_tree.h"

namespace kelvo {

PhysicsWorld::PhysicsWorld() : Node(std::string(SERVICE_NAME)) {}

PhysicsWorld::~PhysicsWorld() { detach_all(); }

PhysicsWorld* PhysicsWorld::of(SceneTree& tree) {
    if (auto* w = tree.service_as<PhysicsWorld>(SERVICE_NAME)) return w;
    return tree.add_service(std::make_unique<PhysicsWorld>());
}

// Null for a node outside a tree, so callers have to check; inside a tree the world is created on
// first use.
PhysicsWorld* PhysicsWorld::of(const Node& node) {
    SceneTree* tree = node.tree();
    return tree ? of(*tree) : nullptr;
}

void PhysicsWorld::enter_tree() {
    SceneTree* t = tree();
    t->physics_frame.connect(this, [this] { sync_placements(); });
    t->physics_stepped.connect(this, [this](double) { resolve_areas(); });
}

void PhysicsWorld::exit_tree() { detach_all(); }

// Colliders can outlive the world, so each live one loses its slot and its link back before the
// table goes. Both exit_tree and the destructor come here; a second run finds the table empty and
// changes nothing.
void PhysicsWorld::detach_all() {
    for (Entry& e : entries_) {
        if (!e.collider) continue;
        e.collider->slot_ = -1;
        e.collider->world_.reset();
        e.collider = nullptr;
    }
    entries_.clear();
    free_slots_.clear();
    areas_.clear();
    grid_ = SpatialGrid{};
    live_count_ = 0;
}

void PhysicsWorld::add(CollisionObject2D& c) {
    uint32_t slot;
    // The slot freed last is taken first, and the table grows only when none is free: with three
    // entries and slot 1 free, the next collider gets 1, not 3.
    if (!free_slots_.empty()) {
        slot = free_slots_.back();
        free_slots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[slot];
    e.collider = &c;
    // next_stamp never returns 0, so a reused slot does not start out marked as visited.
    e.stamp = 0;
    c.slot_ = static_cast<int>(slot);
    // A collider keeps its place in the order when it leaves and comes back (a room reactivated).
    if (c.serial_ == 0) c.serial_ = next_serial_++;
    grid_.insert(item_of(c, slot), c.bounds_, e.filing);
    ++live_count_;
    if (c.is_area()) {
        areas_.emplace_back(static_cast<Area2D*>(&c));
        // A returning area may carry an older serial than those before it, so the list has to be
        // sorted again before the next resolve.
        areas_sorted_ = false;
    }
}

void PhysicsWorld::remove(CollisionObject2D& c) {
    if (c.slot_ < 0) {
        c.world_.reset();
        return;
    }
    uint32_t slot = static_cast<uint32_t>(c.slot_);
    Entry& e = entries_[slot];
    // This has to happen before the slot is reused, or the old cells would report the slot's next
    // collider.
    grid_.remove(slot, e.filing);
    e.collider = nullptr;
    free_slots_.push_back(slot);
    --live_count_;
    if (c.is_area()) {
        auto* area = static_cast<Area2D*>(&c);
        area->drop_all(false);
        std::erase_if(areas_, [&](const WeakRef<Area2D>& a) { return !a || a.get() == area; });
    }
    // The other areas' lists keep no raw pointer past this point.
    auto is_c = [&](const Area2D::Overlap& o) { return o.collider == &c; };
    for (auto& ref : areas_) {
        if (Area2D* a = ref.get()) {
            std::erase_if(a->bodies_, is_c);
            std::erase_if(a->areas_, is_c);
        }
    }
    c.slot_ = -1;
    c.world_.reset();
}

// The layer is read again along with the bounds, so a layer change reaches the grid this way too.
void PhysicsWorld::moved(CollisionObject2D& c) {
    if (c.slot_ < 0) return;
    uint32_t slot = static_cast<uint32_t>(c.slot_);
    grid_.update(item_of(c, slot), c.bounds_, entries_[slot].filing);
}

SpatialGrid::Item PhysicsWorld::item_of(const CollisionObject2D& c, uint32_t slot) const {
    return SpatialGrid::Item{slot, c.collision_layer(), c.is_area() ? SpatialGrid::KIND_AREA : SpatialGrid::KIND_BODY};
}

// Const queries call this, so the counter and the marks in the entries are mutable.
uint32_t PhysicsWorld::next_stamp() const {
    if (++stamp_ == 0) {
        // Wrapped after four billion visits: old marks could be mistaken for new ones.
        for (const Entry& e : entries_) e.stamp = 0;
        stamp_ = 1;
    }
    return stamp_;
}

void PhysicsWorld::sync_placements() {
    for (Entry& e : entries_)
        if (e.collider) e.collider->refresh_placement(true);
}

void PhysicsWorld::forget_in_areas(CollisionObject2D& c) {
    if (c.is_area()) static_cast<Area2D&>(c).drop_all(false);
    // The loop runs over a copy, so it stays valid if the list of areas changes on the way.
    std::vector<WeakRef<Area2D>> snapshot = areas_;
    for (auto& ref : snapshot)
        if (Area2D* a = ref.get(); a && a != &c) a->forget(&c);
}

bool PhysicsWorld::accepts(const CollisionObject2D& c, const QueryParams& params) const {
    if (c.is_area() ? !params.areas : !params.bodies) return false;
    if (!(c.collision_layer() & params.mask)) return false;
    if (!c.is_collision_active()) return false;
    for (const CollisionObject2D* x : params.exclude)
        if (x == &c) return false;
    return true;
}

void PhysicsWorld::gather_solids(const Rect2& region, uint32_t mask, const CollisionObject2D* self,
                                 std::vector<SolidBox>& out) const {
    out.clear();
    // The wider region also picks up boxes that only touch it or stop just short of it.
    Rect2 reach = region.grow(2.0f * geom::CONTACT_EPS);
    for_each_candidate(reach, mask, SpatialGrid::KIND_BODY, [&](CollisionObject2D& c) {
        if (&c == self || c.is_area() || !(c.collision_layer() & mask) || !c.is_collision_active()) return;
        if (c.kind() == CollisionObject2D::Kind::TileGrid) {
            const auto& grid = static_cast<const TileMapCollider&>(c);
            grid.for_each_solid_cell(reach, [&](int cx, int cy, const Rect2& cell) {
                // A side is open when the neighbouring cell is empty. Cells outside the grid read
                // as empty, so the sides on its border are open.
                uint8_t open = (grid.is_cell_solid(cx - 1, cy) ? 0 : SolidBox::OPEN_LEFT) |
                               (grid.is_cell_solid(cx + 1, cy) ? 0 : SolidBox::OPEN_RIGHT) |
                               (grid.is_cell_solid(cx, cy - 1) ? 0 : SolidBox::OPEN_TOP) |
                               (grid.is_cell_solid(cx, cy + 1) ? 0 : SolidBox::OPEN_BOTTOM);
                out.push_back(SolidBox{cell, &c, false, 0.0f, cx, cy, open});
            });
            return;
        }
        bool one_way = false;
        float margin = 0.0f;
        if (c.kind() == CollisionObject2D::Kind::Static) {
            const auto& sb = static_cast<const StaticBody2D&>(c);
            one_way = sb.is_one_way();
            margin = sb.one_way_margin();
        }
        for (int i = 0; i < c.shape_count(); ++i) {
            const CollisionShape& s = c.shape(i);
            // Circles of a body are passed over here: only its boxes become solids.
            if (!s.enabled || s.kind != ShapeKind::Box) continue;
            Rect2 b = c.shape_box(i);
            if (!b.has_area() || !b.grow(geom::CONTACT_EPS).intersects(reach)) continue;
            out.push_back(SolidBox{b, &c, one_way, margin, 0, 0, SolidBox::OPEN_ALL});
        }
    });
}

void PhysicsWorld::sort_and_cap(std::vector<QueryHit>& hits, int max_results) {
    // Equal distances fall back to the serial, so the order of hits does not depend on the order
    // of the grid's cells.
    std::sort(hits.begin(), hits.end(), [](const QueryHit& a, const QueryHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->serial() < b.collider->serial();
    });
    // Without this a cap of -1 would turn into a huge unsigned number and cut nothing.
    if (max_results < 0) max_results = 0;
    if (hits.size() > static_cast<size_t>(max_results)) hits.resize(static_cast<size_t>(max_results));
}

}  // namespace kelvo
