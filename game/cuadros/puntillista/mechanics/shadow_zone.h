#pragma once
// ShadowZone: the shade under a leafy canopy of the garden, from its row of leaves down to the
// ground below. Dot platforms inside one never gather.

#include "engine/scene/node2d.h"

namespace kelvo {

class ShadowZone : public Node2D {
public:
    static constexpr const char* GROUP = "shadow_zones";

    ShadowZone();

    // The zone in the room's pixels; the node stands at its top-left corner.
    Rect2 shade_rect{0.0f, 0.0f, 16.0f, 48.0f};

    bool covers_local(Vec2 room_point) const { return shade_rect.has_point(room_point); }

    void enter_tree() override { queue_redraw(); }
    void draw(Canvas& canvas) override;
};

}  // namespace kelvo
