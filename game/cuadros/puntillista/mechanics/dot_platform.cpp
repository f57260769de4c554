/*
 * Gathers eight loose dots into a one-way plank when the hero comes near and lets them scatter
 * again after the hero has been away for a while. tick() moves through DISPERSED, ASSEMBLING,
 * SOLID and DISPERSING, and a hero who returns during DISPERSING brings the plank straight back to
 * SOLID. State changes in play go through enter(), which keeps the timers, the collision layer and
 * the redraw in step. draw() places the dots from the same progress value in both directions. In
 * shadow the platform stays dispersed and shows only a dim outline.
 */
#include "game/cuadros/puntillista/mechanics/dot_platform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/rng.h"
#include "engine/render/canvas.h"
#include "game/core/collision_layers.h"
#include "game/core/draw_order.h"
#include "game/cuadros/puntillista/puntillista_palette.h"

namespace kelvo {

namespace {
constexpr Color SHADE_DOT{0.32f, 0.28f, 0.48f, 0.55f};
constexpr Color SHADE_OUTLINE{0.28f, 0.24f, 0.44f, 0.35f};
constexpr Color SHADE_STROKE{0.24f, 0.2f, 0.4f, 0.45f};
constexpr Color PLANK{0.98f, 0.96f, 0.86f, 1.0f};
constexpr Color PLANK_TOP = Color::from_rgba8(0xff, 0xf6, 0xa8);
constexpr Color PLANK_INK = Color::from_rgba8(0x20, 0x30, 0x48);
// The plank is pale on a pale garden: its ink is what sets it off, and the painted filter smears a
// thinner one into the dots around it.
constexpr float PLANK_INK_WIDTH = 2.2f;
// Half the side of a loose dot, before it gathers: big enough that its ink survives the filter.
constexpr float LOOSE_DOT = 2.6f;
// A loose dot is nearly opaque: a see-through one takes the garden's own colour under it.
constexpr float LOOSE_ALPHA = 0.9f;
// The ink under the outline of the plank that gathers.
constexpr float GATHER_INK_WIDTH = 2.6f;
constexpr Color GATHER_OUTLINE = Color::from_rgba8(0xff, 0xf4, 0xa0);
constexpr float PI_F = 3.14159265358979f;

void square(Canvas& canvas, Vec2 c, float r, Color color) { canvas.draw_rect(Rect2{c - Vec2{r, r}, Vec2{2 * r, 2 * r}}, color); }
}  // namespace

DotPlatform::DotPlatform() : StaticBody2D("DotPlatform") {
    // The box is centred 4 above the origin, matching a plank drawn from y -8 to 0, so the node's
    // position is the middle of its underside.
    add_box(PLANK_SIZE, Vec2{0.0f, -4.0f});
    set_one_way(true, ONE_WAY_MARGIN);
    set_collision_layer(layers::NONE);
    set_collision_mask(0);
    set_z_index(draw_order::world::ENEMIES);
    add_to_group(Telegraphed::GROUP);
    add_to_group(GROUP);
    add_to_group(LevelHero::UNSAFE_FLOOR_GROUP);
}

// Two rows of four: dot 0 rests at (-6.2, -6.2) and dot 5 at (-2.1, -2.2).
Vec2 DotPlatform::target_of(int i) { return Vec2{-6.2f + 4.1f * static_cast<float>(i % 4), i < 4 ? -6.2f : -2.2f}; }

// The same seed gives the same scatter. Each dot draws its angle first and its distance second, so
// adding or reordering draws changes the layout of all that follow.
std::array<Vec2, 8> DotPlatform::scatter_for(int seed) {
    Rng rng(SCATTER_SEED + SCATTER_SEED_STEP * static_cast<uint32_t>(seed));
    std::array<Vec2, 8> out{};
    for (Vec2& p : out) {
        const float a = rng.randf() * 2.0f * PI_F;
        const float d = rng.randf_range(12.0f, 22.0f);
        p = Vec2{d * std::cos(a), d * std::sin(a) - 4.0f};
    }
    return out;
}

float DotPlatform::assemble_progress() const {
    switch (state_) {
        case State::SOLID:
            return 1.0f;
        case State::ASSEMBLING:
            return std::clamp(stage_t_ / ASSEMBLE_TIME, 0.0f, 1.0f);
        // Runs backwards from 1 to 0, so the dots retrace their way out as the warning passes.
        case State::DISPERSING:
            return std::clamp(1.0f - stage_t_ / DISPERSE_WARN_TIME, 0.0f, 1.0f);
        case State::DISPERSED:
            return 0.0f;
    }
    return 0.0f;
}

void DotPlatform::save_state(RewindTape& tape) const {
    tape.put(static_cast<int>(state_));
    tape.put(stage_t_);
    tape.put(away_t_);
    tape.put(clock_);
}

// Values must be read in the order save_state() wrote them. This sets the state directly because
// enter() would zero the restored stage_t_; the collision layer isn't on the tape, so it is
// derived again from the state.
void DotPlatform::load_state(RewindTape::Reader& in) {
    state_ = static_cast<State>(in.integer());
    stage_t_ = in.real();
    away_t_ = in.real();
    clock_ = in.real();
    set_solid(is_solid());
    queue_redraw();
}

void DotPlatform::set_solid(bool solid) { set_collision_layer(solid ? layers::SOLID_WORLD : layers::NONE); }

void DotPlatform::enter(State s) {
    state_ = s;
    stage_t_ = 0.0f;
    // The time away is kept on entering the two moving states and starts afresh only in the
    // resting ones.
    if (s == State::SOLID || s == State::DISPERSED) away_t_ = 0.0f;
    set_solid(is_solid());
    redraw_t_ = 0.0f;
    queue_redraw();
}

void DotPlatform::enter_tree() {
    // Entering the tree again keeps the current state. The scatter is therefore computed once, and
    // color_seed, in_shadow, player and the position have to be set before the first entry.
    if (started_) return;
    started_ = true;
    scatter_ = scatter_for(color_seed);
    // Under a shadow zone it never gathers, so it never warns either: nothing for the warning's
    // listeners to wait for.
    if (in_shadow) remove_from_group(Telegraphed::GROUP);
    set_solid(false);
    // A hero who starts close by finds the plank already solid and need not wait for it to gather.
    if (const LevelHero* h = player.get(); h && !in_shadow) {
        if ((h->global_position() - global_position()).length() <= START_SOLID_RADIUS) enter(State::SOLID);
    }
    // Staggers the redraws of platforms with different seeds: seed 3 starts at 0.069, and seed 6
    // wraps from 0.138 to 0.018.
    redraw_t_ = std::fmod(0.023f * static_cast<float>(color_seed), 0.12f);
    queue_redraw();
}

bool DotPlatform::hero_on_top(const LevelHero& hero) const {
    if (!hero.is_on_floor()) return false;
    const Rect2 b = hero.box();
    const Vec2 c = global_position();
    const float top = c.y - 8.0f;
    // Negative when the two are apart. A hero whose left side is 5 right of the centre overlaps by
    // 8 - 5 = 3 and counts as standing on it.
    const float overlap = std::min(b.right(), c.x + 8.0f) - std::max(b.left(), c.x - 8.0f);
    return std::fabs(b.bottom() - top) <= STAND_TOLERANCE && overlap > 1.0f;
}

void DotPlatform::physics_process(double dt) { tick(static_cast<float>(dt)); }

void DotPlatform::tick(float dt) {
    const LevelHero* h = player.get();
    const Vec2 c = global_position();
    // Only a dispersed platform sleeps when the hero is far away; in the other states it keeps
    // running, so one left behind still finishes dispersing.
    if (h && std::fabs(h->global_position().x - c.x) > ACTIVE_RANGE_X && state_ == State::DISPERSED) return;
    clock_ += dt;
    if (in_shadow) {
        if (state_ != State::DISPERSED) enter(State::DISPERSED);
        return;
    }
    // With no hero the distance is huge, so a solid plank times out and a dispersed one stays as
    // it is.
    const float dist = h ? (h->global_position() - c).length() : 1.0e9f;
    const bool on_top = h && hero_on_top(*h);
    const State before = state_;
    switch (state_) {
        case State::DISPERSED:
            if (dist <= APPROACH_RADIUS) enter(State::ASSEMBLING);
            break;
        case State::ASSEMBLING:
            stage_t_ += dt;
            if (stage_t_ >= ASSEMBLE_TIME) enter(State::SOLID);
            break;
        case State::SOLID:
            // The time away has to be unbroken: a single tick back within the radius, or on top,
            // starts the hold again.
            if (dist <= LEAVE_RADIUS || on_top) {
                away_t_ = 0.0f;
            } else {
                away_t_ += dt;
                if (away_t_ >= HOLD_AFTER_LEAVE) enter(State::DISPERSING);
            }
            break;
        case State::DISPERSING:
            if (dist <= APPROACH_RADIUS || on_top) {
                enter(State::SOLID);
            } else {
                stage_t_ += dt;
                if (stage_t_ >= DISPERSE_WARN_TIME) enter(State::DISPERSED);
            }
            break;
    }
    if (state_ != before) return;  // redrawn on the change
    // A negative value means no periodic redraw. A solid plank doesn't move, so the redraw made on
    // entering that state is enough.
    float every = -1.0f;
    if (state_ == State::ASSEMBLING || state_ == State::DISPERSING) every = REDRAW_MOVING;
    if (state_ == State::DISPERSED && !services->reduce_motion() && h && std::fabs(h->global_position().x - c.x) < DRIFT_RANGE_X)
        every = REDRAW_DRIFT;
    if (every < 0.0f) return;
    redraw_t_ -= dt;
    if (redraw_t_ <= 0.0f) {
        redraw_t_ = every;
        queue_redraw();
    }
}

void DotPlatform::draw(Canvas& canvas) {
    const bool calm = services->reduce_motion();
    if (in_shadow) {
        for (const Vec2& p : scatter_) square(canvas, p * 0.72f, 1.5f, SHADE_DOT);
        canvas.draw_rect_outline(Rect2{Vec2{-8, -8}, Vec2{16, 8}}, SHADE_OUTLINE, 1.0f);
        canvas.draw_line(Vec2{-6, -7}, Vec2{6, -1}, SHADE_STROKE, 1.0f);
        return;
    }
    const float p = assemble_progress();
    if (state_ == State::SOLID || state_ == State::DISPERSING) {
        Vec2 wobble{};
        if (state_ == State::DISPERSING && !calm) wobble = Vec2{1.1f * std::sin(64.0f * clock_), 0.6f * std::cos(52.0f * clock_)};
        // While dispersing, the opacity falls from 0.9 to 0.55, so the plank is still visible when
        // the state ends.
        const float a = state_ == State::SOLID ? 0.92f : 0.55f + 0.35f * p;
        const Rect2 plank{Vec2{-8, -8} + wobble, Vec2{16, 8}};
        canvas.draw_rect(plank, PLANK.with_alpha(a));
        canvas.draw_rect(Rect2{plank.position, Vec2{16, 2.2f}}, PLANK_TOP.with_alpha(a));
        canvas.draw_rect_outline(plank, PLANK_INK.with_alpha(a), PLANK_INK_WIDTH);
        for (int i = 0; i < 8; ++i) {
            // At p = 1 the dot sits on its target and at p = 0 on its scatter point, which is
            // where the loose dots are drawn from next.
            const Vec2 at = scatter_[static_cast<size_t>(i)] + (target_of(i) - scatter_[static_cast<size_t>(i)]) * p + wobble;
            square(canvas, at, 1.8f, garden::color(color_seed + i).with_alpha(a));
        }
        return;
    }
    if (state_ == State::ASSEMBLING) {
        // Where the plank will be: pale on its ink, as the plank itself is, so it shows on the pale
        // garden as it grows in.
        const Rect2 plank{Vec2{-8, -8}, Vec2{16, 8}};
        canvas.draw_rect_outline(plank, PLANK_INK.with_alpha(0.35f + 0.6f * p), GATHER_INK_WIDTH);
        canvas.draw_rect_outline(plank, GATHER_OUTLINE.with_alpha(0.35f + 0.6f * p), 1.2f);
    }
    // Eases the gathering at both ends: a quarter of the way through, the dots have covered only
    // about 0.16 of the distance.
    const float s = 3.0f * p * p - 2.0f * p * p * p;
    const float r = LOOSE_DOT + 0.5f * p;
    for (int i = 0; i < 8; ++i) {
        const float fi = static_cast<float>(i);
        Vec2 drift{};
        if (!calm) drift = Vec2{2.0f * std::sin(2.1f * clock_ + 0.9f * fi), 1.8f * std::cos(1.8f * clock_ + fi)};
        // The drift shrinks as the dots gather, so the swaying dies out before they settle into
        // the plank.
        const Vec2 start = scatter_[static_cast<size_t>(i)] + drift * (1.0f - p);
        const Vec2 at = start + (target_of(i) - start) * s;
        square(canvas, at, r, garden::color(color_seed + i).with_alpha(LOOSE_ALPHA + (0.97f - LOOSE_ALPHA) * p));
        if (state_ == State::ASSEMBLING) square(canvas, at, 0.45f * r, Color::white().with_alpha(0.75f * p));
    }
}

}  // namespace kelvo
