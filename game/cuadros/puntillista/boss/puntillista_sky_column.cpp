#include "game/cuadros/puntillista/boss/puntillista_sky_column.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/bosses/pattern.h"
#include "game/core/draw_order.h"
#include "game/cuadros/puntillista/puntillista_palette.h"
#include "game/levels/play_ink.h"

namespace kelvo {

namespace {
constexpr Color FLOOR_BAR = Color::from_rgba8(0xff, 0xf4, 0xa0);
constexpr Color TRIANGLE = Color::from_rgba8(0xf8, 0x8c, 0x28);
constexpr Color SHINE = Color::from_rgba8(0xff, 0xfe, 0xf0);
// The violet of the garden's four dot colours, and the guide's width: a little over the warnings'
// usual line, its ink around it.
constexpr int GUIDE_VARIANT = 3;
constexpr float GUIDE_WIDTH = Pattern::WARNING_LINE + 0.5f;
}  // namespace

PuntillistaSkyColumn::PuntillistaSkyColumn() : Node2D("PuntillistaSkyColumn") { set_z_index(draw_order::world::FX); }

void PuntillistaSkyColumn::enter_tree() {
    add_to_group(GROUP);
    add_to_group(Telegraphed::GROUP);
    // Dots of the garden's own colours over the garden: the room's ink around the column says it falls.
    if (!has_outline()) play_ink::apply_from_room(*this);
    queue_redraw();
}

void PuntillistaSkyColumn::step(float dt) {
    switch (state) {
        case State::WARN:
            timer_ += dt;
            if (timer_ >= warning_time) {
                state = State::FALL;
                timer_ = 0.0f;
                drop_y_ = 0.0f;
            }
            break;
        case State::FALL: {
            drop_y_ += fall_speed * dt;
            const Vec2 o = global_position();
            const float head = o.y + drop_y_;
            const float tail = head - TAIL;
            if (LevelHero* h = player.get()) {
                const Rect2 hit{o.x - COLUMN_HALF_W, tail, 2.0f * COLUMN_HALF_W, HIT_HEIGHT};
                if (h->box().intersects(hit)) h->take_damage(damage, o.x);
            }
            if (tail >= floor_y) {
                state = State::DONE;
                queue_free();
                return;
            }
            break;
        }
        case State::DONE:
            return;
    }
    queue_redraw();
}

void PuntillistaSkyColumn::draw(Canvas& canvas) {
    const float f = floor_y - global_position().y;
    if (state == State::WARN) {
        const float p = std::clamp(timer_ / std::max(warning_time, 0.01f), 0.0f, 1.0f);
        for (int k = 0; k < 5; ++k) {
            const float fk = static_cast<float>(k);
            canvas.draw_circle(Vec2{-8.0f + 4.0f * fk, 3.0f * std::sin(1.4f * fk)}, 2.8f + p, garden::color(color_variant + k),
                               10);
        }
        // The guide down to the floor is always the garden's darkest dot colour: a yellow or orange
        // guide melts into the sunlit garden behind it.
        canvas.draw_dashed_line(Vec2{0.0f, 8.0f}, Vec2{0.0f, f - 4.0f}, garden::color(GUIDE_VARIANT), GUIDE_WIDTH, 6.0f, 6.0f);
        const float w = 11.0f - 5.0f * p;
        canvas.draw_line(Vec2{-w, f - 1.5f}, Vec2{w, f - 1.5f}, FLOOR_BAR.with_alpha(0.95f), 2.2f);
        const Vec2 tri[3] = {Vec2{-7.0f, f - 2.0f}, Vec2{7.0f, f - 2.0f}, Vec2{0.0f, f - 11.0f}};
        canvas.draw_polygon(tri, TRIANGLE.with_alpha(0.9f));
        return;
    }
    if (state != State::FALL) return;
    for (int i = 0; i < 6; ++i) {
        const float fi = static_cast<float>(i);
        const float y = drop_y_ - 6.5f * fi;
        if (y < 0.0f || y > f) continue;
        const Vec2 c{2.5f * std::sin(2.1f * fi), y};
        const float r = 4.4f - 0.35f * fi;
        const Color col = garden::color(color_variant + i);
        canvas.draw_circle(c, r + 1.5f, col.with_alpha(0.35f), 12);
        canvas.draw_circle(c, r, col, 12);
        canvas.draw_circle(c + Vec2{-1.0f, -1.0f}, 0.4f * r, SHINE, 8);
    }
}

}  // namespace kelvo
