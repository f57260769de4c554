/*
 * Computes each ember's place and glow directly from the elapsed time. set_up() must fill the
 * ember list before paint() has anything to draw; paint() then passes each one through ember_at()
 * and draws the mark as a dot stamp or, without a dot texture, as a plain circle.
 */
#include "game/fx/ambient/effects/paint_embers_effect.h"

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"

namespace kelvo {

using ambient::wrap;

PaintEmbersEffect::Ember PaintEmbersEffect::ember(int i) {
    const float k = static_cast<float>(i);
    Ember e;
    e.color = i % 3 == 0 ? Color{0.98f, 0.48f, 0.18f} : Color{1.0f, 0.72f, 0.28f};
    e.x = wrap(97.3f * k + 35.0f * std::sin(2.1f * k), PERIOD);
    // Starting phases are spread out so the embers do not rise together: embers 1, 2 and 3 begin
    // at 0.371, 0.742 and 0.113.
    e.phase = wrap(0.371f * k, 1.0f);
    e.speed = 0.032f + wrap(0.017f * k, 0.028f);
    e.radius = 1.2f + wrap(0.43f * k, 1.15f);
    e.sway_amplitude = 5.0f + wrap(3.1f * k, 9.0f);
    e.sway_frequency = 0.65f + wrap(0.27f * k, 0.75f);
    e.alpha = 0.24f + wrap(0.09f * k, 0.22f);
    return e;
}

float PaintEmbersEffect::life(const Ember& e, float t) { return wrap(e.phase + e.speed * t, 1.0f); }

ambient::Mark PaintEmbersEffect::ember_at(const Ember& e, float t) {
    const float l = life(e, t);
    // The sway is not wrapped again: an ember near the end of the period may lean a little past it.
    Vec2 at{e.x + e.sway_amplitude * std::sin(e.sway_frequency * t + TAU * e.phase), HEIGHT - 360.0f * l};
    // The sine is zero at both ends of a life, which hides the jump from y = 30 back to 390. Ember
    // 0 at t = 10 has lived 0.32 and stands at y = 274.8.
    return {at, e.radius, e.color.with_alpha(e.alpha * std::sin(PI * l))};
}

void PaintEmbersEffect::set_up() {
    set_layer_settings(ID, {0.54f, 0.34f}, draw_order::ambient::PAINT_EMBERS, PERIOD);
    embers_.clear();
    for (int i = 0; i < COUNT; ++i) embers_.push_back(ember(i));
    add_canvas("EmbersCanvas");
}

void PaintEmbersEffect::paint(Canvas& canvas) const {
    const float t = static_cast<float>(elapsed_time());
    for (const Ember& e : embers_) {
        ambient::Mark mark = ember_at(e, t);
        if (dot_tex())
            stamp_dot(canvas, mark.at, 2.6f * mark.radius, mark.color.with_alpha(0.9f * mark.color.a));
        else
            canvas.draw_circle(mark.at, mark.radius, mark.color, 12);
    }
}

}  // namespace kelvo
