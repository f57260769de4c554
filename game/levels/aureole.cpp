#include "game/levels/aureole.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"
#include "game/levels/level_room.h"
#include "game/levels/telegraphed.h"

namespace kelvo {

Aureole::Aureole() : Node2D("Aureole") { set_z_index(draw_order::world::GLOW); }

float Aureole::ring_alpha_for(float middle) {
    // Each ring lays its alpha over the ones under it: RINGS of them reach `middle` at the centre.
    return 1.0f - std::pow(1.0f - std::clamp(middle, 0.0f, 0.999f), 1.0f / static_cast<float>(RINGS));
}

void Aureole::process(double /*dt*/) {
    const Node2D* t = target.get();
    if (!t && ends_with_target) {
        queue_free();
        return;
    }
    const bool inside = t && room_rect.has_point(t->global_position());
    if (inside) set_global_position(t->global_position() + offset);
    bool shown = inside;
    const float reach = radius + GIVE_WAY_REACH;
    for (const WeakRef<Node>& w : gives_way_to) {
        if (!shown) break;
        const auto* warner = dynamic_cast<const Telegraphed*>(w.get());
        const auto* at = dynamic_cast<const Node2D*>(w.get());
        if (warner && at && warner->is_warning() && at->global_position().distance_to(global_position()) < reach) shown = false;
    }
    if (shown != is_visible()) set_visible(shown);
}

void Aureole::draw(Canvas& canvas) {
    // Rings from the rim inward, each a little smaller and laid over the last: the glow builds up
    // toward the middle and has no edge of its own.
    for (int i = 0; i < rings; ++i) {
        const float r = radius * (1.0f - static_cast<float>(i) / static_cast<float>(rings));
        canvas.draw_circle(Vec2{}, r, color.with_alpha(ring_alpha), 28);
    }
}

Aureole* light_behind(LevelRoom& room, Node* target) {
    auto* at = dynamic_cast<Node2D*>(target);
    if (!at) return nullptr;
    auto glow = std::make_unique<Aureole>();
    glow->target = WeakRef<Node2D>(at);
    glow->room_rect = room.world_rect();
    glow->set_visible(false);
    Aureole* made = glow.get();
    room.add_child(std::move(glow));
    return made;
}

}  // namespace kelvo
