/*
 * Moves the disc and the wall, and draws all four things the colossus launches; the chunk and the
 * crack take their motion from their base classes. Each tick of the disc or wall advances it,
 * tests the hero's box against rect() and, at the end of its path, sets done and dead and queues
 * its deletion, which the patterns poll. Shapes are drawn around the node's own centre. Direction,
 * speed, bounds, hero and services must be filled in before a node enters the room, since services
 * is used without a null check.
 */
#include "game/cuadros/coloso_fresco/boss/coloso_shots.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/cuadros/coloso_fresco/boss/coloso.h"
#include "game/fx/juice/juice_fx.h"

namespace kelvo {

namespace {

constexpr Color INK = Color::from_rgba8(0x2a, 0x1e, 0x1a);
constexpr Color PLASTER = Color::from_rgba8(0xf0, 0xe4, 0xcc);
constexpr Color PLASTER_SHADE = Color::from_rgba8(0xd8, 0xc4, 0xa4);
constexpr Color TERRACOTTA = Color::from_rgba8(0xc8, 0x64, 0x3c);
constexpr Color LAPIS = Color::from_rgba8(0x3a, 0x5a, 0x9a);
constexpr Color BRICK = Color::from_rgba8(0xb0, 0x5a, 0x3c);
constexpr Color PALE = Color::from_rgba8(0xff, 0xf2, 0xdc);
constexpr Color DUST = Color::from_rgba8(0xf4, 0xec, 0xe0);

// Moves `from` toward `to` by at most `step`.
float approach(float from, float to, float step) {
    // The result stops at `to` instead of passing it: from 10 toward 12 by 5 gives 12. The step
    // must not be negative.
    if (from < to) return std::min(to, from + step);
    return std::max(to, from - step);
}

}  // namespace

// --- the chunk ---

void TrozoFresco::draw(Canvas& canvas) {
    const float w = block_width;
    Vec2 s{};
    if (state == State::WARN) {
        // Only the piece trembles, by up to 1.4 at about 13 swings a second. The floor mark below
        // leaves s out, so the landing spot stays steady and readable.
        if (!services->reduce_motion()) s.x = 1.4f * std::sin(82.0f * t_);
        // Distance from the chunk down to the floor in its own coordinates: a chunk at 100 over a
        // floor at 400 gives 300. The mark drawn there is as wide as the block.
        const float gy = floor_y - global_position().y;
        canvas.draw_dashed_line(Vec2{0.0f, 14.0f}, Vec2{0.0f, gy - 12.0f}, PALE.with_alpha(0.7f), 1.4f, 4.0f, 4.0f);
        canvas.draw_rect(Rect2{Vec2{-w / 2.0f, gy - 3.0f}, Vec2{w, 3.0f}}, INK.with_alpha(0.55f));
        const std::array<Vec2, 3> tri{Vec2{-w / 2.0f, gy - 3.0f}, Vec2{w / 2.0f, gy - 3.0f}, Vec2{0.0f, gy - 14.0f}};
        canvas.draw_polygon(tri, TERRACOTTA.with_alpha(0.85f));
        canvas.draw_polyline(tri, PALE, 1.2f, true);
    }
    JuiceFx::draw_boss_shot_glow(canvas, s, 0.36f * w, PLASTER_SHADE);
    const float hw = w / 2.0f;
    // Widths scale with the block while heights are fixed between -13 and 13, so a wider chunk
    // stretches sideways only.
    const std::array<Vec2, 6> piece{s + Vec2{-hw, -9.0f}, s + Vec2{-hw * 0.4f, -13.0f}, s + Vec2{hw * 0.8f, -11.0f},
                                    s + Vec2{hw, 4.0f},   s + Vec2{hw * 0.2f, 13.0f},   s + Vec2{-hw * 0.9f, 9.0f}};
    canvas.draw_polygon(piece, PLASTER);
    canvas.draw_rect(Rect2{s + Vec2{-hw * 0.5f, -6.0f}, Vec2{hw * 0.7f, 7.0f}}, LAPIS);
    canvas.draw_polyline(piece, INK, 1.4f, true);
    const std::array<Vec2, 4> crack{s + Vec2{hw * 0.3f, -11.0f}, s + Vec2{hw * 0.1f, -3.0f}, s + Vec2{hw * 0.45f, 3.0f},
                                    s + Vec2{hw * 0.2f, 10.0f}};
    canvas.draw_polyline(crack, INK, 1.0f);
}

// --- the disc ---

void ColosoDisc::enter_tree() {
    EnemyWave::enter_tree();
    add_to_group(GROUP);
    // Remembers the throwing side, because dir flips at the turn. It is read on entering the tree,
    // so dir has to be set before add_child().
    forward_dir = dir;
}

Rect2 ColosoDisc::rect() const {
    // The hit area is the 32 by 32 square around the disc, so its corners reach a little past the
    // drawn circle.
    const Vec2 s{2.0f * RADIUS, 2.0f * RADIUS};
    return Rect2{global_position() - s * 0.5f, s};
}

void ColosoDisc::tick(float dt) {
    if (done || dead) return;
    age_ += dt;
    Vec2 p = global_position();
    const float f = static_cast<float>(forward_dir);
    if (!returning) {
        p.x += f * speed * dt;
        p.y = approach(p.y, out_y, OUT_RISE * dt);
        if ((forward_dir > 0 && p.x >= bound_x) || (forward_dir < 0 && p.x <= bound_x)) {
            // Snapping to the bound drops any overshoot from a long frame: reaching 585 with the
            // bound at 580 turns at 580. Setting returning here also makes the sound and the
            // chunks below happen once per throw.
            p.x = bound_x;
            returning = true;
            dir = -forward_dir;
            services->sfx("hit_enemy");
            // The phase is read at the turn, so a disc thrown in the first phase still brings
            // chunks down if the second has begun by then. The boss may already be gone, hence the
            // check.
            if (Coloso* b = boss.get(); b && b->phase_index >= 1) b->spawn_phase2_chunks(2);
        }
    } else {
        p.x -= f * speed * dt;
        p.y = approach(p.y, return_y, BACK_RISE * dt);
        // Home is where it was thrown, tested on the opposite side from the turn. This branch
        // returns before the hero test, so the disc deals no hit on its last tick.
        if ((forward_dir > 0 && p.x <= origin_x) || (forward_dir < 0 && p.x >= origin_x)) {
            set_global_position(p);
            done = true;
            dead = true;
            queue_free();
            return;
        }
    }
    set_global_position(p);
    if (LevelHero* h = player.get(); h && h->box(HERO_INSET).intersects(rect())) h->take_damage(damage, p.x);
    queue_redraw();
}

void ColosoDisc::draw(Canvas& canvas) {
    JuiceFx::draw_boss_shot_glow(canvas, Vec2{}, 17.6f, GLOW);
    canvas.draw_circle(Vec2{}, RADIUS, PLASTER, 28);
    canvas.draw_circle_outline(Vec2{}, RADIUS, INK, 1.6f, 28);
    canvas.draw_circle_outline(Vec2{}, 10.4f, TERRACOTTA, 1.4f, 24);
    // Spin follows dir, so the spokes turn the other way on the return; with reduced motion they
    // stand still.
    const float turn = services->reduce_motion() ? 0.0f : SPIN * age_ * static_cast<float>(dir);
    for (int k = 0; k < 4; ++k) {
        const float a = turn + static_cast<float>(k) * PI / 2.0f;
        const Vec2 d{std::cos(a), std::sin(a)};
        canvas.draw_line(d * 3.0f, d * 14.5f, INK, 1.4f);
    }
    canvas.draw_circle(Vec2{}, 3.5f, TERRACOTTA, 12);
}

// --- the crack ---

void GrietaFresco::draw(Canvas& canvas) {
    const float f = static_cast<float>(dir);
    const float w = WIDTH, h = height;
    // The glow never shrinks below that of a crack 28 high, so the default 24 gets a radius of
    // 12.6.
    JuiceFx::draw_boss_shot_glow(canvas, Vec2{}, 0.45f * std::max(28.0f, h), GLOW);
    // Every x carries f, which mirrors the shard for a crack running left. The foot at h/2 rests
    // on the floor because the node sits half a height above it.
    const std::array<Vec2, 7> shard{Vec2{-w / 2 * f, h / 2},     Vec2{-0.3f * w * f, -0.1f * h}, Vec2{-0.1f * w * f, 0.05f * h},
                                    Vec2{0.05f * w * f, -h / 2}, Vec2{0.2f * w * f, -0.05f * h}, Vec2{0.38f * w * f, -0.2f * h},
                                    Vec2{w / 2 * f, h / 2}};
    canvas.draw_polygon(shard, PLASTER);
    canvas.draw_polyline(shard, INK, 1.4f, true);
    canvas.draw_line(Vec2{-0.2f * w * f, h / 2}, Vec2{0.05f * w * f, -0.3f * h}, TERRACOTTA, 1.4f);
    canvas.draw_line(Vec2{0.15f * w * f, h / 2}, Vec2{0.25f * w * f, 0.0f}, INK, 1.0f);
}

// --- the pushing wall ---

void MuroEmpuje::enter_tree() {
    EnemyWave::enter_tree();
    add_to_group(GROUP);
}

Rect2 MuroEmpuje::rect() const { return Rect2{global_position() - box_size * 0.5f, box_size}; }

void MuroEmpuje::tick(float dt) {
    if (done || dead) return;
    age_ += dt;
    const float f = static_cast<float>(dir);
    Vec2 p = global_position();
    p.x += f * speed * dt;
    set_global_position(p);
    if (LevelHero* h = player.get(); h && h->box(HERO_INSET).intersects(rect())) {
        // Puts the hero just ahead of the front face: half the wall, half the hero and a gap of 1.
        float x = p.x + f * (box_size.x / 2.0f + LevelHero::SIZE.x / 2.0f + 1.0f);
        // Kept 14 px inside the span from the wall to its bound; once the span is shorter than that,
        // the bound's margin holds, so the hero is never pressed into the far wall.
        const float wall_side = p.x + f * CARRY_MARGIN;
        const float bound_side = bound_x - f * CARRY_MARGIN;
        // The order matters, since the bound is applied last and wins. Moving right at 560 with
        // the bound at 580, the wall side is 574 and the bound side 566, so the hero is placed at
        // 566. Moving left swaps min and max.
        x = dir >= 0 ? std::min(std::max(x, wall_side), bound_side) : std::max(std::min(x, wall_side), bound_side);
        // Only x is changed; the hero keeps the height of a jump or fall.
        h->place_at(Vec2{x, h->global_position().y});
        h->take_damage(damage, p.x - f * BLOW_BEHIND);
    }
    // Tested after the hero, so the wall still carries and strikes on the tick it arrives.
    if ((dir >= 0 && p.x >= bound_x) || (dir < 0 && p.x <= bound_x)) {
        done = true;
        dead = true;
        queue_free();
        return;
    }
    queue_redraw();
}

void MuroEmpuje::draw(Canvas& canvas) {
    const Vec2 h = box_size * 0.5f;
    JuiceFx::draw_boss_shot_glow(canvas, Vec2{}, 0.55f * box_size.y, GLOW);
    const Rect2 slab{-h, box_size};
    canvas.draw_rect(slab, PLASTER);
    canvas.draw_rect(Rect2{Vec2{-h.x + 3.0f, -h.y + 8.0f}, Vec2{8.0f, 5.0f}}, BRICK);
    // Both bricks sit 3 in from their side edge at any wall width.
    canvas.draw_rect(Rect2{Vec2{h.x - 11.0f, 6.0f}, Vec2{8.0f, 5.0f}}, BRICK);
    canvas.draw_rect_outline(slab, INK, 1.6f);
    const std::array<Vec2, 4> crack{Vec2{-2.0f, -h.y}, Vec2{2.0f, -h.y * 0.4f}, Vec2{-1.0f, h.y * 0.1f}, Vec2{3.0f, h.y * 0.6f}};
    canvas.draw_polyline(crack, INK, 1.0f);
    const float back = -static_cast<float>(dir);
    const float puff = services->reduce_motion() ? 0.0f : std::sin(age_ * 12.0f);
    for (int i = 0; i < 3; ++i) {
        const float fi = static_cast<float>(i);
        // Dust trails on the side away from the motion, at 4, 10 and 16 behind the slab, each puff
        // smaller than the one before.
        canvas.draw_circle(Vec2{back * (h.x + 4.0f + 6.0f * fi), h.y - 3.0f - fi - puff}, 3.5f - 0.6f * fi, DUST.with_alpha(0.7f),
                           10);
    }
}

}  // namespace kelvo
