/*
 * Keeps an area's lists of overlapping bodies and areas and turns changes in them into entered and
 * exited signals. apply_overlaps compares the current colliders with a stored list and emits the
 * difference; forget takes out a single collider, and drop_all empties both lists. An entry counts
 * for the queries only once its entered signal is due, so queries and signals agree. Handlers may
 * change or free objects, so the lists are updated before anything is emitted.
 */
#include "engine/physics/area_2d.h"

#include <algorithm>

#include "engine/physics/physics_world.h"

namespace kelvo {

Area2D::Area2D(std::string name) : CollisionObject2D(Kind::Area, std::move(name)) {}

// The world reads the overlap lists while unlisting an area, so it must happen while they exist.
Area2D::~Area2D() {
    if (PhysicsWorld* w = world()) w->remove(*this);
}

int Area2D::add_circle(float radius, Vec2 offset, std::string name) {
    CollisionShape s;
    s.kind = ShapeKind::Circle;
    s.radius = std::fabs(radius);
    s.offset = offset;
    s.name = std::move(name);
    return add_shape(std::move(s));
}

void Area2D::set_monitoring(bool on) {
    // Setting the same value again emits nothing. Switching off announces an exit for what was
    // inside; switching on only sets the flag.
    if (monitoring_ == on) return;
    monitoring_ = on;
    if (!on) drop_all(true);
}

namespace {
// The pointers returned are raw, so they hold only as long as the colliders live.
std::vector<CollisionObject2D*> announced(const auto& list) {
    std::vector<CollisionObject2D*> out;
    for (const auto& o : list)
        if (o.announced && o.ref) out.push_back(o.collider);
    return out;
}
}  // namespace

std::vector<CollisionObject2D*> Area2D::overlapping_bodies() const { return announced(bodies_); }
std::vector<CollisionObject2D*> Area2D::overlapping_areas() const { return announced(areas_); }

// Comparing addresses is not enough: the ref test rejects an entry whose collider was freed and
// whose address may since belong to another object.
bool Area2D::overlaps(const CollisionObject2D* other) const {
    for (const auto* list : {&bodies_, &areas_})
        for (const auto& o : *list)
            if (o.collider == other && o.announced && o.ref) return true;
    return false;
}

void Area2D::apply_overlaps(std::vector<Overlap>& list, const std::vector<CollisionObject2D*>& now,
                            Signal<CollisionObject2D*>& exited, Signal<CollisionObject2D*>& entered) {
    // With A and B stored and B and C in now, next becomes {B, C}, exits {A} and enters {C}. B is
    // copied whole and so keeps its announced flag.
    std::vector<WeakRef<CollisionObject2D>> exits;
    std::vector<CollisionObject2D*> enters;
    std::vector<Overlap> next;
    next.reserve(now.size());
    for (CollisionObject2D* c : now) {
        auto it = std::find_if(list.begin(), list.end(), [&](const Overlap& o) { return o.collider == c; });
        if (it != list.end()) {
            next.push_back(*it);
        } else {
            next.push_back(Overlap{c, WeakRef<CollisionObject2D>(c), false});
            enters.push_back(c);
        }
    }
    for (const Overlap& o : list) {
        bool still = std::find(now.begin(), now.end(), o.collider) != now.end();
        // An entry that goes before its entered signal went out leaves silently, so no exited
        // arrives without an entered.
        if (!still && o.announced) exits.push_back(o.ref);
    }
    if (exits.empty() && enters.empty()) {
        list = std::move(next);
        return;
    }
    list = std::move(next);
    // Handlers may free this area, the colliders, or anything else: check before every call.
    WeakRef<Area2D> self(this);
    for (auto& ref : exits) {
        if (!self) return;
        if (CollisionObject2D* c = ref.get()) exited.emit(c);
    }
    for (CollisionObject2D* c : enters) {
        if (!self) return;
        // Looked up again each time, because an earlier handler may have changed the list, for
        // example through set_monitoring(false).
        auto it = std::find_if(list.begin(), list.end(), [&](const Overlap& o) { return o.collider == c; });
        if (it == list.end() || it->announced || !it->ref) continue;  // gone again before its turn
        // Set before the emit, so a handler calling overlaps() already sees the collider, and a
        // forget() from inside it still sends the matching exit.
        it->announced = true;
        entered.emit(c);
    }
}

void Area2D::forget(CollisionObject2D* c) {
    for (auto [list, sig] : {std::pair{&bodies_, &body_exited}, std::pair{&areas_, &area_exited}}) {
        auto it = std::find_if(list->begin(), list->end(), [&](const Overlap& o) { return o.collider == c; });
        if (it == list->end()) continue;
        bool was_announced = it->announced;
        list->erase(it);
        if (was_announced) {
            sig->emit(c);
            // The handler may have freed this area, so the lists must not be touched after the
            // emit.
            return;
        }
    }
}

void Area2D::drop_all(bool announce) {
    // Swapped into locals, so handlers find the lists already empty and can refill them without
    // disturbing the loops.
    std::vector<Overlap> bodies, areas;
    bodies.swap(bodies_);
    areas.swap(areas_);
    if (!announce) return;
    WeakRef<Area2D> self(this);
    for (auto& o : bodies)
        if (self && o.announced && o.ref) body_exited.emit(o.collider);
    for (auto& o : areas)
        if (self && o.announced && o.ref) area_exited.emit(o.collider);
}

}  // namespace kelvo
