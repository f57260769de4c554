#pragma once
// What the hero reads of the areas its world poll finds: checkpoints (layer 16) and spike strips
// (layer 8). The props implement these beside their Area2D, so the hero needs no knowledge of
// their drawing or timing.

#include "engine/core/math.h"

namespace kelvo {

// A checkpoint the hero can touch. Its node's position is its centre.
class CheckpointContact {
public:
    virtual ~CheckpointContact() = default;
    // Whether the hero has touched it before in this room's life.
    virtual bool reached() const = 0;
    // The area's size; a respawned hero stands with its feet on the bottom edge.
    virtual Vec2 size() const = 0;
    // Called on every step of overlap, the first one included.
    virtual void mark_reached() = 0;
};

// Something that hurts on contact; the hero takes `damage()` from the node's x.
class HazardContact {
public:
    virtual ~HazardContact() = default;
    virtual int damage() const = 0;
};

}  // namespace kelvo
