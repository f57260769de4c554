/*
 * Keeps one flag, reached_, which picks the pennant's colour, is switched on by mark_reached and
 * can be set either way by load_state. The area's height feeds placing, respawning and drawing
 * alike, so the pole and the respawn point agree.
 */
#include "game/props/checkpoint.h"

#include "engine/render/canvas.h"
#include "game/core/collision_layers.h"
#include "game/levels/level_room.h"

namespace kelvo {

namespace {
constexpr Color INK = Color::from_rgba8(0x2a, 0x2a, 0x30);
constexpr Color LIT = Color::from_rgba8(0xff, 0xd3, 0x6e);
constexpr Color UNLIT = Color::from_rgba8(0x8a, 0x8f, 0x98);
}  // namespace

Checkpoint::Checkpoint() : Area2D("Checkpoint") {
    add_box(size_);
    set_collision_layer(layers::CHECKPOINTS);
    set_collision_mask(0);
    set_monitoring(false);
    add_to_group(GROUP);
}

void Checkpoint::set_size(Vec2 s) {
    size_ = s;
    set_shape_size(0, s);
    queue_redraw();
}

void Checkpoint::mark_reached() {
    if (reached_) return;
    reached_ = true;
    services->sfx("checkpoint");
    queue_redraw();
}

// y grows downward: with the default height of 48, a body 30 tall gets 24 - 15 = 9 below the
// centre.
Vec2 Checkpoint::respawn_point(float height) const { return global_position() + Vec2{0.0f, size_.y / 2.0f - height / 2.0f}; }

// Sets the flag directly rather than through mark_reached, so a rewind is silent and can also put
// the flag out.
void Checkpoint::load_state(RewindTape::Reader& in) {
    reached_ = in.flag();
    queue_redraw();
}

void Checkpoint::placed(LevelRoom& room, const Placement& p) {
    services = p.services;
    set_position(room.stand_pos(p.cell_centre, size_.y) - room.position());
}

void Checkpoint::draw(Canvas& canvas) {
    const float h = size_.y / 2.0f;
    canvas.draw_line(Vec2{0, h}, Vec2{0, -h}, INK, 2.0f);
    const Vec2 flag[3] = {{0, -h}, {14, -h + 6}, {0, -h + 12}};
    canvas.draw_polygon(flag, reached_ ? LIT : UNLIT);
}

}  // namespace kelvo
