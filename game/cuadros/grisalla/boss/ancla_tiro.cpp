/*
 * Moves the anchor through flight, rest and haul using the flags stuck, returning and caught. It
 * sets stuck and caught itself, while returning is set from outside by the pattern that threw it.
 * Contact damage is tested in all three stages, except on the step that catches it.
 */
#include "game/cuadros/grisalla/boss/ancla_tiro.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/cuadros/grisalla/boss/capitan.h"

namespace kelvo {

namespace {
constexpr Color IRON = Color::from_rgba8(0x4a, 0x4e, 0x56);
constexpr Color BARB = Color::from_rgba8(0x9a, 0xa0, 0xaa);
constexpr Color INK = Color::from_rgba8(0x14, 0x16, 0x1a);
constexpr Color SPARK = Color::from_rgba8(0xf0, 0xd8, 0x90);
}  // namespace

AnclaTiro::AnclaTiro() {
    set_name("AnclaTiro");
    height = 20.0f;
}

void AnclaTiro::enter_tree() {
    EnemyWave::enter_tree();
    add_to_group(GROUP);
}

void AnclaTiro::tick(float dt) {
    if (dead || caught) return;
    age_ += dt;
    Vec2 p = global_position();
    if (!stuck && !returning) {
        p.x += static_cast<float>(dir) * speed * dt;
        // The position is not pulled back to target_x, so the anchor rests up to one step beyond
        // it: about 4.3 px at speed 260 and 60 steps a second.
        if ((dir >= 0 && p.x >= target_x) || (dir < 0 && p.x <= target_x)) {
            stuck = true;
            services->sfx("hit_enemy");
        }
        set_global_position(p);
    } else if (returning) {
        // If the captain is gone the anchor stays where it is and still hurts.
        if (const Capitan* b = boss.get()) {
            const float bx = b->global_position().x;
            const float step = speed * HAUL_FACTOR * dt;
            // The min and max stop the haul at the captain's x, so a long step cannot carry the
            // anchor past him and back.
            p.x = p.x < bx ? std::min(bx, p.x + step) : std::max(bx, p.x - step);
            set_global_position(p);
            if (std::fabs(p.x - bx) <= CATCH_DISTANCE) {
                // The early return skips the damage test, and dead makes the pattern's live_hook()
                // treat the anchor as gone before it is actually freed.
                caught = true;
                dead = true;
                queue_free();
                return;
            }
        }
    }
    if (LevelHero* h = player.get(); h && h->box(HERO_INSET).intersects(rect())) h->take_damage(damage, p.x);
    queue_redraw();
}

void AnclaTiro::draw(Canvas& canvas) {
    const float f = static_cast<float>(dir);
    canvas.draw_line(Vec2{-10.0f * f, 0.0f}, Vec2{10.0f * f, 0.0f}, IRON, 3.0f);
    const std::array<Vec2, 4> bracket{Vec2{6.0f * f, -6.0f}, Vec2{10.0f * f, -6.0f}, Vec2{10.0f * f, 6.0f}, Vec2{6.0f * f, 6.0f}};
    canvas.draw_polyline(bracket, IRON, 2.4f, false);
    for (float s : {-1.0f, 1.0f}) {
        canvas.draw_line(Vec2{-10.0f * f, 0.0f}, Vec2{-14.0f * f, 7.0f * s}, IRON, 2.4f);
        canvas.draw_line(Vec2{10.0f * f, 0.0f}, Vec2{14.0f * f, 7.0f * s}, BARB, 2.0f);
    }
    canvas.draw_circle_outline(Vec2{}, 14.0f, INK, 0.9f, 24);
    if (stuck && !returning) {
        for (int k = 0; k < 3; ++k) {
            // Three sparks a third of a turn apart circle an ellipse, about one turn a second.
            const float a = 6.0f * age_ + TAU * static_cast<float>(k) / 3.0f;
            canvas.draw_circle(Vec2{15.0f * std::cos(a), 11.0f * std::sin(a)}, 1.4f, SPARK, 6);
        }
    }
}

}  // namespace kelvo
