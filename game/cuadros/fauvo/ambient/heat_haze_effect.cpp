/*
 * Draws each wisp as a faint sine-shaped polyline computed from its index and the clock, so no
 * state is kept between frames.
 */
#include "game/cuadros/fauvo/ambient/heat_haze_effect.h"

#include <cmath>

namespace kelvo {

HeatHazeEffect::Wisp HeatHazeEffect::wisp(int i) {
    // The remainders scatter the wisps in fixed ranges: wisp 5 starts at 40 + 0, spans 90 + 35 =
    // 125 px and lies at height 64 + 55 = 119.
    return Wisp{40.0f + static_cast<float>((124 * i) % 620), 90.0f + static_cast<float>((23 * i) % 40),
                64.0f + static_cast<float>((41 * i) % 150)};
}

std::vector<Vec2> HeatHazeEffect::wisp_points(int i, float t) {
    const Wisp w = wisp(i);
    const float fi = static_cast<float>(i);
    const float phase = 1.4f * fi + t * (0.65f + 0.08f * fi);
    std::vector<Vec2> pts;
    pts.reserve(POINTS);
    for (int k = 0; k < POINTS; ++k) {
        const float u = static_cast<float>(k) / static_cast<float>(POINTS - 1);
        pts.push_back(Vec2{w.start_x + u * w.span, w.base_y + 3.5f * std::sin(TAU * u + phase)});
    }
    return pts;
}

// Opacity swings between 0.010 and 0.026, so a wisp never vanishes entirely.
float HeatHazeEffect::wisp_alpha(int i, float t) { return 0.018f + 0.008f * std::sin(0.8f * t + static_cast<float>(i)); }

AmbientFamilyFrame HeatHazeEffect::frame() const {
    return AmbientFamilyFrame{"heat_haze", Vec2{0.28f, 0.14f}, -82, PERIOD, "HeatHazeCanvas", true};
}

void HeatHazeEffect::paint(Canvas& canvas) const {
    const float t = clock();
    for (int i = 0; i < WISPS; ++i) canvas.draw_polyline(wisp_points(i, t), Color{1.0f, 0.76f, 0.42f, wisp_alpha(i, t)}, 4.0f);
}

}  // namespace kelvo
