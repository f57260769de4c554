/*
 * Moves a floor wave by its signed speed each step, ends it at its bound, and otherwise tests its
 * box against the hero's and repaints it. The box is centred on the node's position, and the
 * drawing works in local coordinates around that same centre, mirrored through dir so one outline
 * serves both directions.
 */
#include "game/bosses/enemy_wave.h"

#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"
#include "game/fx/juice/juice_fx.h"
#include "game/levels/play_ink.h"

namespace kelvo {

namespace {

constexpr Color INK = Color::from_rgba8(0x0e, 0x3a, 0x4a);
constexpr Color BODY = Color::from_rgba8(0x5f, 0xd0, 0xe6);
constexpr Color GLOW = Color::from_rgba8(0x48, 0xc8, 0xf0);
constexpr Color FOAM = Color::from_rgba8(0xf4, 0xff, 0xff);

}  // namespace

EnemyWave::EnemyWave() : Node2D("EnemyWave") { set_z_index(draw_order::world::SHOTS); }

void EnemyWave::enter_tree() {
    add_to_group(GROUP);
    // Spawned by a pattern after the room was inked: it takes the ink of the room it runs in.
    if (!has_outline()) play_ink::apply_from_room(*this);
}

Rect2 EnemyWave::rect() const {
    const Vec2 size{WIDTH, height};
    return Rect2{global_position() - size * 0.5f, size};
}

void EnemyWave::tick(float dt) {
    if (dead) return;
    age_ += dt;
    const Vec2 p = global_position();
    const float x = p.x + static_cast<float>(dir) * speed * dt;
    set_global_position(Vec2{x, p.y});
    // Tested before the hit, so the step that reaches the bound hurts nobody: from x 298 at speed
    // 150 and dir 1, 0.02 s gives 301, past a bound of 300.
    if ((dir >= 0 && x >= bound_x) || (dir < 0 && x <= bound_x)) {
        dead = true;
        queue_free();
        return;
    }
    // A hit does not spend the wave: take_damage is called on each step the boxes overlap.
    if (LevelHero* h = player.get(); h && h->box(HERO_INSET).intersects(rect())) h->take_damage(damage, x);
    queue_redraw();
}

void EnemyWave::draw(Canvas& canvas) {
    const float f = static_cast<float>(dir);
    const float w = WIDTH, h = height;
    JuiceFx::draw_boss_shot_glow(canvas, Vec2{}, 0.45f * std::max(w, h), GLOW);
    const std::array<Vec2, 8> pts{Vec2{-w / 2 * f, h / 2},       Vec2{-w / 2 * f, 0.0f},         Vec2{-w / 4 * f, -0.35f * h},
                                  Vec2{0.1f * w * f, -h / 2},    Vec2{0.45f * w * f, -0.3f * h}, Vec2{0.3f * w * f, -0.2f * h},
                                  Vec2{0.42f * w * f, 0.1f * h}, Vec2{w / 2 * f, h / 2}};
    canvas.draw_polygon(pts, BODY);
    // Left open, so the edge along the floor gets no ink.
    canvas.draw_polyline(pts, INK, 1.6f, false);
    const float wobble = services->reduce_motion() ? 0.0f : std::sin(age_ * 14.0f) * 1.2f;
    for (int k = 0; k < 4; ++k) {
        const float sign = k % 2 == 0 ? 1.0f : -1.0f;
        canvas.draw_circle(Vec2{(-8.0f + 6.0f * static_cast<float>(k)) * f, -0.4f * h + sign * wobble}, 1.8f, FOAM, 8);
    }
}

}  // namespace kelvo
