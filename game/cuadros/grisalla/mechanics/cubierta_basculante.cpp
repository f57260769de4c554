/*
 * Cycles a plank through level, warning and tilt, and moves the hero by hand while it is tilted.
 * The tick drives the states and calls the drag, which asks whether the hero stands on the plank
 * and whether a wall is ahead before it shifts them. The collision box is set once at
 * construction, so the lean exists in the drawing alone. The drawing takes its timing from two
 * clocks: one restarts with each state, the other runs on so that the swaying does not jump
 * between states.
 */
#include "game/cuadros/grisalla/mechanics/cubierta_basculante.h"

#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/collision_layers.h"
#include "game/core/draw_order.h"
#include "game/cuadros/grisalla/mechanics/barniz_lastre_firme.h"
#include "game/levels/level_room.h"

namespace kelvo {

namespace {
constexpr Color BOARD = Color::from_rgba8(0x6e, 0x70, 0x76);
constexpr Color BOARD_LIGHT = Color::from_rgba8(0xb4, 0xb8, 0xc0);
constexpr Color SEAM = Color::from_rgba8(0x3a, 0x3c, 0x42, 110);
constexpr Color INK = Color::from_rgba8(0x14, 0x16, 0x1a);
constexpr Color POST = Color::from_rgba8(0x4a, 0x4e, 0x56);
constexpr Color LANTERN = Color::from_rgba8(0xf0, 0xec, 0xd8);
// The lantern's glow: over the dark hull, where no ink can stand out, it is what sets the deck off.
constexpr Color HALO = Color::from_rgba8(0xf0, 0xec, 0xd8, 120);
constexpr Color CHEVRON = Color::from_rgba8(0xe4, 0xe8, 0xee, 220);
constexpr Color WORN = Color::from_rgba8(0xe2, 0xe4, 0xe8);
// The ink around the board and along its post, heavier than a plank's seam: the painted filter
// smears a thin one into the deck's greys.
constexpr float BOARD_INK = 2.2f;
constexpr float POST_INK = 3.2f;
}  // namespace

CubiertaBasculante::CubiertaBasculante() : StaticBody2D("CubiertaBasculante") {
    // The node sits at the centre of its cell, so the box is raised by half its height to fill the
    // cell's upper half, from y = -8 to 0. plank_rect() must describe this same area.
    add_box(PLANK, Vec2{0.0f, -PLANK.y / 2.0f});
    set_one_way(true, ONE_WAY_MARGIN);
    set_collision_layer(layers::SOLID_WORLD);
    // The plank looks for no other body itself; others meet it through its layer.
    set_collision_mask(0);
    set_z_index(draw_order::world::PROPS);
    add_to_group(Telegraphed::GROUP);
    add_to_group(GROUP);
    add_to_group(LevelHero::UNSAFE_FLOOR_GROUP);
}

Rect2 CubiertaBasculante::plank_rect() const {
    const Vec2 p = global_position();
    return Rect2{Vec2{p.x - PLANK.x / 2.0f, p.y - PLANK.y}, PLANK};
}

float CubiertaBasculante::slide_mult(const LevelHero* hero) { return BarnizLastreFirme::deck_drag_for(hero); }

bool CubiertaBasculante::stands_on(const Rect2& hero_box, bool on_floor, float plank_top, float left, float right) {
    if (!on_floor) return false;
    if (std::fabs(hero_box.bottom() - plank_top) > STAND_TOLERANCE) return false;
    // The overlap is negative when the two are apart. On a plank from 32 to 48, a hero whose left
    // side is at 45 overlaps by 3 px and stands; at 46 it is 2 px, which is not enough.
    const float overlap = std::min(hero_box.right(), right) - std::max(hero_box.left(), left);
    return overlap > STAND_OVERLAP;
}

void CubiertaBasculante::tick(float dt) {
    state_t_ += dt;
    clock_ += dt;
    switch (state) {
        case State::LEVEL:
            if (state_t_ >= LEVEL_TIME + phase) {
                // Used up by the first level span: a phase of 0.7 makes that one 2.9 s long and
                // the later ones 2.2 s.
                phase = 0.0f;
                state = State::WARN;
                state_t_ = 0.0f;
                creak_considered_ = false;
            }
            break;
        case State::WARN:
            // The hero's distance is judged once, on the first tick of the warning. A hero who
            // comes within hearing later in the same warning gets no creak.
            if (!creak_considered_) {
                creak_considered_ = true;
                const LevelHero* h = player.get();
                if (h && std::fabs(h->global_position().x - global_position().x) < CREAK_HEARING) services->sfx("erase_tell");
            }
            if (state_t_ >= warning_time) {
                state = State::TILT;
                state_t_ = 0.0f;
            }
            break;
        case State::TILT:
            // Dragging comes before the time check, so the tick that ends the tilt still pulls the
            // hero, and does so with the old direction.
            drag(dt);
            if (state_t_ >= TILT_TIME) {
                state = State::LEVEL;
                state_t_ = 0.0f;
                // The side is switched on levelling out, not on tilting, so that the next warning
                // already points to the side that will sink.
                tilt_dir = -tilt_dir;
            }
            break;
    }
    queue_redraw();
}

void CubiertaBasculante::save_state(RewindTape& tape) const {
    tape.put(static_cast<int>(state));
    tape.put(tilt_dir);
    // The phase is saved because the first level span clears it; a rewind into that span needs it
    // back to end at the same moment.
    tape.put(phase);
    tape.put(state_t_);
    tape.put(clock_);
    tape.put(creak_considered_);
}

void CubiertaBasculante::load_state(RewindTape::Reader& in) {
    // Same order as in save_state, since the tape is read value by value.
    state = static_cast<State>(in.integer());
    tilt_dir = in.integer();
    phase = in.real();
    state_t_ = in.real();
    clock_ = in.real();
    creak_considered_ = in.flag();
}

void CubiertaBasculante::drag(float dt) {
    LevelHero* h = player.get();
    if (!h) return;
    const Rect2 plank = plank_rect();
    if (!stands_on(h->box(), h->is_on_floor(), plank.top(), plank.left(), plank.right())) return;
    // In a tick of 1/60 s this is about 0.43 px, or 0.22 px with the varnish.
    const float shift = static_cast<float>(tilt_dir) * SLIDE_SPEED * slide_mult(h) * dt;
    const Vec2 at = h->global_position();
    // The hero's position is set directly, so this probe is what stops the drag at a wall. A solid
    // point ahead cancels the whole step instead of shortening it. Without a room there is no wall
    // test.
    if (const LevelRoom* r = room.get()) {
        const float side = shift >= 0.0f ? 1.0f : -1.0f;
        const Vec2 probe{at.x + shift + side * (LevelHero::SIZE.x / 2.0f + WALL_AHEAD), at.y + WALL_BELOW};
        if (r->is_solid_px(probe)) return;
    }
    h->set_global_position(Vec2{at.x + shift, at.y});
}

void CubiertaBasculante::draw(Canvas& canvas) {
    const bool calm = services->reduce_motion();
    const float half = TILE / 2.0f;
    // The sinking end sways between 60 and 100 % of its 4 px, from 2.4 to 4 px; with reduced
    // motion it holds the full 4 px.
    const float sway_t = calm ? 1.0f : 0.8f + 0.2f * std::sin(2.2f * clock_);
    const float sink = state == State::TILT ? 4.0f * sway_t : 0.0f;
    const float f = static_cast<float>(tilt_dir);
    // The end on the tilt side sinks; the board stays within the top half of its cell.
    const float left_sink = f < 0.0f ? sink : 0.0f;
    const float right_sink = f > 0.0f ? sink : 0.0f;
    const std::array<Vec2, 4> board{Vec2{-half, -half + left_sink}, Vec2{half, -half + right_sink}, Vec2{half, 0.0f + right_sink},
                                    Vec2{-half, 0.0f + left_sink}};
    canvas.draw_polygon(board, BOARD);
    canvas.draw_line(Vec2{-half, -4.0f + left_sink * 0.5f}, Vec2{half, -4.0f + right_sink * 0.5f}, BOARD_LIGHT, 1.0f);
    for (int i = 1; i <= 3; ++i) {
        const float x = -half + 4.0f * static_cast<float>(i);
        // Each seam sinks in proportion to its place along the board: with the right end down by 4
        // px, the seams at x = -4, 0 and 4 sink by 1, 2 and 3 px.
        const float y_sink = left_sink + (right_sink - left_sink) * (x + half) / TILE;
        canvas.draw_line(Vec2{x, -half + y_sink}, Vec2{x, y_sink}, SEAM, 1.0f);
    }
    canvas.draw_polyline(board, INK, BOARD_INK, true);
    // The worn top of the planks, pale inside the ink: in a painting all of greys the board reads by
    // its two edges, dark out and light in, over the pale sky and the dark hull alike.
    const float in = BOARD_INK / 2.0f;
    canvas.draw_line(Vec2{-half + in, -half + left_sink + in + 0.75f}, Vec2{half - in, -half + right_sink + in + 0.75f}, WORN,
                     1.5f);

    float swing = 0.0f;
    const float p = state == State::WARN ? std::min(state_t_ / std::max(warning_time, 0.01f), 1.0f) : 0.0f;
    // The lantern leans towards the coming tilt, up to 6 px, and its wobble grows with p from
    // nothing. Reduced motion drops the wobble but keeps the lean, so the side can still be read.
    if (state == State::WARN) swing = f * 6.0f * p + (calm ? 0.0f : 1.5f * p * std::sin(14.0f * clock_));
    // The lean starts at the 6 px where the warning left it.
    if (state == State::TILT) swing = f * 6.0f + (calm ? 0.0f : 1.2f * std::sin(2.2f * clock_));
    const Vec2 post_top{0.4f * swing, -20.0f};
    canvas.draw_line(Vec2{0.0f, -half}, post_top, INK, POST_INK);
    canvas.draw_line(Vec2{0.0f, -half}, post_top, POST, 1.6f);
    const Vec2 lantern{swing, -12.0f};
    canvas.draw_line(post_top, lantern, POST, 0.8f);
    canvas.draw_circle(lantern, 5.5f, HALO, 14);
    canvas.draw_circle(lantern, 3.2f, LANTERN, 12);
    canvas.draw_circle_outline(lantern, 3.2f, INK, 1.0f, 12);

    if (state == State::WARN) {
        for (int i = 0; i < 3; ++i) {
            // Multiplying by f mirrors the chevrons. For a tilt to the right the tips lie at x =
            // 10, 15 and 20, each 2 px higher than the last, and point right.
            const float x = f * (10.0f + 5.0f * static_cast<float>(i));
            const float y = -14.0f - 2.0f * static_cast<float>(i);
            canvas.draw_line(Vec2{x - 2.0f * f, y - 2.5f}, Vec2{x, y}, CHEVRON, 1.2f);
            canvas.draw_line(Vec2{x, y}, Vec2{x - 2.0f * f, y + 2.5f}, CHEVRON, 1.2f);
        }
    }
}

}  // namespace kelvo
