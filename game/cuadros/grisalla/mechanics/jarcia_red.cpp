/*
 * A motionless solid block with a rope net painted over it. The body is set up once in the
 * constructor, and the picture depends on nothing but SIZE and fixed offsets, so it is the same at
 * each drawing.
 */
#include "game/cuadros/grisalla/mechanics/jarcia_red.h"

#include "engine/render/canvas.h"
#include "game/core/collision_layers.h"
#include "game/core/draw_order.h"

namespace kelvo {

namespace {
constexpr Color BACK = Color::from_rgba8(0x3c, 0x3f, 0x46);
constexpr Color ROPE = Color::from_rgba8(0x9a, 0x9e, 0xa6);
constexpr Color LIGHT = Color::from_rgba8(0xc8, 0xcc, 0xd2, 120);
constexpr Color KNOT = Color::from_rgba8(0xd8, 0xdc, 0xe2);
constexpr Color INK = Color::from_rgba8(0x14, 0x16, 0x1a);
}  // namespace

JarciaRed::JarciaRed() : StaticBody2D("JarciaRed") {
    add_box(SIZE);
    set_collision_layer(layers::SOLID_WORLD);
    set_collision_mask(0);
    set_z_index(draw_order::world::PROPS);
    add_to_group(GROUP);
}

void JarciaRed::draw(Canvas& canvas) {
    // Half the width serves for the height too, so the net fits its body as long as SIZE is
    // square.
    const float h = SIZE.x / 2.0f;
    const Rect2 square{Vec2{-h, -h}, SIZE};
    canvas.draw_rect(square, BACK);
    for (int i = 1; i <= 3; ++i) {
        const float y = -h + 4.0f * static_cast<float>(i);
        canvas.draw_line(Vec2{-h, y}, Vec2{h, y}, ROPE, 1.0f);
    }
    for (int i = 0; i <= 4; ++i) {
        const float x = -h + 4.0f * static_cast<float>(i);
        canvas.draw_line(Vec2{x, -h}, Vec2{x, h}, ROPE, 1.0f);
    }
    canvas.draw_line(Vec2{-h, -h}, Vec2{h, h}, LIGHT, 0.8f);
    canvas.draw_line(Vec2{h, -h}, Vec2{-h, h}, LIGHT, 0.8f);
    // These offsets are fixed from the centre; the knots sit on rope crossings when h is a
    // multiple of 4.
    for (Vec2 k : {Vec2{0.0f, 0.0f}, Vec2{-4.0f, -4.0f}, Vec2{4.0f, -4.0f}, Vec2{-4.0f, 4.0f}, Vec2{4.0f, 4.0f}})
        canvas.draw_circle(k, 1.2f, KNOT, 6);
    // Drawn last, so the ink covers the rope ends.
    canvas.draw_rect_outline(square, INK, 1.2f);
}

}  // namespace kelvo
