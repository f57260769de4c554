/*
 * Draws two layers from the clock: glints from a fixed table, then flakes over them.
 * build_elements fills flakes_ once, and paint only reads it; glint_at and flake_at turn an entry
 * and a time into a shape, so no movement is stored between frames.
 */
#include "game/cuadros/dorada/ambient/gold_glints_effect.h"

#include <cmath>

#include "engine/core/math.h"
#include "game/core/draw_order.h"

namespace kelvo {

namespace {
constexpr std::array<GoldGlintsEffect::Glint, GoldGlintsEffect::GLINTS> GLINT_TABLE = {{
    {{92, 98}, 12, 3.8f, 0.4f},
    {{236, 134}, 10, 4.4f, 1.9f},
    {{384, 86}, 13, 3.5f, 2.8f},
    {{528, 146}, 11, 4.1f, 0.9f},
    {{664, 108}, 12, 3.9f, 3.1f},
}};
constexpr Color GLINT_COLOR{1.0f, 0.94f, 0.68f};
constexpr Color GLINT_CORE{1.0f, 0.98f, 0.86f};
constexpr Color FLAKE_COLOR{0.98f, 0.84f, 0.34f};
}  // namespace

const std::array<GoldGlintsEffect::Glint, GoldGlintsEffect::GLINTS>& GoldGlintsEffect::glints() { return GLINT_TABLE; }

// Derives each flake from its index, so the scatter is the same on every run. Flake 7 starts at x
// = 320 and y = 437 - 290 = 147, falling at 13.1. The remainders by 4, 3 and 5 repeat together
// only after 60 flakes, so the 18 here all differ in their mix of speed, sway and frequency.
GoldGlintsEffect::Flake GoldGlintsEffect::flake(int i) {
    const float fi = static_cast<float>(i);
    return Flake{wrapf(43.0f * fi + 19.0f, 0.0f, PERIOD),  wrapf(59.0f * fi + 24.0f, 0.0f, 290.0f),
                 6.5f + 2.2f * static_cast<float>(i % 4),  8.0f + 4.0f * static_cast<float>(i % 3),
                 0.7f + 0.18f * static_cast<float>(i % 5), 0.85f * fi,
                 1.8f + 0.6f * static_cast<float>(i % 3)};
}

GoldGlintsEffect::GlintLook GoldGlintsEffect::glint_at(const Glint& g, float t) {
    const float c = wrapf(t + g.phase, 0.0f, g.period) / g.period;
    GlintLook look;
    // Outside its share of the period the glint returns the default look, with shown false, and
    // paint skips it.
    if (c >= SHOWN) return look;
    // Half a sine wave over the shown share: zero at both ends, so the glint never pops in or out,
    // and 1 at c = 0.12, where alpha is 0.58 and the glint has slid 2.16 px.
    const float k = std::sin(c / SHOWN * PI);
    look.shown = true;
    look.alpha = 0.58f * k;
    look.at = g.at + Vec2{18.0f * c, 0.0f};
    look.size = g.size * (0.5f + 0.5f * k);
    return look;
}

GoldGlintsEffect::FlakeLook GoldGlintsEffect::flake_at(const Flake& f, float t) {
    const float y = wrapf(f.y0 + t * f.vy, 0.0f, FALL_WRAP);
    const float x = f.x0 + std::sin(t * f.sway_freq + f.phase) * f.sway;
    // The absolute cosine swings between 0 and 1 and acts as the turn: the diamond's half-height
    // goes from 0.4 to 1.0 of its size and its alpha from 0.34 to 0.56, while its width stays
    // fixed.
    const float tilt = std::fabs(std::cos(2.1f * t + f.phase));
    const float tall = f.size * (0.4f + 0.6f * tilt);
    return FlakeLook{{Vec2{x - f.size, y}, Vec2{x, y - tall}, Vec2{x + f.size, y}, Vec2{x, y + tall}}, 0.34f + 0.22f * tilt};
}

AmbientFamilyFrame GoldGlintsEffect::frame() const {
    return {ID, {0.58f, 0.24f}, draw_order::ambient::DORADA_GLINTS, PERIOD, "GoldGlintsCanvas", true};
}

void GoldGlintsEffect::build_elements() {
    // Until this has run, the flakes are all zero and their diamonds have no area.
    for (int i = 0; i < FLAKES; ++i) flakes_[static_cast<size_t>(i)] = flake(i);
}

void GoldGlintsEffect::paint(Canvas& canvas) const {
    const float t = clock();
    for (const Glint& g : GLINT_TABLE) {
        const GlintLook l = glint_at(g, t);
        if (!l.shown) continue;
        const Color c = GLINT_COLOR.with_alpha(l.alpha);
        canvas.draw_line(l.at - Vec2{l.size, 0.0f}, l.at + Vec2{l.size, 0.0f}, c, 1.4f);
        canvas.draw_line(l.at - Vec2{0.0f, 0.85f * l.size}, l.at + Vec2{0.0f, 0.85f * l.size}, c, 1.4f);
        canvas.draw_circle(l.at, 2.2f, GLINT_CORE.with_alpha(l.alpha), 12);
    }
    for (const Flake& f : flakes_) {
        const FlakeLook l = flake_at(f, t);
        canvas.draw_polygon(l.corners, FLAKE_COLOR.with_alpha(l.alpha));
    }
}

}  // namespace kelvo
