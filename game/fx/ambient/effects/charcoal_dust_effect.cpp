/*
 * Draws drifting dust motes as a pure function of the clock. set_up derives the fixed values of
 * each mote from its index and stores them, and paint then computes every position and alpha
 * afresh, so no state builds up between frames.
 */
#include "game/fx/ambient/effects/charcoal_dust_effect.h"

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"

namespace kelvo {

using ambient::wrap;

// Multiplying the index by uneven steps and wrapping scatters the motes without a random
// generator, so the layout is the same on each run. Mote 10 starts at x = 837 - 700 = 137 and y =
// 473 - 380 = 93.
CharcoalDustEffect::Mote CharcoalDustEffect::mote(int i) {
    const float k = static_cast<float>(i);
    Mote m;
    m.color = i % 3 == 0 ? Color{0.95f, 0.91f, 0.82f} : Color{0.18f, 0.16f, 0.14f};
    m.start = {wrap(83.7f * k, PERIOD), wrap(47.3f * k, HEIGHT)};
    m.velocity = {6.5f + wrap(2.9f * k, 8.5f), -3.5f + wrap(1.7f * k, 7.0f)};
    m.radius = 0.95f + wrap(0.31f * k, 1.15f);
    m.alpha = 0.2f + wrap(0.07f * k, 0.18f);
    m.phase = 1.13f * k;
    return m;
}

ambient::Mark CharcoalDustEffect::mote_at(const Mote& m, float t) {
    Vec2 at{wrap(m.start.x + m.velocity.x * t, PERIOD),
            wrap(m.start.y + m.velocity.y * t + 7.0f * std::sin(0.8f * t + m.phase), HEIGHT)};
    // The pulse factor runs from 0.3 to 1, so a mote dims but never vanishes.
    float alpha = m.alpha * (0.65f + 0.35f * std::sin(1.1f * t + m.phase));
    return {at, m.radius, m.color.with_alpha(alpha)};
}

void CharcoalDustEffect::set_up() {
    set_layer_settings(ID, {0.58f, 0.36f}, draw_order::ambient::CHARCOAL_DUST, PERIOD);
    motes_.clear();
    for (int i = 0; i < COUNT; ++i) motes_.push_back(mote(i));
    add_canvas("CharcoalDustCanvas");
}

void CharcoalDustEffect::paint(Canvas& canvas) const {
    const float t = static_cast<float>(elapsed_time());
    for (const Mote& m : motes_) {
        ambient::Mark mark = mote_at(m, t);
        if (dot_tex())
            stamp_dot(canvas, mark.at, 1.9f * mark.radius, mark.color);
        else
            canvas.draw_circle(mark.at, mark.radius, mark.color, 12);
    }
}

}  // namespace kelvo
