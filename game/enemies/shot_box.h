#pragma once
// ShotBox: the box an enemy projectile offers to whatever stops it (a shield), in level
// coordinates. A projectile without one is taken as a 16 by 16 px box around its position.

#include "engine/core/math.h"

namespace kelvo {

class ShotBox {
public:
    virtual ~ShotBox() = default;
    virtual Rect2 rect() const = 0;
};

}  // namespace kelvo
