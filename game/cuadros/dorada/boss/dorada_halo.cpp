/*
 * Flies a thrown halo out and back: tick moves it each physics step, first toward bound_x on the
 * outward lane, then toward origin_x on the return lane, and frees it on arrival. The thrower sets
 * the public fields before the first step, since they decide the path. Contact with the hero is
 * tested after each move but the last, and the flight goes on either way.
 */
#include "game/cuadros/dorada/boss/dorada_halo.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"
#include "game/cuadros/dorada/boss/la_dorada.h"
#include "game/cuadros/dorada/dorada_palette.h"
#include "game/fx/juice/juice_fx.h"

namespace kelvo {

using dorada::ink;

namespace {

// The step is capped at `most`, so the lane is met without overshoot: from 100 toward 130 with 3
// allowed gives 103.
float toward(float from, float to, float most) { return from + std::clamp(to - from, -most, most); }

}  // namespace

DoradaHalo::DoradaHalo() : Node2D("DoradaHalo") {
    set_z_index(draw_order::world::SHOTS);
    add_to_group(LaDoradaBoss::FX_GROUP);
    add_to_group(LaDoradaBoss::HALO_GROUP);
}

Rect2 DoradaHalo::rect() const {
    const Vec2 half{RADIUS, RADIUS};
    return Rect2{global_position() - half, half * 2.0f};
}

void DoradaHalo::tick(float dt) {
    if (done) return;
    age_ += dt;
    Vec2 p = global_position();
    const float d = static_cast<float>(dir);
    if (!returning) {
        p.x += d * speed * dt;
        p.y = toward(p.y, out_y, OUT_CLIMB * dt);
        // Multiplying by d lets one test serve both directions: thrown left with the bound at 50,
        // x 48 gives (48 - 50) * -1 = 2, so it turns.
        if ((p.x - bound_x) * d >= 0.0f) {
            p.x = bound_x;
            returning = true;
            services->sfx("hit_enemy");
        }
    } else {
        p.x -= d * speed * dt;
        p.y = toward(p.y, return_y, RETURN_CLIMB * dt);
        if ((origin_x - p.x) * d >= 0.0f) {
            set_global_position(p);
            done = true;
            queue_free();
            return;
        }
    }
    set_global_position(p);
    if (LevelHero* h = player.get())
        if (rect().intersects(h->box(HERO_INSET))) h->take_damage(damage, p.x);
    queue_redraw();
}

void DoradaHalo::draw(Canvas& canvas) {
    const float spin = services->reduce_motion() ? 0.0f : age_ * SPIN * static_cast<float>(dir);
    JuiceFx::draw_boss_shot_glow(canvas, Vec2{}, 1.15f * RADIUS, ink(0xffd966));
    canvas.draw_circle_outline(Vec2{}, RADIUS, ink(0xf6c83c), 4.2f);
    canvas.draw_circle_outline(Vec2{}, 14.0f, ink(0xfff7c8), 1.6f);
    canvas.draw_circle_outline(Vec2{}, 19.0f, ink(0x382008), 1.5f);
    for (int k = 0; k < 6; ++k) {
        const float a = spin + static_cast<float>(k) * PI / 3.0f;
        const Vec2 u{std::cos(a), std::sin(a)};
        canvas.draw_line(u * 11.5f, u * 18.0f, ink(0x58340c), 1.4f);
    }
}

}  // namespace kelvo
