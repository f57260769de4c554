#include "game/cuadros/dorada/mechanics/hero_aureole.h"

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"

namespace kelvo {

HeroAureole::HeroAureole() : Node2D("HeroAureole") { set_z_index(draw_order::world::GLOW); }

void HeroAureole::process(double /*dt*/) {
    const LevelHero* h = hero.get();
    const bool inside = h && room_rect.has_point(h->global_position());
    if (inside) set_global_position(h->global_position() + OFFSET);
    if (inside != is_visible()) set_visible(inside);
}

void HeroAureole::draw(Canvas& canvas) {
    // Rings from the rim inward, each a little smaller and laid over the last: the glow builds up
    // toward the middle and has no edge of its own.
    for (int i = 0; i < RINGS; ++i) {
        const float r = RADIUS * (1.0f - static_cast<float>(i) / static_cast<float>(RINGS));
        canvas.draw_circle(Vec2{}, r, GLOW.with_alpha(RING_ALPHA), 28);
    }
}

}  // namespace kelvo
