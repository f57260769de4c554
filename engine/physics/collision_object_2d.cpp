/*
 * Gives nodes their collision shapes, caches where those lie in the world and keeps the physics
 * world informed. Entering the tree finds the world and adds the object; leaving takes it out. The
 * setters that move or reshape the object recompute the cached values and tell the world when the
 * bounds changed. shape_center, shape_box and shape_radius read only that cache, so it must be
 * fresh before they are used.
 */
#include "engine/physics/collision_object_2d.h"

#include <cassert>

#include "engine/physics/physics_world.h"

namespace kelvo {

CollisionObject2D::CollisionObject2D(Kind kind, std::string name) : Node2D(std::move(name)), kind_(kind) {
    // Signals rather than enter_tree / exit_tree overrides, so a game class overriding those never
    // has to remember to call up.
    tree_entered.connect(this, [this] { join_world(); });
    tree_exiting.connect(this, [this] { leave_world(); });
}

CollisionObject2D::~CollisionObject2D() {
    // Torn down without leaving the tree (its parent destroyed by an owner): unlist quietly, since
    // the derived parts of this object are already gone.
    if (PhysicsWorld* w = world_.get()) w->remove(*this);
}

void CollisionObject2D::join_world() {
    if (world_.get()) return;
    PhysicsWorld* w = PhysicsWorld::of(*this);
    if (!w) return;
    world_ = WeakRef<PhysicsWorld>(w);
    // The bounds must be right before the world adds the object. Notifying is off because there is
    // no entry to update yet.
    refresh_placement(false);
    w->add(*this);
}

void CollisionObject2D::leave_world() {
    PhysicsWorld* w = world_.get();
    if (!w) return;
    // Areas let go of the object before the world does; the destructor leaves this step out.
    w->forget_in_areas(*this);
    w->remove(*this);
}

// Changes only the flag, with no word to the world; is_collision_active reads it on each call.
void CollisionObject2D::set_collision_enabled(bool on) { enabled_ = on; }

void CollisionObject2D::set_collision_layer(uint32_t layer) {
    if (layer == layer_) return;
    layer_ = layer;
    if (PhysicsWorld* w = world_.get()) w->moved(*this);  // the grid files entries by layer
}

bool CollisionObject2D::is_collision_active() const { return enabled_ && slot_ >= 0 && world_.get() && !is_suspended_in_tree(); }

// Falls back to the collider itself when object_ yields nothing, so the result is never null.
Node* CollisionObject2D::object() const {
    Node* o = object_.get();
    return o ? o : const_cast<CollisionObject2D*>(this);
}

int CollisionObject2D::add_shape(CollisionShape shape) {
    shapes_.push_back(std::move(shape));
    bounds_changed();
    return static_cast<int>(shapes_.size()) - 1;
}

int CollisionObject2D::add_box(Vec2 size, Vec2 offset, std::string name) {
    CollisionShape s;
    s.kind = ShapeKind::Box;
    // Whatever signs are passed in, the box keeps its left edge at or before its right one, and
    // its top likewise.
    s.size = size.abs();
    s.offset = offset;
    s.name = std::move(name);
    return add_shape(std::move(s));
}

// The first match wins when names repeat.
int CollisionObject2D::find_shape(std::string_view name) const {
    for (size_t i = 0; i < shapes_.size(); ++i)
        if (shapes_[i].name == name) return static_cast<int>(i);
    return -1;
}

void CollisionObject2D::set_shape_size(int index, Vec2 size) {
    // Checked only in builds with assertions on, so callers must keep the index in range
    // themselves.
    assert(index >= 0 && index < shape_count());
    shapes_[static_cast<size_t>(index)].size = size.abs();
    bounds_changed();
}

void CollisionObject2D::set_shape_radius(int index, float radius) {
    assert(index >= 0 && index < shape_count());
    shapes_[static_cast<size_t>(index)].radius = std::fabs(radius);
    bounds_changed();
}

void CollisionObject2D::set_shape_offset(int index, Vec2 offset) {
    assert(index >= 0 && index < shape_count());
    shapes_[static_cast<size_t>(index)].offset = offset;
    bounds_changed();
}

void CollisionObject2D::set_shape_enabled(int index, bool on) {
    assert(index >= 0 && index < shape_count());
    shapes_[static_cast<size_t>(index)].enabled = on;
    // Bounds cover enabled shapes only, so switching one can grow or shrink them.
    bounds_changed();
}

// Later shapes move down by one: after removing index 1 of three, the old index 2 is 1, and
// indices held elsewhere must follow.
void CollisionObject2D::remove_shape(int index) {
    assert(index >= 0 && index < shape_count());
    shapes_.erase(shapes_.begin() + index);
    bounds_changed();
}

void CollisionObject2D::clear_shapes() {
    shapes_.clear();
    bounds_changed();
}

void CollisionObject2D::set_position(Vec2 p) {
    // Comes first, because the refresh reads the transform this sets.
    Node2D::set_position(p);
    refresh_placement(true);
}

void CollisionObject2D::set_global_position(Vec2 p) {
    Node2D::set_global_position(p);
    refresh_placement(true);
}

void CollisionObject2D::translate(Vec2 d) {
    Node2D::translate(d);
    refresh_placement(true);
}

void CollisionObject2D::set_scale(Vec2 s) {
    Node2D::set_scale(s);
    refresh_placement(true);
}

// For code that has changed the transform through Node2D directly, as CharacterBody2D::teleport
// does.
void CollisionObject2D::update_placement() { refresh_placement(true); }

void CollisionObject2D::refresh_placement(bool notify) {
    Transform2D g = global_transform();
    origin_ = g.origin;
    // Taking the lengths of the axes drops rotation and mirroring, so shapes stay upright and the
    // scale is never negative.
    scale_ = Vec2{g.x.length(), g.y.length()};
    Transform2D l = local_transform();
    // Global is parent times local, so multiplying by the inverse of local leaves the parent. It
    // is plain when it neither turns nor scales; a shift is allowed. A parent that misses the
    // exact comparison through rounding only costs the slower path in shift_placement.
    Transform2D parent = g * l.affine_inverse();
    plain_parent_ = parent.x == Vec2{1.0f, 0.0f} && parent.y == Vec2{0.0f, 1.0f};
    Rect2 b = compute_bounds();
    bool changed = !(b == bounds_);
    bounds_ = b;
    if (notify && changed)
        if (PhysicsWorld* w = world_.get()) w->moved(*this);
}

// Under a plain parent a step in the world equals a local step, so the cache can simply be
// shifted. Under a parent scaled by 2 a world step of 10 is a local step of 5, which
// set_global_position has to work out.
void CollisionObject2D::shift_placement(Vec2 delta) {
    if (delta == Vec2{}) return;
    if (plain_parent_) {
        Node2D::set_position(position() + delta);
        origin_ += delta;
        bounds_.position += delta;
        if (PhysicsWorld* w = world_.get()) w->moved(*this);
        return;
    }
    Node2D::set_global_position(origin_ + delta);
    refresh_placement(true);
}

void CollisionObject2D::bounds_changed() {
    Rect2 b = compute_bounds();
    // A small shape added inside a larger one changes nothing the world has to know.
    if (b == bounds_) return;
    bounds_ = b;
    if (PhysicsWorld* w = world_.get()) w->moved(*this);
}

Vec2 CollisionObject2D::shape_center(int index) const {
    const CollisionShape& s = shapes_[static_cast<size_t>(index)];
    return origin_ + s.offset * scale_;
}

// A circle gets the square around it, using the larger scale so it stays round: radius 5 at scale
// (1, 2) gives a side of 20.
Rect2 CollisionObject2D::shape_box(int index) const {
    const CollisionShape& s = shapes_[static_cast<size_t>(index)];
    Vec2 size =
        s.kind == ShapeKind::Box ? s.size * scale_ : Vec2{2.0f * s.radius, 2.0f * s.radius} * std::max(scale_.x, scale_.y);
    return Rect2{shape_center(index) - size * 0.5f, size};
}

float CollisionObject2D::shape_radius(int index) const {
    return shapes_[static_cast<size_t>(index)].radius * std::max(scale_.x, scale_.y);
}

Rect2 CollisionObject2D::compute_bounds() const {
    bool any = false;
    // Without enabled shapes the bounds are a point at the origin. any keeps that point out of the
    // merge; otherwise a shape with a far offset would have bounds stretching back to the origin.
    Rect2 out{origin_, Vec2{}};
    for (int i = 0; i < shape_count(); ++i) {
        if (!shapes_[static_cast<size_t>(i)].enabled) continue;
        Rect2 b = shape_box(i);
        out = any ? out.merge(b) : b;
        any = true;
    }
    return out;
}

}  // namespace kelvo
