#pragma once
// WaterBody: what the painted look reads of a body of water in a room, so that the backdrop can
// clip the layers it draws behind the water to what lies above the surface. The room's water props
// implement it beside their area and join GROUP.

#include "engine/core/color.h"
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
    // The painting's ink, drawn under the light surface line so that water reads as water on a pale
    // painting as on a dark one; a body of water without a surface of its own ignores it.
    virtual void set_edge_ink(Color) {}
    // The painting's tint over what lies in the water; a body of water without a tint ignores it.
    virtual void set_body_tint(Color) {}
};

}  // namespace kelvo
