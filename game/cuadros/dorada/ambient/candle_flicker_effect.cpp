/*
 * Paints each candle as two nested glows and a flame, all driven by one flicker factor. paint
 * reads the clock once and passes it to flick, so the picture depends on the time alone and no
 * state is kept between frames.
 */
#include "game/cuadros/dorada/ambient/candle_flicker_effect.h"

#include <cmath>

#include "game/core/draw_order.h"
#include "game/paint_kit/shapes.h"

namespace kelvo {

namespace {
constexpr std::array<CandleFlickerEffect::Candle, CandleFlickerEffect::COUNT> CANDLES = {{
    {{64, 286}, 32, 3.7f, 7.1f, 0.2f},
    {{168, 292}, 26, 4.2f, 6.5f, 1.4f},
    {{294, 282}, 36, 3.3f, 8.0f, 2.7f},
    {{420, 290}, 28, 4.5f, 7.4f, 3.9f},
    {{548, 284}, 34, 3.9f, 6.9f, 5.1f},
    {{658, 294}, 24, 4.8f, 7.7f, 0.9f},
}};
}  // namespace

const std::array<CandleFlickerEffect::Candle, CandleFlickerEffect::COUNT>& CandleFlickerEffect::candles() { return CANDLES; }

float CandleFlickerEffect::flick(const Candle& c, float t) {
    // The second wave takes 1.7 times the phase, so candles differ in how their two waves line up.
    // The first candle at t = 0 gives 0.84 + 0.02 + 0.02 = 0.88, a glow radius of about 28.
    return 0.84f + 0.1f * std::sin(t * c.f1 + c.phase) + 0.06f * std::sin(t * c.f2 + 1.7f * c.phase);
}

AmbientFamilyFrame CandleFlickerEffect::frame() const {
    return {ID, {0.52f, 0.16f}, draw_order::ambient::DORADA_CANDLES, PERIOD, "CandleFlickerCanvas", true};
}

void CandleFlickerEffect::paint(Canvas& canvas) const {
    const float t = clock();
    for (const Candle& c : CANDLES) {
        const float k = flick(c, t);
        const float radius = c.radius * k;
        if (dot_tex()) {
            stamp_dot(canvas, c.at, radius, Color{0.95f, 0.62f, 0.16f, 0.16f * k});
            stamp_dot(canvas, c.at, 0.55f * radius, Color{1.0f, 0.84f, 0.36f, 0.22f * k});
        } else {
            // Plain circles have a hard edge, so they are drawn fainter than the stamped dots.
            canvas.draw_circle(c.at, radius, Color{0.95f, 0.62f, 0.16f, 0.09f * k});
            canvas.draw_circle(c.at, 0.52f * radius, Color{1.0f, 0.8f, 0.3f, 0.14f * k});
        }
        // Only the tip moves with the flicker, from 4.76 to 7 px above the centre; the sides and
        // base stay put.
        const std::array<Vec2, 4> flame = {c.at + Vec2{0.0f, -7.0f * k}, c.at + Vec2{2.6f, -1.5f}, c.at + Vec2{0.0f, 2.0f},
                                           c.at + Vec2{-2.6f, -1.5f}};
        canvas.draw_polygon(flame, Color{1.0f, 0.93f, 0.62f, 0.55f * k});
    }
}

}  // namespace kelvo
