#pragma once
// Area2D: an overlap zone of boxes and circles that takes part in no motion. While monitoring, it
// tracks the bodies and areas on its mask that overlap it and announces changes once per fixed
// step (after the nodes ran): exits first, then entries, each group in the order the colliders
// joined the world. A collider that leaves the tree (freed) while inside exits at once, while it is
// still whole; an area that leaves the tree forgets its overlaps without signals.

#include <vector>

#include "engine/core/signal.h"
#include "engine/physics/collision_object_2d.h"

namespace kelvo {

class Area2D : public CollisionObject2D {
public:
    explicit Area2D(std::string name = "Area2D");
    ~Area2D() override;

    // Adds a circle of `radius` centred on `offset`; returns its index.
    int add_circle(float radius, Vec2 offset = {}, std::string name = "Shape");

    // Switching monitoring off announces every current overlap as exited at once.
    void set_monitoring(bool on);
    bool is_monitoring() const { return monitoring_; }

    // What overlaps now (as last announced), in join order.
    std::vector<CollisionObject2D*> overlapping_bodies() const;
    std::vector<CollisionObject2D*> overlapping_areas() const;
    bool overlaps(const CollisionObject2D* other) const;

    Signal<CollisionObject2D*> body_entered;
    Signal<CollisionObject2D*> body_exited;
    Signal<CollisionObject2D*> area_entered;
    Signal<CollisionObject2D*> area_exited;

private:
    friend class PhysicsWorld;
    struct Overlap {
        CollisionObject2D* collider = nullptr;
        WeakRef<CollisionObject2D> ref;
        bool announced = false;
    };
    // Replaces `list` with `now` (sorted by join order) and emits the differences.
    void apply_overlaps(std::vector<Overlap>& list, const std::vector<CollisionObject2D*>& now,
                        Signal<CollisionObject2D*>& exited, Signal<CollisionObject2D*>& entered);
    // Drops `c` from the lists; emits exited if its entry had been announced.
    void forget(CollisionObject2D* c);
    void drop_all(bool announce);

    bool monitoring_ = true;
    std::vector<Overlap> bodies_;
    std::vector<Overlap> areas_;
};

}  // namespace kelvo
