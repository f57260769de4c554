#pragma once
// CollisionObject2D: the base of every body, area and tile grid. It holds the 32-bit collision layer
// and mask, the shapes, an on/off switch and the game object it speaks for, and joins the scene
// tree's PhysicsWorld while it is in a tree (it joins just after its own enter_tree and leaves just
// before its exit_tree). Changes to any of these take effect at once.
//
// Moving: set_position / set_global_position / translate here update the world immediately. The
// world also re-reads every collider's placement at the start of each fixed step, which catches a
// moved parent; after moving a parent in the middle of a step, call update_placement().

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/physics/physics_types.h"
#include "engine/scene/node2d.h"

namespace kelvo {

class PhysicsWorld;

class CollisionObject2D : public Node2D {
public:
    enum class Kind : uint8_t { Static, Character, Area, TileGrid };

    CollisionObject2D(Kind kind, std::string name);
    ~CollisionObject2D() override;

    Kind kind() const { return kind_; }
    // Static bodies, characters and tile grids are bodies; areas are not.
    bool is_body() const { return kind_ != Kind::Area; }
    bool is_area() const { return kind_ == Kind::Area; }

    // --- layers ---
    void set_collision_layer(uint32_t layer);
    uint32_t collision_layer() const { return layer_; }
    void set_collision_mask(uint32_t mask) { mask_ = mask; }
    uint32_t collision_mask() const { return mask_; }

    // Off: nothing collides with it, queries skip it, areas let it go.
    void set_collision_enabled(bool on);
    bool is_collision_enabled() const { return enabled_; }
    // In a world, switched on and not under a suspended node.
    bool is_collision_active() const;

    // --- shapes (boxes here; areas also take circles) ---
    // Adds a box of `size` centred on `offset`; returns its index.
    int add_box(Vec2 size, Vec2 offset = {}, std::string name = "Shape");
    int shape_count() const { return static_cast<int>(shapes_.size()); }
    const CollisionShape& shape(int index) const { return shapes_[static_cast<size_t>(index)]; }
    // The index of the shape with this name, or -1.
    int find_shape(std::string_view name) const;
    bool has_shape(std::string_view name) const { return find_shape(name) >= 0; }
    void set_shape_size(int index, Vec2 size);
    void set_shape_radius(int index, float radius);
    void set_shape_offset(int index, Vec2 offset);
    void set_shape_enabled(int index, bool on);
    void remove_shape(int index);
    void clear_shapes();

    // --- the game object ---
    // The node a query hands back as the owner of a hit (by default this collider itself), so a
    // body that is a helper child of a game object can lead hits to that object's handler.
    void set_object(Node* object) { object_ = WeakRef<Node>(object); }
    Node* object() const;

    // The order in which colliders first joined a world (for a room: the order its objects were
    // placed); the tie-break of every query.
    uint64_t serial() const { return serial_; }
    // The world this collider is in, or null outside a tree.
    PhysicsWorld* world() const { return world_.get(); }

    // --- placement ---
    void set_position(Vec2 p);
    void set_global_position(Vec2 p);
    void translate(Vec2 d);
    void set_scale(Vec2 s);
    // Re-reads the global placement now (after a parent moved in the middle of a step).
    void update_placement();
    // The global position as the world last saw it.
    Vec2 world_position() const { return origin_; }
    // Shape `index` in world space: its box, or for a circle its centre and radius.
    Rect2 shape_box(int index) const;
    Vec2 shape_center(int index) const;
    float shape_radius(int index) const;
    // The union of the enabled shapes in world space; empty (no area) with none.
    Rect2 world_bounds() const { return bounds_; }

protected:
    int add_shape(CollisionShape shape);
    // The bounds the world files this collider under (tile grids override: their cells).
    virtual Rect2 compute_bounds() const;
    // Tells the world the bounds changed.
    void bounds_changed();
    // Moves the node by `delta` in world space and refiles it, without re-reading the whole tree
    // (the kinematic body's fast path).
    void shift_placement(Vec2 delta);

private:
    friend class PhysicsWorld;
    void join_world();
    void leave_world();
    void refresh_placement(bool notify);

    Kind kind_;
    uint32_t layer_ = 1;
    uint32_t mask_ = 1;
    bool enabled_ = true;
    std::vector<CollisionShape> shapes_;
    WeakRef<Node> object_;
    WeakRef<PhysicsWorld> world_;
    int slot_ = -1;
    uint64_t serial_ = 0;
    Vec2 origin_;
    Vec2 scale_{1.0f, 1.0f};
    // Whether a world-space move is the same move in the parent's space (no parent rotation or scale).
    bool plain_parent_ = true;
    Rect2 bounds_;
};

}  // namespace kelvo
