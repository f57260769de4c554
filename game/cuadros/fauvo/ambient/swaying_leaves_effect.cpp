#include "game/cuadros/fauvo/ambient/swaying_leaves_effect.h"

#include <cmath>

#include "game/fx/ambient/ambient_math.h"

namespace kelvo {

namespace {
constexpr Color PALETTE[4] = {{0.1f, 0.62f, 0.36f}, {0.14f, 0.42f, 0.78f}, {0.92f, 0.48f, 0.14f}, {0.42f, 0.2f, 0.62f}};

Color with_alpha(Color c, float a) { return Color{c.r, c.g, c.b, a}; }
}  // namespace

SwayingLeavesEffect::Hanging SwayingLeavesEffect::hanging(int i) {
    const float fi = static_cast<float>(i);
    return Hanging{ambient::wrap(84.0f * fi + 24.0f, PERIOD), 26.0f + ambient::wrap(11.3f * fi, 24.0f),
                   9.0f + ambient::wrap(3.7f * fi, 6.0f),     0.91f * fi,
                   0.9f + ambient::wrap(0.19f * fi, 0.5f),    PALETTE[i % 4]};
}

SwayingLeavesEffect::Falling SwayingLeavesEffect::falling(int j) {
    const float fj = static_cast<float>(j);
    return Falling{Vec2{ambient::wrap(73.1f * fj + 15.0f, PERIOD), ambient::wrap(51.7f * fj, HEIGHT)},
                   Vec2{10.0f + ambient::wrap(3.3f * fj, 9.0f), 12.0f + ambient::wrap(2.7f * fj, 8.0f)},
                   4.2f + ambient::wrap(1.1f * fj, 2.8f), 1.37f * fj, PALETTE[(j + 1) % 4]};
}

std::array<Vec2, 4> SwayingLeavesEffect::hanging_shape(const Hanging& leaf, float t) {
    const float a = 0.22f * std::sin(t * leaf.speed + leaf.phase);
    const Vec2 d{std::sin(a), std::cos(a)};
    const Vec2 n{-d.y, d.x};
    const Vec2 base{leaf.x, -4.0f};
    const Vec2 tip = base + d * leaf.length;
    const Vec2 mid = base + d * (0.52f * leaf.length);
    return {base, mid + n * leaf.half_width, tip, mid - n * leaf.half_width};
}

Vec2 SwayingLeavesEffect::falling_centre(const Falling& leaf, float t) {
    return Vec2{ambient::wrap(leaf.start.x + leaf.drift.x * t + 14.0f * std::sin(1.5f * t + leaf.phase), PERIOD),
                ambient::wrap(leaf.start.y + leaf.drift.y * t, HEIGHT)};
}

std::array<Vec2, 4> SwayingLeavesEffect::falling_shape(const Falling& leaf, float t) {
    const Vec2 c = falling_centre(leaf, t);
    const float r = 0.9f * std::sin(1.8f * t + leaf.phase);
    const Vec2 d{std::cos(r), std::sin(r)};
    const Vec2 n{-d.y, d.x};
    return {c - d * leaf.size, c + n * (0.48f * leaf.size), c + d * leaf.size, c - n * (0.48f * leaf.size)};
}

AmbientFamilyFrame SwayingLeavesEffect::frame() const {
    return AmbientFamilyFrame{"swaying_leaves", Vec2{0.52f, 0.24f}, -52, PERIOD, "SwayingLeavesCanvas", false};
}

void SwayingLeavesEffect::build_elements() {
    hanging_.clear();
    falling_.clear();
    for (int i = 0; i < HANG_COUNT; ++i) hanging_.push_back(hanging(i));
    for (int j = 0; j < FALL_COUNT; ++j) falling_.push_back(falling(j));
}

void SwayingLeavesEffect::paint(Canvas& canvas) const {
    const float t = clock();
    for (const Hanging& leaf : hanging_) {
        const auto shape = hanging_shape(leaf, t);
        canvas.draw_polygon(shape, with_alpha(leaf.color, 0.34f));
        const Color rib{leaf.color.r * 0.6f, leaf.color.g * 0.6f, leaf.color.b * 0.6f, 0.38f};
        canvas.draw_line(shape[0], shape[2], rib, 1.0f);
    }
    for (const Falling& leaf : falling_) canvas.draw_polygon(falling_shape(leaf, t), with_alpha(leaf.color, 0.28f));
}

}  // namespace kelvo
