#pragma once
// Shootable: what a body offers to be struck by the hero's weapons, and the one hit loop every
// weapon shares. A shootable body is a collision body (never an area) whose game object derives from
// this; each weapon keeps the bodies it has struck so one attack strikes a body at most once.

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/physics/physics_types.h"
#include "game/core/hit_info.h"

namespace kelvo {

class Node;

class Shootable {
public:
    virtual ~Shootable() = default;
    // True when the hit took effect; weapons ignore the answer.
    virtual bool take_hit(const HitInfo& hit) = 0;
    // Seeking weapons skip members of "targets" that are not alive or cannot be hurt now.
    virtual bool alive() const { return true; }
    virtual bool can_be_hurt() const { return true; }
};

// The shootable object behind a query hit, or null (areas never count).
Shootable* shootable_of(const QueryHit& hit);

// Bodies already struck by one attack, by object identity.
class StruckSet {
public:
    // Strikes `target` with `hit` unless it was struck before; true when it was struck now.
    bool strike(Shootable& target, const HitInfo& hit);
    bool contains(const Shootable* target) const { return struck_.count(target) > 0; }
    void clear() { struck_.clear(); }

private:
    std::unordered_set<const Shootable*> struck_;
};

// Strikes every new shootable body among `hits` with a copy of `hit`.
void strike_all(const std::vector<QueryHit>& hits, StruckSet& struck, const HitInfo& hit);

}  // namespace kelvo
