#include "game/fx/decor/aureole.h"

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"

namespace kelvo {

Aureole::Aureole() : Node2D("Aureole") { set_z_index(draw_order::world::GLOW); }

void Aureole::process(double /*dt*/) {
    const Node2D* t = target.get();
    if (!t && ends_with_target) {
        queue_free();
        return;
    }
    const bool inside = t && room_rect.has_point(t->global_position());
    if (inside) set_global_position(t->global_position() + offset);
    if (inside != is_visible()) set_visible(inside);
}

void Aureole::draw(Canvas& canvas) {
    // Rings from the rim inward, each a little smaller and laid over the last: the glow builds up
    // toward the middle and has no edge of its own.
    for (int i = 0; i < rings; ++i) {
        const float r = radius * (1.0f - static_cast<float>(i) / static_cast<float>(rings));
        canvas.draw_circle(Vec2{}, r, color.with_alpha(ring_alpha), 28);
    }
}

}  // namespace kelvo
