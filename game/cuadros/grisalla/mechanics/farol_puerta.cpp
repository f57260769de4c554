#include "game/cuadros/grisalla/mechanics/farol_puerta.h"

#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"

namespace kelvo {

namespace {
constexpr Color LANTERN_LIGHT = Color::from_rgba8(0xf2, 0xe6, 0xc8);
// The pool's opacity at its heart and at the inner ring, which lies at POOL_RING of its radii: a fall
// that looks like light rather than a disc.
constexpr float POOL_HEART_ALPHA = 0.8f;
constexpr float POOL_RING_ALPHA = 0.5f;
constexpr float POOL_RING = 0.55f;
constexpr int POOL_SEGMENTS = 28;
// The lantern itself, above the pool's heart: its iron and glass, in px.
constexpr Color LANTERN_IRON = Color::from_rgba8(0x1c, 0x1c, 0x22);
constexpr Color LANTERN_GLASS = Color::from_rgba8(0xff, 0xf0, 0xc8);
constexpr Vec2 LANTERN_AT{4.0f, -26.0f};
constexpr Vec2 LANTERN_SIZE{7.0f, 9.0f};
}  // namespace

// Behind the terrain, like every glow: the pool lights the backdrop between the walls, not the walls.
FarolPuerta::FarolPuerta() : Node2D("FarolPuerta") { set_z_index(draw_order::world::GLOW); }

void FarolPuerta::draw(Canvas& canvas) {
    const Color heart = LANTERN_LIGHT.with_alpha(POOL_HEART_ALPHA), ring = LANTERN_LIGHT.with_alpha(POOL_RING_ALPHA),
                rim = LANTERN_LIGHT.with_alpha(0.0f);
    auto at = [](int i, float scale) {
        const float a = TAU * static_cast<float>(i) / static_cast<float>(POOL_SEGMENTS);
        return Vec2{std::cos(a) * POOL.x * scale, std::sin(a) * POOL.y * scale};
    };
    for (int i = 0; i < POOL_SEGMENTS; ++i) {
        const Vec2 in0 = at(i, POOL_RING), in1 = at(i + 1, POOL_RING), out0 = at(i, 1.0f), out1 = at(i + 1, 1.0f);
        canvas.draw_polygon(std::array<Vec2, 3>{Vec2{}, in0, in1}, std::array<Color, 3>{heart, ring, ring});
        canvas.draw_polygon(std::array<Vec2, 4>{in0, out0, out1, in1}, std::array<Color, 4>{ring, rim, rim, ring});
    }
    // A bracket from the door's wall and the lantern hanging from it.
    const Vec2 top = LANTERN_AT - Vec2{0.0f, LANTERN_SIZE.y / 2.0f};
    canvas.draw_line(top + Vec2{LANTERN_SIZE.x, -3.0f}, top + Vec2{0.0f, -3.0f}, LANTERN_IRON, 1.5f);
    canvas.draw_line(top + Vec2{0.0f, -3.0f}, top, LANTERN_IRON, 1.0f);
    canvas.draw_rect(Rect2{LANTERN_AT - LANTERN_SIZE * 0.5f, LANTERN_SIZE}, LANTERN_IRON);
    canvas.draw_rect(Rect2{LANTERN_AT - LANTERN_SIZE * 0.5f + Vec2{1.5f, 1.5f}, LANTERN_SIZE - Vec2{3.0f, 3.0f}}, LANTERN_GLASS);
}

}  // namespace kelvo
