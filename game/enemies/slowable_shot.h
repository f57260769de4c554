#pragma once
// SlowableShot: an enemy shot whose motion a slowing cloud can hold back. The cloud reads the
// motion, scales it for one step and gives the value it read back on its next step. A shot that
// moves by a velocity answers it; a wave that runs by a speed answers (speed, 0).

#include "engine/core/math.h"

namespace kelvo {

class SlowableShot {
public:
    virtual ~SlowableShot() = default;
    virtual Vec2 slowable_motion() const = 0;
    virtual void set_slowable_motion(Vec2 motion) = 0;
};

}  // namespace kelvo
