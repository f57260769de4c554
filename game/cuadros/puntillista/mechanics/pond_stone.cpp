/*
 * Moves and paints one stone that rides the water and sinks under a hero's weight. Each step
 * advances the clock, builds the height afresh from resting height, bob and dip, and asks for a
 * repaint when one is due. The resting height is read from the position on first entering the
 * tree, so the stone must be placed before it is added.
 */
#include "game/cuadros/puntillista/mechanics/pond_stone.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/collision_layers.h"
#include "game/core/draw_order.h"

namespace kelvo {

namespace {
constexpr Color RIPPLE = Color::from_rgba8(0xd8, 0xf8, 0xff);
constexpr Color DIP_LINE = Color::from_rgba8(0xf6, 0xe8, 0x4c);
constexpr Color STONE = Color::from_rgba8(0x6c, 0x84, 0x8e);
constexpr Color STONE_TOP = Color::from_rgba8(0xc4, 0xdc, 0xce);
constexpr Color STONE_INK = Color::from_rgba8(0x1f, 0x32, 0x3c);
constexpr Color DOT_A = Color::from_rgba8(0xf6, 0xe8, 0x4c);
constexpr Color DOT_B = Color::from_rgba8(0x48, 0xa8, 0xe8);
constexpr Color DOT_C = Color::from_rgba8(0xf8, 0x94, 0x38);
}  // namespace

PondStone::PondStone() : StaticBody2D("PondStone") {
    // The box reaches from y -8 to 2 around the node. stood_on measures from that same -8, so a
    // new size or offset has to be carried over there.
    add_box(PLANK_SIZE, Vec2{0.0f, -3.0f});
    set_one_way(true, ONE_WAY_MARGIN);
    set_collision_layer(layers::SOLID_WORLD);
    set_collision_mask(0);
    set_z_index(draw_order::world::FRONT);
    add_to_group(GROUP);
}

// load_state reads these back in the same order. The resting height stays off the tape because it
// no longer changes once the stone has started.
void PondStone::save_state(RewindTape& tape) const {
    tape.put(clock_);
    tape.put(dip_);
    tape.put(position());
}

void PondStone::load_state(RewindTape::Reader& in) {
    clock_ = in.real();
    dip_ = in.real();
    set_position(in.vec2());
    queue_redraw();
}

void PondStone::enter_tree() {
    // A second entry would otherwise take a bobbed and dipped height for the resting one.
    if (started_) return;
    started_ = true;
    rest_y_ = position().y;
    queue_redraw();
}

bool PondStone::stood_on(const LevelHero& hero) const {
    if (!hero.is_on_floor()) return false;
    const Rect2 b = hero.box();
    const Vec2 c = global_position();
    const float overlap = std::min(b.right(), c.x + 8.0f) - std::max(b.left(), c.x - 8.0f);
    return std::fabs(b.bottom() - (c.y - 8.0f)) <= STAND_TOLERANCE && overlap > 1.0f;
}

void PondStone::physics_process(double dt) { tick(static_cast<float>(dt)); }

void PondStone::tick(float dt) {
    const LevelHero* h = player.get();
    // A sleeping stone stops its clock too, so it wakes at the same point of its bob. Without a
    // hero it keeps running.
    if (h && std::fabs(h->global_position().x - global_position().x) > ACTIVE_RANGE_X) return;
    clock_ += dt;
    const bool calm = services->reduce_motion();
    const float bob = calm ? 0.0f : BOB_AMPLITUDE * std::sin(BOB_SPEED * clock_ + phase_offset);
    const float goal = h && stood_on(*h) ? DIP_MAX : 0.0f;
    const float before = dip_;
    const float most = DIP_RATE * dt;
    // At 60 steps a second the dip changes by at most 0.4 a step, so the full 3.5 takes nine steps
    // and lands exactly on the goal.
    dip_ += std::clamp(goal - dip_, -most, most);
    set_position(Vec2{position().x, rest_y_ + bob + dip_});
    if (std::fabs(dip_ - before) > 0.05f) {
        queue_redraw();
        return;
    }
    if (calm) return;
    redraw_t_ -= dt;
    if (redraw_t_ <= 0.0f) {
        redraw_t_ = REDRAW_EVERY;
        queue_redraw();
    }
}

void PondStone::draw(Canvas& canvas) {
    const bool calm = services->reduce_motion();
    // q climbs from 0 towards 1 and starts over, taking the ripple marks from 9 out to 13.5 while
    // their alpha falls from 0.7 to 0.28.
    const float q = calm ? 0.0f : std::fmod(1.6f * clock_ + phase_offset, 1.0f);
    const float x = 9.0f + 4.5f * q;
    const Color ripple = RIPPLE.with_alpha(0.7f * (1.0f - 0.6f * q));
    canvas.draw_rect(Rect2{Vec2{-x - 1.3f, 1.7f}, Vec2{2.6f, 2.6f}}, ripple);
    canvas.draw_rect(Rect2{Vec2{x - 1.3f, 1.7f}, Vec2{2.6f, 2.6f}}, ripple);
    if (dip_ > 0.5f) canvas.draw_line(Vec2{-11, 4}, Vec2{11, 4}, DIP_LINE.with_alpha(0.65f), 1.4f);
    const Rect2 body{-8.0f, -7.0f, 16.0f, 9.0f};
    canvas.draw_rect(body, STONE);
    canvas.draw_rect(Rect2{-7.5f, -7.5f, 15.0f, 3.0f}, STONE_TOP);
    canvas.draw_rect_outline(body, STONE_INK, 1.2f);
    canvas.draw_rect(Rect2{-5.4f, -5.8f, 2.6f, 2.6f}, DOT_A.with_alpha(0.85f));
    canvas.draw_rect(Rect2{-0.3f, -6.2f, 2.4f, 2.4f}, DOT_B.with_alpha(0.85f));
    canvas.draw_rect(Rect2{3.3f, -4.7f, 2.4f, 2.4f}, DOT_C.with_alpha(0.8f));
}

}  // namespace kelvo
