#include "game/bosses/viruta.h"

#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"
#include "game/fx/juice/juice_fx.h"
#include "game/levels/play_ink.h"

namespace kelvo {

Viruta::Viruta(std::string name) : Node2D(std::move(name)) { set_z_index(draw_order::world::SHOTS); }

void Viruta::enter_tree() {
    add_to_group(Telegraphed::GROUP);
    add_to_group(GROUP);
    // Spawned by a pattern after the room was inked: it takes the ink of the room it falls in.
    if (!has_outline()) play_ink::apply_from_room(*this);
}

Rect2 Viruta::rect() const { return Rect2{global_position() - SIZE * 0.5f, SIZE}; }

void Viruta::tick(float dt) {
    if (state == State::WARN) {
        t_ += dt;
        if (t_ >= warning_time) state = State::FALL;
    } else if (state == State::FALL) {
        vy_ += gravity * dt;
        const Vec2 p = global_position() + Vec2{0.0f, vy_ * dt};
        set_global_position(p);
        if (LevelHero* h = player.get(); h && h->box(HERO_INSET).intersects(rect())) h->take_damage(damage, p.x);
        if (p.y + LANDING >= floor_y) {
            state = State::DONE;
            queue_free();
            return;
        }
    }
    queue_redraw();
}

float Viruta::shake() const {
    if (state != State::WARN || services->reduce_motion()) return 0.0f;
    return std::sin(t_ * 80.0f) * 1.2f;
}

void Viruta::draw(Canvas& canvas) {
    constexpr Color INK = Color::from_rgba8(0x3a, 0x10, 0x20);
    const Vec2 s{shake(), 0.0f};
    if (state == State::WARN) {
        const float gy = floor_y - global_position().y;
        // The guide down to where it lands is 2.2 px of solid pale dashes: thinner, the room's ink
        // stamped round it and the painted filter leave it a grey thread on the wood.
        canvas.draw_dashed_line(Vec2{0.0f, 10.0f}, Vec2{0.0f, gy - 12.0f}, Color::from_rgba8(0xff, 0xe6, 0xee, 235), 2.2f, 5.0f,
                                4.0f);
        const std::array<Vec2, 3> tri{Vec2{-7.0f, gy}, Vec2{7.0f, gy}, Vec2{0.0f, gy - 10.0f}};
        canvas.draw_polygon(tri, Color::from_rgba8(0xff, 0x5a, 0x7a, 217));
        canvas.draw_polyline(tri, Color::from_rgba8(0xff, 0xf2, 0xf6), 1.4f, true);
    }
    JuiceFx::draw_boss_shot_glow(canvas, s, 7.0f, Color::from_rgba8(0xff, 0x78, 0x9e));
    std::array<Vec2, 14> curl{};
    for (int i = 0; i < 14; ++i) {
        const float fi = static_cast<float>(i);
        const float r = 1.5f + 0.45f * fi;
        curl[static_cast<size_t>(i)] =
            s + Vec2{std::cos(0.7f * fi) * r * 0.9f, -6.0f + 0.9f * fi + std::sin(0.7f * fi) * r * 0.35f};
    }
    canvas.draw_polyline(curl, Color::from_rgba8(0xf2, 0xb0, 0xc0), 4.0f, false);
    canvas.draw_polyline(curl, INK, 1.0f, false);
}

}  // namespace kelvo
