/*
 * Paints the ball around its own origin from back to front: the trail, the iron body with its rim
 * and highlight, then the three sparks.
 */
#include "game/cuadros/grisalla/mechanics/bala_canon.h"

#include <cmath>

#include "engine/render/canvas.h"

namespace kelvo {

namespace {
constexpr Color IRON = Color::from_rgba8(0x3a, 0x3c, 0x42);
constexpr Color INK = Color::from_rgba8(0x10, 0x11, 0x14);
constexpr Color SHINE = Color::from_rgba8(0xd8, 0xdc, 0xe2);
constexpr Color GOLD = Color::from_rgba8(0xf0, 0xd0, 0x70);
}  // namespace

BalaCanon::BalaCanon() { set_name("BalaCanon"); }

void BalaCanon::draw(Canvas& canvas) {
    // At a speed of 1 or less the heading falls back to straight down, so a ball released with
    // zero velocity still trails upward.
    const Vec2 dir = velocity.length() > 1.0f ? velocity.normalized() : Vec2{0.0f, 1.0f};
    canvas.draw_line(Vec2{}, -dir * (2.2f * radius), GOLD.with_alpha(0.7f), radius);
    canvas.draw_circle(Vec2{}, radius, IRON, 14);
    canvas.draw_circle_outline(Vec2{}, radius, INK, 1.0f, 14);
    canvas.draw_circle(Vec2{-radius * 0.35f, -radius * 0.35f}, radius * 0.3f, SHINE, 8);
    // With reduce_motion the sparks rest at 0, 120 and 240 degrees.
    const float spin = reduce_motion ? 0.0f : SPARK_RATE * age_;
    for (int k = 0; k < 3; ++k) {
        const float a = spin + TAU * static_cast<float>(k) / 3.0f;
        canvas.draw_circle(Vec2{std::cos(a), std::sin(a)} * (radius + 2.5f), 1.0f, GOLD, 6);
    }
}

}  // namespace kelvo
