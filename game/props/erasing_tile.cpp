/*
 * Runs a floor tile through its stages, one physics step at a time. Changes of stage go through
 * enter(), which keeps the timer, the collision layer and the painted fill in step with state_.
 * Two clocks are kept: timer_ restarts with each stage and decides when it ends, while clock_ runs
 * on and drives the shaking. The shake moves the picture only; the body stays where it is.
 */
#include "game/props/erasing_tile.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/collision_layers.h"
#include "game/core/level_materials.h"
#include "game/fx/painted_fill.h"
#include "game/levels/level_hero.h"

namespace kelvo {

namespace {
constexpr Color INK = Color::from_rgba8(0x2a, 0x2a, 0x30);
constexpr Color DUST = Color::from_rgba8(0xc8, 0xc0, 0xb0);
constexpr Color LIP = Color::from_rgba8(0xc8, 0xb8, 0xa0);

Color with_alpha(Color c, float a) {
    c.a = a;
    return c;
}
}  // namespace

ErasingTile::ErasingTile() : StaticBody2D("ErasingTile") {
    add_box(SIZE);
    set_collision_layer(layers::SOLID_WORLD);
    set_collision_mask(0);
    add_to_group(Telegraphed::GROUP);
    add_to_group(GROUP);
}

Rect2 ErasingTile::rect() const { return Rect2{global_position() - SIZE * 0.5f, SIZE}; }

void ErasingTile::save_state(RewindTape& tape) const {
    tape.put(static_cast<int>(state_));
    tape.put(timer_);
    tape.put(clock_);
}

// Values are read in the order save_state wrote them. enter() zeroes timer_, so the saved time is
// held aside and set afterwards. Going through enter() and not touch() also keeps the load silent.
void ErasingTile::load_state(RewindTape::Reader& in) {
    const auto s = static_cast<State>(in.integer());
    const float timer = in.real();
    clock_ = in.real();
    if (s != state_) enter(s);
    timer_ = timer;
}

void ErasingTile::placed(LevelRoom& /*room*/, const Placement& p) {
    if (!p.level.empty()) level = p.level;
    set_player(p.player);
    services = p.services;
}

void ErasingTile::ready() {
    motion_.attach(*this, *services, [this] { queue_redraw(); });
    // Entering the level again keeps the fill already made.
    if (fill_) return;
    const Vec2 h = SIZE * 0.5f;
    auto fill = PaintedFill::make(LevelMaterials::of(this), level,
                                  {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}, 0.0f);
    // Taken before the move below hands the fill over to the tile's children.
    fill_ = fill.get();
    add_child_node(std::move(fill));
}

void ErasingTile::touch() {
    if (state_ != State::SOLID) return;
    enter(State::TOUCHED);
    services->sfx("erase_tell");
}

void ErasingTile::enter(State s) {
    state_ = s;
    timer_ = 0.0f;
    set_collision_layer(s == State::GONE ? 0u : layers::SOLID_WORLD);
    if (fill_) {
        fill_->set_visible(s != State::GONE);
        fill_->set_position(Vec2{});
        fill_->set_color(Color::white());
    }
    queue_redraw();
}

bool ErasingTile::hero_stands_on() const {
    const LevelHero* hero = player_.get();
    if (!hero || !hero->is_on_floor()) return false;
    const Rect2 h = hero->box();
    const Rect2 r = rect();
    const float overlap_x = std::min(h.right(), r.right()) - std::max(h.left(), r.left());
    // For a tile from x 100 to 116, a hero whose right edge is at 101 overlaps by 1 and does not
    // count; at 103 the overlap is 3 and does. Boxes apart in x give a negative overlap, which
    // fails too.
    return std::fabs(h.bottom() - r.top()) <= STAND_TOLERANCE && overlap_x > OVERLAP_X;
}

void ErasingTile::physics_process(double dt) {
    const float step = static_cast<float>(dt);
    clock_ += step;
    timer_ += step;
    switch (state_) {
        case State::SOLID:
            if (hero_stands_on()) touch();
            return;
        case State::TOUCHED:
            // Stepping off does not stop the cycle: the tile gives way about 0.35 + 0.15 = 0.5 s
            // after the touch.
            if (timer_ >= TOUCH_DELAY) enter(State::ERASING);
            break;
        case State::ERASING:
            if (timer_ >= CRUMBLE_TIME) enter(State::GONE);
            break;
        case State::GONE: {
            const LevelHero* hero = player_.get();
            // Past its 3 s the tile still waits while the hero's box overlaps it, since turning
            // solid then would close on the hero. Without a hero only the time counts.
            if (timer_ >= REPAINT_AFTER && !(hero && hero->box().intersects(rect()))) enter(State::SOLID);
            return;
        }
    }
    // Trembling and crumbling move every step.
    if (fill_) {
        fill_->set_position(shake());
        // Fades from full to half: 0.075 s into the crumble the alpha is 1 - 0.5 * 0.5 = 0.75.
        if (state_ == State::ERASING)
            fill_->set_color(with_alpha(Color::white(), 1.0f - 0.5f * std::min(timer_ / CRUMBLE_TIME, 1.0f)));
    }
    queue_redraw();
}

Vec2 ErasingTile::shake() const {
    if (motion_.reduced()) return Vec2{};
    if (state_ == State::TOUCHED) return Vec2{0.6f * std::sin(70.0f * clock_), 0.0f};
    if (state_ == State::ERASING) return Vec2{1.6f * std::sin(90.0f * clock_), 0.8f * std::cos(77.0f * clock_)};
    return Vec2{};
}

void ErasingTile::draw(Canvas& canvas) {
    const Vec2 tl = -SIZE * 0.5f;
    if (state_ == State::GONE) {
        const Color ghost = with_alpha(DUST, 0.5f);
        // Dashes 2 long with gaps of 2 along the top and bottom edges keep the place of the
        // missing tile visible.
        for (float x : {0.0f, 4.0f, 8.0f, 12.0f}) {
            canvas.draw_line(tl + Vec2{x, 0}, tl + Vec2{x + 2, 0}, ghost, 1.0f);
            canvas.draw_line(tl + Vec2{x, SIZE.y}, tl + Vec2{x + 2, SIZE.y}, ghost, 1.0f);
        }
        return;
    }
    const Vec2 o = tl + shake();
    if (state_ == State::ERASING) {
        const float p = std::min(timer_ / CRUMBLE_TIME, 1.0f);
        // The dust thickens from nothing to 0.6 while the fill beneath fades.
        canvas.draw_rect(Rect2{o, SIZE}, with_alpha(DUST, 0.6f * p));
    }
    canvas.draw_rect_outline(Rect2{o, SIZE}, INK, 1.0f);
    const Vec2 crack_a[4] = {o + Vec2{3, 0}, o + Vec2{6, 6}, o + Vec2{4, 9}, o + Vec2{8, 16}};
    const Vec2 crack_b[3] = {o + Vec2{16, 5}, o + Vec2{11, 8}, o + Vec2{13, 12}};
    canvas.draw_polyline(crack_a, INK, 1.0f);
    canvas.draw_polyline(crack_b, INK, 1.0f);
    canvas.draw_rect(Rect2{o, Vec2{SIZE.x, 2}}, LIP);
}

}  // namespace kelvo
