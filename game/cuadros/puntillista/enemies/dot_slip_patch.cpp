/*
 * Ages a patch on the floor and, while the hero stands on it, rewrites the hero's horizontal
 * velocity each physics step. The running direction is remembered between steps in slide_dir_,
 * which lets the slide go on after the hero slows down. The patch frees itself at the end of its
 * life.
 */
#include "game/cuadros/puntillista/enemies/dot_slip_patch.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"

namespace kelvo {

namespace {
constexpr std::array<Color, 4> PATCH_COLORS = {Color::from_rgba8(0x28, 0xc2, 0xc8), Color::from_rgba8(0xf6, 0xe8, 0x4c),
                                               Color::from_rgba8(0x38, 0x98, 0xe8), Color::from_rgba8(0x98, 0x60, 0xe0)};
}  // namespace

DotSlipPatch::DotSlipPatch() : Node2D("DotSlipPatch") {
    set_z_index(draw_order::world::PROPS);
    add_to_group(GROUP);
}

void DotSlipPatch::enter_tree() { queue_redraw(); }

bool DotSlipPatch::covers_player(const LevelHero* hero) const {
    if (!hero || !hero->is_on_floor()) return false;
    const Vec2 h = hero->global_position();
    const Vec2 p = global_position();
    const float feet = h.y + LevelHero::SIZE.y / 2.0f;
    return std::fabs(h.x - p.x) <= HALF_W + 8.0f && std::fabs(feet - p.y) <= FEET_TOLERANCE;
}

// Above RUNNING, the goal stays ahead of the current speed: 50 aims for 95 + 24 = 119, and 150
// aims for 174. At or below it, a remembered direction pulls the speed toward COAST_SPEED; with
// dir 0 the speed is left alone.
float DotSlipPatch::carried(float vx, int& dir, float dt) {
    if (std::fabs(vx) > RUNNING) {
        dir = vx > 0.0f ? 1 : -1;
        const float goal = static_cast<float>(dir) * (std::max(std::fabs(vx), SLIP_MIN_SPEED) + SLIP_EXTRA);
        return move_toward(vx, goal, SLIP_BOOST * dt);
    }
    if (dir != 0) return move_toward(vx, static_cast<float>(dir) * COAST_SPEED, COAST_BOOST * dt);
    return vx;
}

void DotSlipPatch::step(float dt) {
    age_ += dt;
    if (age_ >= life_span) {
        queue_free();
        return;
    }
    // With the default life of 3.5 the fade starts at 2.7, and at 3.1 it is 1 - 0.4 / 0.8 = 0.5.
    const float fade = std::clamp(1.0f - (age_ - (life_span - FADE_TIME)) / FADE_TIME, 0.0f, 1.0f);
    if (std::fabs(modulate().a - fade) > 0.001f) set_modulate(Color{1.0f, 1.0f, 1.0f, fade});
    LevelHero* h = player.get();
    if (!h) return;
    // Stepping off or jumping forgets the direction, so a hero who comes back at a standstill is
    // not pushed.
    if (!covers_player(h)) {
        slide_dir_ = 0;
        return;
    }
    Vec2 v = h->velocity();
    v.x = carried(v.x, slide_dir_, dt);
    h->set_velocity(v);
}

void DotSlipPatch::draw(Canvas& canvas) {
    for (int i = 0; i < 7; ++i) {
        const float x = -11.0f + static_cast<float>(i) * 22.0f / 6.0f;
        const float y = -1.8f + 1.1f * static_cast<float>(i % 2);
        canvas.draw_rect(Rect2{x - 2.0f, y - 2.0f, 4.0f, 4.0f}, PATCH_COLORS[static_cast<size_t>(i % 4)].with_alpha(0.88f));
        canvas.draw_rect(Rect2{x - 1.2f - 0.75f, y - 1.2f - 0.75f, 1.5f, 1.5f}, Color::white().with_alpha(0.78f));
    }
}

}  // namespace kelvo
