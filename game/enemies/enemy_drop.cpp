/*
 * Flies a shot until its time runs out, it enters a solid or it touches the hero, and draws it
 * with a glow and a tail. Each step moves first and tests solids before the hero, so a drop
 * reaching both at once hurts nobody. Every ending goes through vanish, whose flag stops further
 * steps while the removal is queued.
 */
#include "game/enemies/enemy_drop.h"

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"
#include "game/fx/juice/juice_fx.h"

namespace kelvo {

namespace {
constexpr Color CORE = Color::from_rgba8(0xf0, 0xe6, 0xff);
constexpr Color INK = Color::from_rgba8(0x1b, 0x10, 0x30);
// The tail trails 2.6 radii behind, as thick as 1.4 radii.
constexpr float TAIL_LENGTH = 2.6f;
constexpr float TAIL_WIDTH = 1.4f;
}  // namespace

EnemyDrop::EnemyDrop() : Node2D("EnemyDrop") { set_z_index(draw_order::world::SHOTS); }

void EnemyDrop::enter_tree() { add_to_group(GROUP); }

void EnemyDrop::vanish() {
    dead = true;
    queue_free();
}

void EnemyDrop::tick(float dt) {
    if (dead) return;
    age_ += dt;
    velocity.y += gravity * dt;
    const Vec2 at = global_position() + velocity * dt;
    set_global_position(at);
    if (age_ >= life_time || (solid_probe && solid_probe(at))) {
        vanish();
        return;
    }
    if (LevelHero* hero = player.get()) {
        // Growing the box by the radius lets the drop's centre stand for its whole disc.
        if (hero->box(HERO_INSET).grow(radius).has_point(at)) {
            // Gone whether or not the hero took the damage, so an invulnerable hero is not hit later.
            hero->take_damage(damage, at.x);
            vanish();
            return;
        }
    }
    queue_redraw();
}

void EnemyDrop::draw(Canvas& canvas) {
    // A nearly still drop counts as falling, so its tail points up.
    const Vec2 dir = velocity.length() > 1.0f ? velocity.normalized() : Vec2{0.0f, 1.0f};
    JuiceFx::draw_enemy_drop_glow(canvas, radius, velocity, color);
    Color tail = color;
    tail.a *= 0.6f;
    canvas.draw_line(Vec2{}, -dir * (TAIL_LENGTH * radius), tail, TAIL_WIDTH * radius);
    canvas.draw_circle(Vec2{}, radius, color, 16);
    canvas.draw_circle(Vec2{}, radius / 2.0f, CORE, 12);
    canvas.draw_circle_outline(Vec2{}, radius, INK, 1.0f, 12);
}

}  // namespace kelvo
