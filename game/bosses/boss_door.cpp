/*
 * Switches a static body between solid and passable by changing its collision layer; the box
 * itself stays in place. The room's placement gives the rectangle, entering the tree builds the
 * body from it, and close and open then set layer and picture together.
 */
#include "game/bosses/boss_door.h"

#include "engine/render/canvas.h"
#include "game/core/collision_layers.h"
#include "game/core/draw_order.h"

namespace kelvo {

namespace {

constexpr Color INK = Color::from_rgba8(0x1b, 0x10, 0x30);
constexpr Color SHUT_FILL = Color::from_rgba8(0x6a, 0x3a, 0x58);
constexpr Color BARS = Color::from_rgba8(0xe8, 0x7a, 0xa0);
constexpr Color FRAME = Color::from_rgba8(0x8a, 0x5a, 0x78);

}  // namespace

BossDoor::BossDoor() : StaticBody2D("BossDoor") {
    set_collision_layer(layers::NONE);
    set_collision_mask(layers::NONE);
}

void BossDoor::placed(LevelRoom& /*room*/, const Placement& p) {
    // A zone without area keeps the default box of 16 by 48 px.
    if (p.zone.size.x > 0.0f && p.zone.size.y > 0.0f) rect_px = p.zone;
    services = p.services ? p.services : LevelServices::none();
}

void BossDoor::enter_tree() {
    // Entering the tree again must not add a second box.
    if (set_up_) return;
    set_up_ = true;
    set_global_position(rect_px.center());
    add_box(rect_px.size);
    // Honours a closed flag set before the door entered the tree.
    set_collision_layer(closed ? layers::SOLID_WORLD : layers::NONE);
    set_collision_mask(layers::NONE);
    set_z_index(draw_order::world::PROPS);
    add_to_group(GROUP);
}

void BossDoor::close() {
    if (!closed) services->sfx("door_close");
    closed = true;
    set_collision_layer(layers::SOLID_WORLD);
    queue_redraw();
}

void BossDoor::open() {
    closed = false;
    set_collision_layer(layers::NONE);
    queue_redraw();
}

void BossDoor::draw(Canvas& canvas) {
    const Vec2 size = rect_px.size;
    const Rect2 box{size * -0.5f, size};
    if (closed) {
        canvas.draw_rect(box, SHUT_FILL);
        canvas.draw_rect_outline(box, INK, 2.0f);
        for (int k = 0; k < 4; ++k) {
            // Spreads four slanted bars evenly, 6 px in from top and bottom: a 48 px door has them
            // at -18, -6, 6 and 18 from its centre.
            const float y = box.position.y + 6.0f + static_cast<float>(k) * (size.y - 12.0f) / 3.0f;
            canvas.draw_line(Vec2{box.position.x + 2.0f, y + 3.0f}, Vec2{box.right() - 2.0f, y - 3.0f}, BARS, 2.5f);
        }
        return;
    }
    canvas.draw_rect(Rect2{box.position, Vec2{2.0f, size.y}}, FRAME);
    canvas.draw_rect(Rect2{Vec2{box.right() - 2.0f, box.position.y}, Vec2{2.0f, size.y}}, FRAME);
    canvas.draw_rect(Rect2{box.position, Vec2{size.x, 3.0f}}, FRAME);
}

}  // namespace kelvo
