#pragma once
// FarolPuerta: the lantern hung beside the captain's door. It lights the stretch of backdrop in
// front of the door with a soft warm pool, so that the hero, the checkpoint and the door itself,
// drawn in the ship's dark ink, stand out where the fog is darkest; the pool fades to nothing at its
// rim, with no edge in the painting. It is scenery: it neither blocks nor hurts.

#include "engine/scene/node2d.h"

namespace kelvo {

class FarolPuerta : public Node2D {
public:
    // The pool's half width and half height, in px: the three cells before the door and the door.
    static constexpr Vec2 POOL{60.0f, 44.0f};

    FarolPuerta();

    void draw(Canvas& canvas) override;
};

}  // namespace kelvo
