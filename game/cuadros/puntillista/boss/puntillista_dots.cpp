/*
 * Moves, steers and paints the dots that hurt the hero. The shared step asks the concrete dot for
 * this step's velocity, moves it, then tests walls, the hero and age in that order. Whoever throws
 * a dot sets its hero reference and solid probe; with either unset, that test is skipped.
 */
#include "game/cuadros/puntillista/boss/puntillista_dots.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"
#include "game/cuadros/puntillista/puntillista_palette.h"

namespace kelvo {

namespace {
constexpr float PI_F = 3.14159265358979f;
constexpr const char* ENEMY_PROJECTILES = "enemy_projectiles";
constexpr Color HOMING_RIM = Color::from_rgba8(0x1e, 0x1a, 0x2e);
constexpr Color RING_RIM = Color::from_rgba8(0x1d, 0x19, 0x30);
constexpr Color SHINE = Color::from_rgba8(0xff, 0xfe, 0xf0);
constexpr Color RING_SHINE = Color::from_rgba8(0xff, 0xfe, 0xf2);

// fmod keeps the sign of its input, so a negative remainder is lifted by one full turn before pi
// is taken off. For -3pi/2 the steps give -pi/2, then 3pi/2, then pi/2.
float wrap_angle(float a) {
    a = std::fmod(a + PI_F, 2.0f * PI_F);
    if (a < 0.0f) a += 2.0f * PI_F;
    return a - PI_F;
}
}  // namespace

// Wrapping the difference makes the turn take the short way: from 170 to -170 degrees it is +20,
// not -340. The result has unit length whatever the length of `dir`, and `max_turn` must not be
// negative, since it gives both clamp bounds.
Vec2 turn_toward(Vec2 dir, Vec2 to, float max_turn) {
    const float current = dir.angle();
    const float diff = std::clamp(wrap_angle(to.angle() - current), -max_turn, max_turn);
    return Vec2::from_angle(current + diff);
}

GardenDot::GardenDot(std::string name, float r, int dmg, float life, int z)
    : Node2D(std::move(name)), radius(r), damage(dmg), life_span(life) {
    set_z_index(z);
}

// Removal is only queued, so the flag is what stops a later step or draw from acting on a spent
// dot.
void GardenDot::die() {
    if (dead_) return;
    dead_ = true;
    queue_free();
}

void GardenDot::step(float dt) {
    if (dead_) return;
    age_ += dt;
    const Vec2 v = motion(dt);
    const Vec2 p = position() + v * dt;
    set_position(p);
    const Vec2 at = global_position();
    // Walls are tested before the hero, so a dot that ends its step inside a solid point dies
    // without hurting him.
    if (solid_probe && solid_probe(at)) {
        die();
        return;
    }
    if (LevelHero* h = player.get()) {
        const Rect2 reach = h->box(-radius);
        if (reach.has_point(at)) {
            h->take_damage(damage, at.x);
            die();
            return;
        }
    }
    // Age is checked last, so a dot can still hit on its final step.
    if (age_ >= life_span) {
        die();
        return;
    }
    queue_redraw();
}

PuntillistaHomingDot::PuntillistaHomingDot() : GardenDot("PuntillistaHomingDot", RADIUS, 2, 3.4f, draw_order::world::FX) {}

void PuntillistaHomingDot::enter_tree() {
    add_to_group(GROUP);
    add_to_group(ENEMY_PROJECTILES);
    queue_redraw();
}

Vec2 PuntillistaHomingDot::motion(float dt) {
    // `age` already counts this step.
    const LevelHero* h = player.get();
    // Once the homing time is over the dot keeps its last direction until it dies. Within 2 pixels
    // of the hero (4 squared) it also holds course, as so short a vector gives no steady angle.
    if (h && age() < homing_duration) {
        const Vec2 to = h->global_position() - global_position();
        if (to.length_squared() > 4.0f) dir = turn_toward(dir, to, max_turn_rate * dt);
    }
    return dir * speed;
}

void PuntillistaHomingDot::draw(Canvas& canvas) {
    if (dead()) return;
    const Color c = garden::color(color_variant);
    const float tail_at[3] = {5.5f, 11.0f, 16.5f};
    const float tail_r[3] = {0.56f, 0.40f, 0.24f};
    const float tail_a[3] = {0.5f, 0.35f, 0.2f};
    for (int k = 0; k < 3; ++k) canvas.draw_circle(dir * -tail_at[k], tail_r[k] * RADIUS, c.with_alpha(tail_a[k]), 12);
    canvas.draw_circle(Vec2{}, RADIUS + 2.5f, c.with_alpha(0.32f), 16);
    canvas.draw_circle(Vec2{}, RADIUS, c, 16);
    canvas.draw_circle_outline(Vec2{}, RADIUS + 0.5f, HOMING_RIM.with_alpha(0.85f), 1.1f, 16);
    canvas.draw_circle(Vec2{-1.2f, -1.2f}, 0.42f * RADIUS, SHINE, 8);
}

PuntillistaRingDot::PuntillistaRingDot() : GardenDot("PuntillistaRingDot", RADIUS, 2, 3.2f, draw_order::world::FX) {}

void PuntillistaRingDot::enter_tree() {
    add_to_group(GROUP);
    add_to_group(ENEMY_PROJECTILES);
    queue_redraw();
}

void PuntillistaRingDot::draw(Canvas& canvas) {
    if (dead()) return;
    const Color c = garden::color(color_variant);
    canvas.draw_circle(Vec2{}, RADIUS + 2.0f, c.with_alpha(0.34f), 16);
    canvas.draw_circle(Vec2{}, RADIUS, c, 16);
    canvas.draw_circle_outline(Vec2{}, RADIUS + 0.4f, RING_RIM.with_alpha(0.85f), 1.1f, 16);
    canvas.draw_circle(Vec2{-1.0f, -1.0f}, 0.44f * RADIUS, RING_SHINE, 8);
}

PuntillistaDotProj::PuntillistaDotProj() : GardenDot("PuntillistaDotProj", RADIUS, 1, 2.6f, draw_order::world::HERO) {}

void PuntillistaDotProj::enter_tree() {
    add_to_group(ENEMY_PROJECTILES);
    add_to_group(GROUP);
    queue_redraw();
}

Vec2 PuntillistaDotProj::motion(float dt) {
    // Gravity is added before the move, so it already counts in this step: with gravity 100 and dt
    // 0.02, a level dot gains 2 pixels per second and drops 0.04 pixels.
    velocity.y += gravity * dt;
    return velocity;
}

void PuntillistaDotProj::draw(Canvas& canvas) {
    if (dead()) return;
    const Color c = garden::color(color_variant);
    // The tail is laid against the current velocity, so it swings round as gravity bends the path.
    const Vec2 back = heading() * -1.0f;
    canvas.draw_circle(back * 7.0f, 0.35f * RADIUS, c.with_alpha(0.3f), 8);
    canvas.draw_circle(back * 3.85f, 0.6f * RADIUS, c.with_alpha(0.55f), 10);
    canvas.draw_circle(Vec2{}, RADIUS + 2.0f, c.with_alpha(0.34f), 16);
    canvas.draw_circle(Vec2{}, RADIUS, c, 16);
    canvas.draw_circle(Vec2{-1.0f, -1.0f}, 0.45f * RADIUS, SHINE, 8);
}

}  // namespace kelvo
