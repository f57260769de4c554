/*
 * Builds a fixed set of grains from their indices, then places and tints each one from the clock
 * at every paint.
 */
#include "game/cuadros/fauvo/ambient/jungle_pollen_effect.h"

#include <cmath>

#include "game/fx/ambient/ambient_math.h"

namespace kelvo {

namespace {
constexpr Color COLORS[3] = {{1.0f, 0.88f, 0.35f}, {1.0f, 0.58f, 0.24f}, {0.45f, 0.96f, 0.62f}};
}  // namespace

JunglePollenEffect::Grain JunglePollenEffect::grain(int i) {
    const float fi = static_cast<float>(i);
    Grain g;
    g.start = Vec2{ambient::wrap(91.3f * fi, PERIOD), ambient::wrap(53.9f * fi, HEIGHT)};
    g.drift = Vec2{5.0f + ambient::wrap(2.3f * fi, 8.0f), -4.0f + ambient::wrap(1.9f * fi, 6.5f)};
    g.radius = 1.1f + ambient::wrap(0.37f * fi, 1.3f);
    g.alpha = 0.22f + ambient::wrap(0.08f * fi, 0.16f);
    g.phase = 1.29f * fi;
    g.color = COLORS[i % 3];
    return g;
}

Vec2 JunglePollenEffect::grain_centre(const Grain& g, float t) {
    // Drift and sway are added before wrapping, so both stay within the layer. Grain 1 starts at x
    // 91.3 and drifts 7.3 px/s: after 100 s it has reached 821.3, which wraps to 101.3.
    return Vec2{ambient::wrap(g.start.x + g.drift.x * t, PERIOD),
                ambient::wrap(g.start.y + g.drift.y * t + 9.0f * std::sin(0.95f * t + g.phase), HEIGHT)};
}

// The pulse stays between 0.24 and 1, so it dims a grain's own alpha and never raises it.
float JunglePollenEffect::grain_pulse(const Grain& g, float t) { return 0.62f + 0.38f * std::sin(1.35f * t + g.phase); }

AmbientFamilyFrame JunglePollenEffect::frame() const {
    return AmbientFamilyFrame{"jungle_pollen", Vec2{0.6f, 0.34f}, -44, PERIOD, "JunglePollenCanvas", false};
}

void JunglePollenEffect::build_elements() {
    // Clearing first keeps a repeated build from doubling the grains.
    grains_.clear();
    for (int i = 0; i < COUNT; ++i) grains_.push_back(grain(i));
}

void JunglePollenEffect::paint(Canvas& canvas) const {
    const float t = clock();
    for (const Grain& g : grains_) {
        const Vec2 at = grain_centre(g, t);
        const Color c{g.color.r, g.color.g, g.color.b, g.alpha * grain_pulse(g, t)};
        // The stamp takes a diameter and the circle a radius, hence the doubling.
        if (dot_tex())
            stamp_dot(canvas, at, 2.0f * g.radius, c);
        else
            canvas.draw_circle(at, g.radius, c, 12);
    }
}

}  // namespace kelvo
