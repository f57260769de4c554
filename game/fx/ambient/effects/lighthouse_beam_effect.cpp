/*
 * Derives a whole lighthouse picture from one phase angle, so direction, length and brightness
 * cannot fall out of step. beam_at() computes the geometry and alphas, and paint() draws a
 * triangle that fades to nothing at its far corners, then the lamp over its root. Whether the
 * middle layer has transparent areas decides both the lamp's place and the draw order.
 */
#include "game/fx/ambient/effects/lighthouse_beam_effect.h"

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"

namespace kelvo {

namespace {
constexpr float HALF_ANGLE = 0.105f;
constexpr Color BEAM_NEAR{1.0f, 0.93f, 0.72f};
constexpr Color BEAM_FAR{1.0f, 0.88f, 0.62f};
constexpr Color LAMP_HALO{1.0f, 0.92f, 0.68f};
constexpr Color LAMP_CORE{1.0f, 0.97f, 0.84f};
constexpr Color LAMP_PLAIN{1.0f, 0.9f, 0.64f};
}  // namespace

Vec2 LighthouseBeamEffect::lamp_position(bool has_alpha_mid) { return has_alpha_mid ? Vec2{114, 68} : Vec2{118, 102}; }

LighthouseBeamEffect::Beam LighthouseBeamEffect::beam_at(float t, bool has_alpha_mid) {
    // One full swing takes 2 * pi / 0.55, about 11.4 s.
    const float phase = 0.55f * t;
    Beam b;
    b.lamp = lamp_position(has_alpha_mid);
    b.facing = 0.5f + 0.5f * std::cos(phase);
    // Sine here against cosine for facing puts them a quarter turn apart, so the beam crosses its
    // middle angle, -0.14, twice per swing: once at reach 390 and alpha 0.26, once at reach 210
    // and alpha 0.08.
    b.angle = -0.14f + 0.28f * std::sin(phase);
    b.reach = lerp(210.0f, 390.0f, b.facing);
    b.far_corners = {b.lamp + Vec2::from_angle(b.angle - HALF_ANGLE) * b.reach,
                     b.lamp + Vec2::from_angle(b.angle + HALF_ANGLE) * b.reach};
    b.beam_alpha = lerp(0.08f, 0.26f, b.facing);
    b.lamp_alpha = lerp(0.18f, 0.34f, b.facing);
    return b;
}

void LighthouseBeamEffect::set_up() {
    set_layer_settings(ID, {0.35f, 0.22f},
                       has_alpha_mid() ? draw_order::ambient::LIGHTHOUSE_BEAM_BEHIND : draw_order::ambient::LIGHTHOUSE_BEAM,
                       PERIOD);
    add_canvas("LighthouseBeamCanvas", BlendMode::Add);
}

void LighthouseBeamEffect::paint(Canvas& canvas) const {
    const Beam b = beam_at(static_cast<float>(elapsed_time()), has_alpha_mid());
    const Vec2 points[3] = {b.lamp, b.far_corners[0], b.far_corners[1]};
    const Color colors[3] = {BEAM_NEAR.with_alpha(b.beam_alpha), BEAM_FAR.with_alpha(0.0f), BEAM_FAR.with_alpha(0.0f)};
    canvas.draw_polygon(points, colors);
    if (dot_tex()) {
        stamp_dot(canvas, b.lamp, 13.0f, LAMP_HALO.with_alpha(0.85f * b.lamp_alpha));
        stamp_dot(canvas, b.lamp, 5.0f, LAMP_CORE.with_alpha(b.lamp_alpha));
    } else {
        canvas.draw_circle(b.lamp, 11.0f, LAMP_PLAIN.with_alpha(0.38f * b.lamp_alpha), 24);
    }
}

}  // namespace kelvo
