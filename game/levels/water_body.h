#pragma once
// WaterBody: what the painted look reads of a body of water in a room, so that the backdrop can
// clip the layers it draws behind the water to what lies above the surface. The room's water props
// implement it beside their area and join GROUP.

#include "engine/core/math.h"

namespace kelvo {

class WaterBody {
public:
    static constexpr const char* GROUP = "water";
    virtual ~WaterBody() = default;
    // The basin in world coordinates.
    virtual Rect2 water_box() const = 0;
    // The world y of the surface now.
    virtual float water_surface() const = 0;
};

}  // namespace kelvo
