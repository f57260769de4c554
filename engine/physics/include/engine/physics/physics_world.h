#pragma once
// PhysicsWorld: every collider of one scene tree, filed in a uniform grid, and the queries the game
// asks of them. It is a service node of the tree ("PhysicsWorld"), made on first use: a collider
// joins it on entering the tree, and game code reaches it with PhysicsWorld::of(node).
//
// Each fixed step the world re-reads collider placements before the nodes run (physics_frame) and
// resolves area overlaps after they ran (physics_stepped), emitting entered / exited signals.
// Query results come sorted by distance, then by the order in which colliders joined the world.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/physics/geometry.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/spatial_grid.h"
#include "engine/scene/node.h"

namespace kelvo {

class Area2D;
class CollisionObject2D;
class SceneTree;

class PhysicsWorld : public Node {
public:
    static constexpr std::string_view SERVICE_NAME = "PhysicsWorld";

    PhysicsWorld();
    ~PhysicsWorld() override;

    // The tree's world, added as a service the first time it is asked for.
    static PhysicsWorld* of(SceneTree& tree);
    // The world of the tree `node` is in; null when the node is outside any tree.
    static PhysicsWorld* of(const Node& node);

    // --- queries (bodies and areas as `params` choose; disabled and suspended colliders never count) ---
    // Colliders containing the point (a point on a box's left or top edge is inside, as with cells).
    std::vector<QueryHit> intersect_point(Vec2 point, const QueryParams& params = {}) const;
    // Colliders overlapping an upright box; boxes that only share an edge do not overlap.
    std::vector<QueryHit> intersect_box(const Rect2& box, const QueryParams& params = {}) const;
    // Colliders overlapping a box of `size` centred on `center`, turned by `angle` radians.
    std::vector<QueryHit> intersect_box(Vec2 center, Vec2 size, float angle, const QueryParams& params = {}) const;
    std::vector<QueryHit> intersect_circle(Vec2 center, float radius, const QueryParams& params = {}) const;
    // The first collider the segment from -> to meets; a ray that starts inside a shape hits it at 0.
    std::optional<QueryHit> cast_ray(Vec2 from, Vec2 to, const QueryParams& params = {}) const;
    // Every collider the segment meets, each once at its first contact, nearest first.
    std::vector<QueryHit> cast_ray_all(Vec2 from, Vec2 to, const QueryParams& params = {}) const;
    // An upright box of `size` centred on `center` moved by `motion`: every collider it meets, each
    // once, in the order they are met (those it overlaps at the start first, at distance 0).
    SweepResult sweep_box(Vec2 center, Vec2 size, Vec2 motion, const QueryParams& params = {}) const;
    // Whether any body on `mask` contains the point.
    bool is_solid_point(Vec2 point, uint32_t mask) const;

    // --- stepping (the tree's signals call these; tests may call them directly) ---
    // Re-reads every collider's global placement.
    void sync_placements();
    // Brings each monitoring area's overlaps up to date and emits its signals: for each area in
    // join order, first the exits, then the entries, each in the order the colliders joined the world.
    void resolve_areas();

    int collider_count() const { return live_count_; }

    // One solid box for motion: a body's box shape or one tile cell.
    struct SolidBox {
        // Faces a body may be pushed out through; a tile's face against a solid neighbour is closed,
        // so a body sunk into a row of tiles comes out of the row, not into a gap between cells.
        enum : uint8_t { OPEN_LEFT = 1, OPEN_RIGHT = 2, OPEN_TOP = 4, OPEN_BOTTOM = 8, OPEN_ALL = 15 };
        Rect2 box;
        CollisionObject2D* collider = nullptr;
        bool one_way = false;
        float one_way_margin = 0.0f;
        int cell_x = 0;
        int cell_y = 0;
        uint8_t open_faces = OPEN_ALL;
    };
    // Every solid box of a body on `mask` that overlaps or touches `region`, except those of `self`.
    void gather_solids(const Rect2& region, uint32_t mask, const CollisionObject2D* self, std::vector<SolidBox>& out) const;

protected:
    void enter_tree() override;
    void exit_tree() override;

private:
    friend class CollisionObject2D;
    friend class Area2D;

    struct Entry {
        CollisionObject2D* collider = nullptr;
        SpatialGrid::Filing filing;
        mutable uint32_t stamp = 0;
    };
    struct QueryShape;

    void add(CollisionObject2D& c);
    void remove(CollisionObject2D& c);
    void moved(CollisionObject2D& c);
    SpatialGrid::Item item_of(const CollisionObject2D& c, uint32_t slot) const;
    uint32_t next_stamp() const;
    void detach_all();
    // Drops `c` from every area's overlaps, emitting exited where an entry had been announced.
    void forget_in_areas(CollisionObject2D& c);
    void resolve_area(Area2D& area);

    bool accepts(const CollisionObject2D& c, const QueryParams& params) const;
    // Calls fn once for every collider of a kind in `kinds` on a layer in `mask` filed near
    // `region` (a superset of those overlapping it).
    template <class F>
    void for_each_candidate(const Rect2& region, uint32_t mask, uint32_t kinds, F&& fn) const {
        uint32_t stamp = next_stamp();
        grid_.visit(region, mask, kinds, [&](uint32_t slot) {
            const Entry& e = entries_[slot];
            if (!e.collider || e.stamp == stamp) return;
            e.stamp = stamp;
            fn(*e.collider);
        });
    }
    std::vector<QueryHit> overlap_query(const QueryShape& shape, const QueryParams& params) const;
    std::vector<QueryHit> ray_query(Vec2 from, Vec2 to, const QueryParams& params, bool all) const;
    static void sort_and_cap(std::vector<QueryHit>& hits, int max_results);

    std::vector<Entry> entries_;
    std::vector<uint32_t> free_slots_;
    std::vector<WeakRef<Area2D>> areas_;
    bool areas_sorted_ = true;
    SpatialGrid grid_;
    mutable uint32_t stamp_ = 0;
    uint64_t next_serial_ = 1;
    int live_count_ = 0;
};

}  // namespace kelvo
