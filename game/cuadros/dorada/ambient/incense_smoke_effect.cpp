/*
 * Draws each plume as a fixed number of puffs climbing from its base, widening and swaying as they
 * go. puff_at works out every puff from the clock alone, so nothing is stored or spawned.
 */
#include "game/cuadros/dorada/ambient/incense_smoke_effect.h"

#include <cmath>

#include "engine/core/math.h"
#include "game/core/draw_order.h"

namespace kelvo {

namespace {
constexpr std::array<IncenseSmokeEffect::Plume, IncenseSmokeEffect::PLUMES> PLUME_TABLE = {{
    {{110, 310}, 210, 12, 0.42f, 0.0f, 16},
    {{270, 318}, 230, 15, 0.36f, 1.8f, 18},
    {{455, 308}, 205, 11, 0.48f, 3.4f, 15},
    {{630, 315}, 220, 14, 0.39f, 4.9f, 17},
}};
constexpr Color SMOKE{0.95f, 0.88f, 0.72f};
// With the soft dot the puff's edge fades to nothing, so its middle is drawn stronger.
constexpr float DOT_ALPHA_GAIN = 1.45f;
}  // namespace

const std::array<IncenseSmokeEffect::Plume, IncenseSmokeEffect::PLUMES>& IncenseSmokeEffect::plumes() { return PLUME_TABLE; }

IncenseSmokeEffect::Puff IncenseSmokeEffect::puff_at(const Plume& p, int k, float t) {
    // The puff's share of its climb. k / PUFFS spaces the puffs evenly, and the wrap sends one
    // that reaches the top back to the base; at a speed of 0.42 a climb takes about 10.8 units of
    // the clock.
    const float f = wrapf(static_cast<float>(k) / PUFFS + t * p.speed * 0.22f, 0.0f, 1.0f);
    Puff puff;
    puff.at = Vec2{p.base.x + std::sin(5.2f * f - 1.6f * p.speed * t + p.phase) * p.amplitude * (0.4f + 0.8f * f),
                   p.base.y - f * p.height};
    // Zero at the base and at the top, which hides the jump when a puff wraps.
    puff.alpha = 0.11f * std::sin(f * PI);
    // Grows from 0.55 to 1.4 times the plume's width.
    puff.radius = p.width * (0.55f + 0.85f * f);
    return puff;
}

AmbientFamilyFrame IncenseSmokeEffect::frame() const {
    return {ID, {0.46f, 0.2f}, draw_order::ambient::DORADA_INCENSE, PERIOD, "IncenseSmokeCanvas", false};
}

void IncenseSmokeEffect::paint(Canvas& canvas) const {
    const float t = clock();
    for (const Plume& p : PLUME_TABLE) {
        for (int k = 0; k < PUFFS; ++k) {
            const Puff puff = puff_at(p, k, t);
            if (dot_tex())
                stamp_dot(canvas, puff.at, puff.radius, SMOKE.with_alpha(DOT_ALPHA_GAIN * puff.alpha));
            else
                canvas.draw_circle(puff.at, puff.radius, SMOKE.with_alpha(puff.alpha));
        }
    }
}

}  // namespace kelvo
