/*
 * Draws rain streaks as pure functions of index and time, so no position is carried over between
 * paintings. set_up() must run first: it fills the streak list that paint() walks. For each streak
 * paint() asks streak_at() for a segment, drops those that have faded out, and sends the rest to
 * the canvas in one batch.
 */
#include "game/fx/ambient/effects/distant_rain_effect.h"

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"

namespace kelvo {

using ambient::wrap;

namespace {
constexpr float SLANT = -0.22f;  // px to the side per px of fall
constexpr Color RAIN{0.86f, 0.92f, 0.96f};
}  // namespace

DistantRainEffect::Streak DistantRainEffect::streak(int i) {
    const float k = static_cast<float>(i);
    Streak s;
    // Multiplying the index and wrapping spreads the starts without a random source: streak 10
    // gets x = 713 - 680 = 33 and y = 439 - 320 = 119.
    s.start = {wrap(71.3f * k, PERIOD), wrap(43.9f * k, HEIGHT)};
    s.speed = 75.0f + wrap(17.0f * k, 45.0f);
    s.length = 11.0f + wrap(3.7f * k, 9.0f);
    s.alpha = 0.14f + wrap(0.03f * k, 0.1f);
    return s;
}

float DistantRainEffect::fade_at(float alpha, float y) { return alpha * (1.0f - smoothstep(208.0f, HEIGHT, y)); }

std::optional<ambient::Segment> DistantRainEffect::streak_at(const Streak& s, float t) {
    const float d = s.speed * t;
    // SLANT makes x run negative, so wrap must bring it back into range: from start (0, 0) at 75
    // px/s, t = 2 gives d = 150 and a top at (647, 150).
    const Vec2 top{wrap(s.start.x + SLANT * d, PERIOD), wrap(s.start.y + d, HEIGHT)};
    const float alpha = fade_at(s.alpha, top.y);
    if (alpha <= 0.01f) return std::nullopt;
    const Vec2 dir = Vec2{SLANT, 1.0f}.normalized();
    return ambient::Segment{top, top + dir * s.length, RAIN.with_alpha(alpha)};
}

void DistantRainEffect::set_up() {
    set_layer_settings(ID, {0.2f, 0.12f},
                       has_alpha_mid() ? draw_order::ambient::DISTANT_RAIN_BEHIND : draw_order::ambient::DISTANT_RAIN, PERIOD);
    streaks_.clear();
    for (int i = 0; i < COUNT; ++i) streaks_.push_back(streak(i));
    add_canvas("DistantRainCanvas");
}

void DistantRainEffect::paint(Canvas& canvas) const {
    const float t = static_cast<float>(elapsed_time());
    points_.clear();
    colors_.clear();
    for (const Streak& s : streaks_) {
        if (auto seg = streak_at(s, t)) {
            points_.push_back(seg->a);
            points_.push_back(seg->b);
            colors_.push_back(seg->color);
        }
    }
    // Each colour belongs to two consecutive points, so both lists must be filled together.
    canvas.draw_multiline(points_, colors_, 1.0f);
}

}  // namespace kelvo
