/*
 * Paces a ledge and turns away hits from the shielded side. One value, the direction, drives the
 * walk, the mirrored picture, the side that blocks and the side where the shield is drawn. A
 * blocked hit does not reach the base class; it starts a short timer that the tick runs down and
 * the drawing reads to light the shield.
 */
#include "game/cuadros/musa_rota/enemies/gargolin.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/shader.h"
#include "engine/render/sprite2d.h"
#include "game/cuadros/musa_rota/enemies/nave_look.h"

namespace kelvo {

namespace {
constexpr Color SHIELD = Color::from_rgba8(0xb4, 0xc2, 0xd8);
constexpr Color SHIELD_LIT = Color::from_rgba8(0xff, 0xf2, 0xb8);
constexpr Color SPARK = Color::from_rgba8(0xff, 0xf8, 0xdc);
constexpr float SHIELD_RADIUS = 14.0f;
constexpr float SHIELD_SPAN = 0.85f;
}  // namespace

Gargolin::Gargolin() : EnemyBase("Gargolin") {}

void Gargolin::setup() {
    EnemyBase::setup();
    show_pose(SPRITE, dir > 0);
}

bool Gargolin::is_front_blocked(const HitInfo& hit) const {
    const Vec2 me = global_position();
    // The source's place decides first, while it still exists and is a node: facing right, a
    // source 10 px to the right is blocked and one 10 px to the left is not.
    if (const auto* src = dynamic_cast<const Node2D*>(hit.source.get())) {
        const Vec2 s = src->global_position();
        if (s.y < me.y - ABOVE_SHARE * size.y) return false;
        const float x = s.x - me.x;
        if (std::fabs(x) > SIDE_DEADBAND) return (x > 0.0f ? 1 : -1) == dir;
    }
    // Here the hit's travel decides, and its sign is reversed: a hit moving left strikes the front
    // of a gargoyle facing right. With no direction either, the hit lands.
    if (std::fabs(hit.direction) > 0.01f) return (hit.direction > 0.0f ? 1 : -1) == -dir;
    return false;
}

bool Gargolin::take_hit(const HitInfo& hit) {
    if (!alive() || !can_be_hurt()) return false;
    if (is_front_blocked(hit)) {
        block_t_ = BLOCK_FLASH;
        services->sfx("wall_kick");
        queue_redraw();
        return false;
    }
    return EnemyBase::take_hit(hit);
}

void Gargolin::tick(float dt) {
    age_ += dt;
    block_t_ = std::max(0.0f, block_t_ - dt);
    const Vec2 p = global_position();
    const float d = static_cast<float>(dir);
    const float n = p.x + d * data->speed * dt;
    // Both probes look ahead of the next position, the wall 1 px past the leading edge and the
    // floor 2 px past it and 3 px below the feet.
    const bool wall = solid(Vec2{n + d * (size.x / 2.0f + 1.0f), p.y});
    const bool floor = solid(Vec2{n + d * (size.x / 2.0f + 2.0f), p.y + size.y / 2.0f + 3.0f});
    // A turn spends the tick without moving. Without a probe no floor can be found, so the missing
    // floor is ignored; otherwise it would turn on every tick.
    if (wall || (solid_probe && !floor))
        dir = -dir;
    else
        set_global_position(Vec2{n, p.y});
    show_pose(SPRITE, dir > 0);
    if (sprite) {
        // The bob lifts the picture by up to 1.4 px and leaves the body's position alone.
        const float bob = reduce_motion() ? 0.0f : std::fabs(std::sin(5.0f * age_)) * 1.4f;
        sprite->set_position(Vec2{0.0f, size.y / 2.0f - bob});
    }
}

void Gargolin::draw(Canvas& canvas) {
    if (!alive()) return;
    const float d = static_cast<float>(dir);
    // The centre lies 3 px inside the leading edge, so with a radius of 14 the shield reaches 11
    // px beyond it.
    const Vec2 c{d * (size.x / 2.0f + 2.0f) - d * 5.0f, 0.0f};
    const float facing_angle = dir > 0 ? 0.0f : 3.14159265f;
    const bool lit = block_t_ > 0.0f;
    canvas.draw_arc(c, SHIELD_RADIUS, facing_angle - SHIELD_SPAN, 2.0f * SHIELD_SPAN, 12,
                    lit ? SHIELD_LIT.with_alpha(0.95f) : SHIELD.with_alpha(0.55f), lit ? 2.6f : 1.5f);
    if (!lit) return;
    const Vec2 front = c + Vec2{std::cos(facing_angle), std::sin(facing_angle)} * SHIELD_RADIUS;
    for (float off : {-0.45f, 0.0f, 0.45f}) {
        const Vec2 u{std::cos(facing_angle + off), std::sin(facing_angle + off)};
        // The sparks fade with the timer: with 0.15 s left of 0.3 they are at half strength.
        canvas.draw_line(front + u * 3.0f, front + u * 12.0f, SPARK.with_alpha(block_t_ / BLOCK_FLASH), 1.8f);
    }
}

EnemyReach Gargolin::reach() const {
    EnemyReach r;
    r.add(EnemyReach::Kind::PATROL, EnemyReach::patrol(global_position(), size, [this](Vec2 q) { return solid(q); }));
    return r;
}

void Gargolin::update_visual() {
    EnemyBase::update_visual();
    // Set after the base's update, and skipped during a hurt flash so the resting lift does not
    // overwrite it.
    if (flash_material() && !shows_flash()) flash_material()->set_param("flash", nave_look::GARGOYLE_LIFT);
}

}  // namespace kelvo
