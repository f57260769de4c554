/*
 * Runs a plank through SOLID, TOUCHED, COLLAPSING and GONE, then back to SOLID. Within this code,
 * state changes go through enter, which restarts the stage timer and sets the collision layer, so
 * physics and is_solid agree. tick moves the stages on by time, and touch starts the collapse and
 * spreads it one plank to each side. timer_ measures the current stage and drives the sag, while
 * clock_ keeps running across stages and drives the shaking and the falling specks.
 */
#include "game/cuadros/coloso_fresco/mechanics/andamio.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/scene/scene_tree.h"
#include "game/core/collision_layers.h"
#include "game/core/draw_order.h"

namespace kelvo {

namespace {
constexpr Color INK = Color::from_rgba8(0x2a, 0x1c, 0x14);
constexpr Color WOOD = Color::from_rgba8(0xa8, 0x74, 0x44);
constexpr Color WOOD_LIGHT = Color::from_rgba8(0xe0, 0xb8, 0x80);
constexpr Color BRACE = Color::from_rgba8(0x4a, 0x32, 0x22);
constexpr Color ROPE = Color::from_rgba8(0xd8, 0xc4, 0x94);
constexpr Color SPECK = Color::from_rgba8(0xf0, 0xe6, 0xd4);
constexpr float HALF = 8.0f;
}  // namespace

Andamio::Andamio() : StaticBody2D("Andamio") {
    // The body's origin is the middle of the cell. Lifting the 8 px box by 4 puts it from -8 to 0,
    // so its top lines up with the top of the cell.
    add_box(PLANK_SIZE, Vec2{0.0f, -BOX_LIFT});
    set_one_way(true, ONE_WAY_MARGIN);
    set_collision_layer(layers::SOLID_WORLD);
    // The plank looks for no collisions itself; other bodies find it through its layer.
    set_collision_mask(0);
    set_z_index(draw_order::world::PROPS);
    add_to_group(Telegraphed::GROUP);
    add_to_group(GROUP);
    add_to_group(LevelHero::UNSAFE_FLOOR_GROUP);
}

void Andamio::placed(LevelRoom& /*room*/, const Placement& p) {
    player = WeakRef<LevelHero>(p.player);
    services = p.services;
}

void Andamio::save_state(RewindTape& tape) const {
    tape.put(static_cast<int>(state_));
    tape.put(timer_);
    tape.put(clock_);
}

// Values must be read in the order save_state wrote them: stage, stage time, clock.
void Andamio::load_state(RewindTape::Reader& in) {
    const auto s = static_cast<State>(in.integer());
    const float timer = in.real();
    clock_ = in.real();
    // enter sets the timer to zero, so the saved time is written back after it. Going through
    // enter also restores the collision layer, for example when rewinding from GONE to SOLID.
    if (s != state_) enter(s);
    timer_ = timer;
    queue_redraw();
}

void Andamio::ready() {
    motion_.attach(*this, *services, [this] { queue_redraw(); });
}

Rect2 Andamio::plank_rect() const { return Rect2{global_position() + Vec2{-HALF, -HALF}, PLANK_SIZE}; }

// A hero jumping up through the one-way board is not on a floor, so it does not set the plank off.
// The overlap is negative when the two are apart. A plank from 92 to 108 counts a hero whose left
// edge is at 105, with 3 px over it, but not one at 106, with exactly 2.
bool Andamio::hero_stands_on() const {
    const LevelHero* hero = player.get();
    if (!hero || !hero->is_on_floor()) return false;
    const Rect2 h = hero->box();
    const float x = global_position().x;
    const float top = global_position().y - HALF;
    const float overlap_x = std::min(h.right(), x + HALF) - std::max(h.left(), x - HALF);
    return std::fabs(h.bottom() - top) <= STAND_TOLERANCE && overlap_x > OVERLAP_X;
}

void Andamio::touch(bool propagate) {
    if (state_ != State::SOLID) return;
    // The plank leaves SOLID before its neighbours are searched, so touching it again does
    // nothing.
    enter(State::TOUCHED);
    if (!propagate) return;
    services->sfx("erase_tell");
    SceneTree* t = tree();
    if (!t) return;
    const Vec2 me = global_position();
    for (Node* n : t->nodes_in_group(GROUP)) {
        auto* other = dynamic_cast<Andamio*>(n);
        if (!other || other == this || other->state_ != State::SOLID) continue;
        const Vec2 p = other->global_position();
        // Neighbours are touched without spreading further, otherwise a whole row would fall like
        // dominoes. From a plank at x 100, the one at 116 goes too and the one at 132 stays. They
        // also skip the sound, so it plays once.
        if (std::fabs(p.y - me.y) < NEIGHBOUR_DY && std::fabs(p.x - me.x) <= NEIGHBOUR_DX) other->touch(false);
    }
}

void Andamio::enter(State s) {
    state_ = s;
    timer_ = 0.0f;
    set_collision_layer(s == State::GONE ? layers::NONE : layers::SOLID_WORLD);
    queue_redraw();
}

void Andamio::tick(float dt) {
    clock_ += dt;
    switch (state_) {
        case State::SOLID:
            if (hero_stands_on()) touch(true);
            break;
        case State::TOUCHED:
            timer_ += dt;
            // With the crumble time, the plank stops holding the hero 0.5 s after the touch: 0.35
            // s creaking and 0.15 s falling. It stays solid through both stages.
            if (timer_ >= TOUCH_DELAY) enter(State::COLLAPSING);
            break;
        case State::COLLAPSING:
            timer_ += dt;
            if (timer_ >= CRUMBLE_TIME) enter(State::GONE);
            break;
        case State::GONE: {
            timer_ += dt;
            const LevelHero* hero = player.get();
            // Coming back while the hero overlaps the board would trap the hero in it. The timer
            // keeps running while it waits, so the plank returns on the first step the hero is
            // clear. With no hero, time alone decides.
            if (timer_ >= REPAINT_AFTER && !(hero && hero->box().intersects(plank_rect()))) enter(State::SOLID);
            break;
        }
    }
    // A standing or a gone plank looks the same from step to step (each change of state redraws it);
    // only the creak and the fall move.
    if (state_ == State::TOUCHED || state_ == State::COLLAPSING) queue_redraw();
}

// The creak ends at 1.8 px and the fall starts from 1.8, so the board does not jump between
// stages. It ends at 4 px.
float Andamio::sag() const {
    if (state_ == State::TOUCHED) return 1.8f * std::min(timer_ / TOUCH_DELAY, 1.0f);
    if (state_ == State::COLLAPSING) return 1.8f + 2.2f * std::min(timer_ / CRUMBLE_TIME, 1.0f);
    return 0.0f;
}

Vec2 Andamio::wobble() const {
    // Reduced motion removes only the shaking; the sag stays, so the warning can still be seen.
    if (motion_.reduced()) return Vec2{};
    if (state_ == State::TOUCHED) return Vec2{0.9f * std::sin(68.0f * clock_), 0.0f};
    if (state_ == State::COLLAPSING) return Vec2{1.8f * std::sin(92.0f * clock_), 0.8f * std::cos(74.0f * clock_)};
    return Vec2{};
}

void Andamio::draw(Canvas& canvas) {
    if (state_ == State::GONE) {
        const Color faint = ROPE.with_alpha(0.4f);
        canvas.draw_line(Vec2{-HALF + 1, -HALF}, Vec2{-HALF + 1, -HALF + 4}, faint, 1.0f);
        canvas.draw_line(Vec2{HALF - 1, -HALF}, Vec2{HALF - 1, -HALF + 4}, faint, 1.0f);
        for (float x : {-7.0f, -3.0f, 1.0f, 5.0f})
            canvas.draw_line(Vec2{x, -HALF}, Vec2{x + 2.0f, -HALF}, WOOD.with_alpha(0.4f), 1.0f);
        return;
    }
    const Vec2 w = wobble();
    const Vec2 o = w + Vec2{0.0f, sag()};
    // The upper rope ends take only 0.4 of the shake and none of the sag, so the ropes stretch as
    // the board sinks.
    const Vec2 rope_top = w * 0.4f;
    // Ropes down the sides of the cell, and the crossed braces under the board.
    canvas.draw_line(rope_top + Vec2{-HALF + 1, -HALF}, o + Vec2{-HALF + 1, HALF}, ROPE, 1.0f);
    canvas.draw_line(rope_top + Vec2{HALF - 1, -HALF}, o + Vec2{HALF - 1, HALF}, ROPE, 1.0f);
    canvas.draw_line(o + Vec2{-HALF + 2, -2.0f}, o + Vec2{HALF - 2, HALF - 1}, BRACE, 1.4f);
    canvas.draw_line(o + Vec2{HALF - 2, -2.0f}, o + Vec2{-HALF + 2, HALF - 1}, BRACE, 1.4f);
    // The board: a wooden strip at the top of the cell with its light top, outline and knots.
    const Rect2 board{o + Vec2{-HALF, -HALF}, Vec2{16.0f, 6.0f}};
    canvas.draw_rect(board, WOOD);
    canvas.draw_rect(Rect2{board.position, Vec2{16.0f, 2.0f}}, WOOD_LIGHT);
    canvas.draw_rect_outline(board, INK, 1.0f);
    canvas.draw_circle(o + Vec2{-HALF + 1.5f, -HALF + 3.0f}, 1.3f, ROPE, 8);
    canvas.draw_circle(o + Vec2{HALF - 1.5f, -HALF + 3.0f}, 1.3f, ROPE, 8);
    if (is_warning()) {
        for (int i = 0; i < 3; ++i) {
            // Each speck falls at 28 px per second and wraps after 9 px, staying 1 to 10 px under
            // the board. The 3 px offsets spread the three evenly over that loop.
            const float below = 1.0f + std::fmod(28.0f * clock_ + 3.0f * static_cast<float>(i), 9.0f);
            canvas.draw_circle(o + Vec2{-5.0f + 5.0f * static_cast<float>(i), -HALF + 6.0f + below}, 0.9f, SPECK, 6);
        }
    }
}

}  // namespace kelvo
