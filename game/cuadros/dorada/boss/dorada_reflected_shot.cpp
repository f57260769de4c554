/*
 * Moves a bolt in a straight line each physics step, tests it against the hero, then against its
 * age and the arena walls; the first of these to apply spends it. It is drawn with a short tail
 * opposite its velocity.
 */
#include "game/cuadros/dorada/boss/dorada_reflected_shot.h"

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"
#include "game/cuadros/dorada/boss/la_dorada.h"
#include "game/cuadros/dorada/dorada_palette.h"

namespace kelvo {

using dorada::ink;

DoradaReflectedShot::DoradaReflectedShot() : Node2D("DoradaReflectedShot") {
    set_z_index(draw_order::world::SHOTS);
    add_to_group(LaDoradaBoss::FX_GROUP);
    add_to_group(LaDoradaBoss::BOLT_GROUP);
}

Rect2 DoradaReflectedShot::rect() const {
    const Vec2 half{RADIUS, RADIUS};
    return Rect2{global_position() - half, half * 2.0f};
}

void DoradaReflectedShot::physics_process(double delta) {
    // queue_free does not remove the node at once, so gone_ keeps a further step from hurting the
    // hero a second time.
    if (gone_) return;
    const float dt = static_cast<float>(delta);
    age_ += dt;
    set_global_position(global_position() + velocity * dt);
    if (LevelHero* h = player.get()) {
        if (rect().intersects(h->box(HERO_INSET))) {
            // Spent on touching, whether or not the hero's invulnerability let the blow through.
            h->take_damage(damage, global_position().x);
            gone_ = true;
            queue_free();
            return;
        }
    }
    const float x = global_position().x;
    // The small slack lets 132 steps of 1/60 s make 2.2 s even when the float sum falls a hair
    // short.
    if (age_ >= LIFETIME - 1e-5f || x < arena_left - WALL_MARGIN || x > arena_right + WALL_MARGIN) {
        gone_ = true;
        queue_free();
        return;
    }
    queue_redraw();
}

void DoradaReflectedShot::draw(Canvas& canvas) {
    canvas.draw_circle(Vec2{}, RADIUS, ink(0xffe268));
    canvas.draw_circle(Vec2{}, 3.3f, ink(0xfffce4));
    canvas.draw_circle_outline(Vec2{}, RADIUS, ink(0x3c2008), 1.4f);
    const Vec2 back = velocity.length() > 0.0f ? velocity.normalized() * -14.0f : Vec2{};
    canvas.draw_line(Vec2{}, back, ink(0xf6b82c, 0.7f), 3.2f);
}

}  // namespace kelvo
