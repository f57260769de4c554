#pragma once
// PigmentWeapon: the two fields the hero hands every pigment weapon node it makes, before the node
// enters the level. A weapon node that does not derive from this simply does not receive them.

#include "engine/core/object.h"
#include "engine/scene/node.h"

namespace kelvo {

class PigmentWeapon {
public:
    virtual ~PigmentWeapon() = default;
    // Who fired; weapons may call the hero's public operations through it.
    WeakRef<Node> shooter;
    // 1 right, -1 left.
    int facing = 1;
};

}  // namespace kelvo
