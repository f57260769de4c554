#pragma once
// The small value types of the physics module: collision layers, shapes, query settings and results.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace kelvo {

class CollisionObject2D;
class Node;

// Collision layers are 32 bits; what each bit means is the game's business. A body collides with
// what its mask names; a query names the layers it looks at.
inline constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;

enum class ShapeKind : uint8_t { Box, Circle };

// One shape of a collision object, in the object's own space: a box of `size` or a circle of
// `radius`, centred on `offset`. The world is axis-aligned: a node's rotation never turns a shape.
struct CollisionShape {
    ShapeKind kind = ShapeKind::Box;
    Vec2 size;
    float radius = 0.0f;
    Vec2 offset;
    bool enabled = true;
    std::string name;
};

// What a query looks at, and how many answers it keeps.
struct QueryParams {
    uint32_t mask = ALL_LAYERS;
    bool bodies = true;
    bool areas = false;
    // Colliders that never appear in the results (the shooter, the caller itself).
    std::vector<const CollisionObject2D*> exclude;
    // The nearest results are kept when there are more; 0 keeps none.
    int max_results = 32;
    // Distances are measured from here; by default the centre of the query shape (or the ray start).
    bool has_origin = false;
    Vec2 origin;

    static QueryParams bodies_on(uint32_t mask, int max_results = 32) {
        QueryParams p;
        p.mask = mask;
        p.max_results = max_results;
        return p;
    }
    static QueryParams areas_on(uint32_t mask, int max_results = 32) {
        QueryParams p;
        p.mask = mask;
        p.bodies = false;
        p.areas = true;
        p.max_results = max_results;
        return p;
    }
    QueryParams& excluding(const CollisionObject2D* c) {
        exclude.push_back(c);
        return *this;
    }
    QueryParams& from(Vec2 o) {
        has_origin = true;
        origin = o;
        return *this;
    }
};

// One answer of a query. Results come sorted by distance, then by the order in which the colliders
// first joined the world, so a capped query always keeps the same ones.
struct QueryHit {
    CollisionObject2D* collider = nullptr;
    // The game object behind the collider (the collider itself unless it names another owner).
    Node* object = nullptr;
    // Nearest point (overlaps) or first contact point (rays, sweeps), and the surface normal there
    // (zero for overlaps).
    Vec2 point;
    Vec2 normal;
    float distance = 0.0f;
    // For a tile grid: the cell that was hit. Meaningless for other colliders.
    int cell_x = 0;
    int cell_y = 0;
};

// A box swept along a path: every collider met, each once, in the order they are met.
struct SweepResult {
    std::vector<QueryHit> hits;
    bool hit() const { return !hits.empty(); }
    const QueryHit& first() const { return hits.front(); }
    // How far along the motion (0..1) the box travels before the first contact; 1 with no hit.
    float safe_fraction = 1.0f;
};

// One contact of a kinematic move.
struct KinematicCollision {
    CollisionObject2D* collider = nullptr;
    Node* object = nullptr;
    Vec2 normal;
    Vec2 position;  // the body's position when the contact happened
    int cell_x = 0;
    int cell_y = 0;
};

// The outcome of a trial move (test_move): where the body would stop and what would stop it.
struct MotionResult {
    bool collided = false;
    Vec2 travel;     // the part of the motion that is free
    Vec2 remainder;  // the part that is blocked
    Vec2 normal;
    CollisionObject2D* collider = nullptr;
};

}  // namespace kelvo
