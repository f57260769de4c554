/*
 * Moves and paints one thrown coin. Each physics step runs tick, which moves the coin and then
 * tests its new place against the hero, its age and the solid probe; each of these can lead to
 * end, whose dead flag stops later ticks from moving it or hurting him again.
 */
#include "game/cuadros/dorada/enemies/relicario_coin.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"
#include "game/enemies/enemy_drop.h"

namespace kelvo {

namespace {
constexpr Color GOLD = Color::from_rgba8(0xff, 0xda, 0x52);
constexpr Color RIM = Color::from_rgba8(0x3c, 0x20, 0x08);
constexpr Color GLINT = Color::from_rgba8(0xff, 0xfb, 0xe0);
constexpr float SPIN = 16.0f;
}  // namespace

RelicarioCoin::RelicarioCoin() : Node2D("RelicarioCoin") { set_z_index(draw_order::world::SHOTS); }

void RelicarioCoin::enter_tree() {
    add_to_group(GROUP);
    add_to_group(EnemyDrop::GROUP);
}

Rect2 RelicarioCoin::rect() const {
    const Vec2 at = global_position();
    return Rect2{at.x - RADIUS, at.y - RADIUS, 2.0f * RADIUS, 2.0f * RADIUS};
}

void RelicarioCoin::end() {
    if (dead) return;
    dead = true;
    queue_free();
}

void RelicarioCoin::tick(float dt) {
    if (dead) return;
    age_ += dt;
    velocity.y += GRAVITY * dt;
    set_global_position(global_position() + velocity * dt);
    // The hero is tested before the walls, so a coin that reaches both in one step still hurts
    // him.
    if (LevelHero* hero = player.get(); hero && hero->box(HERO_INSET).intersects(rect())) {
        hero->take_damage(damage, global_position().x);
        end();
        return;
    }
    if (age_ >= MAX_AGE || (age_ > SOLID_GRACE && solid_probe && solid_probe(global_position()))) {
        end();
        return;
    }
    queue_redraw();
}

void RelicarioCoin::draw(Canvas& canvas) {
    // The half-width follows |cos| from 0.4 to 1.0 of RADIUS: 4.5 * 0.4 = 1.8 edge-on, 4.5
    // face-on.
    const float w = std::max(1.8f, RADIUS * (0.4f + 0.6f * std::fabs(std::cos(SPIN * age_))));
    const Vec2 coin[4] = {{0.0f, -RADIUS}, {w, 0.0f}, {0.0f, RADIUS}, {-w, 0.0f}};
    canvas.draw_polygon(coin, GOLD);
    canvas.draw_circle_outline(Vec2{}, 0.72f * RADIUS, RIM, 1.2f, 12);
    canvas.draw_circle(Vec2{-1.0f, -1.0f}, 1.3f, GLINT, 8);
}

}  // namespace kelvo
