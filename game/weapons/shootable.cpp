/*
 * Turns physics query hits into at most one take_hit per body, dropping areas and owners that are
 * not shootable.
 */
#include "game/weapons/shootable.h"

#include "engine/physics/collision_object_2d.h"

namespace kelvo {

Shootable* shootable_of(const QueryHit& hit) {
    if (!hit.collider || hit.collider->is_area()) return nullptr;
    Node* owner = hit.object ? hit.object : hit.collider;
    return dynamic_cast<Shootable*>(owner);
}

bool StruckSet::strike(Shootable& target, const HitInfo& hit) {
    // Recorded before take_hit runs, so a body stays struck even when that returns false.
    if (!struck_.insert(&target).second) return false;
    target.take_hit(hit);
    return true;
}

void strike_all(const std::vector<QueryHit>& hits, StruckSet& struck, const HitInfo& hit) {
    for (const QueryHit& h : hits)
        if (Shootable* s = shootable_of(h)) struck.strike(*s, hit);
}

}  // namespace kelvo
