#include "game/cuadros/fauvo/boss/fauvo_fire_trail.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"

namespace kelvo {

namespace {

constexpr Color SPARK = Color::from_rgba8(0xff, 0xe8, 0x64);
constexpr Color EMBER = Color::from_rgba8(0xff, 0x7a, 0x20);
constexpr Color FLAME{0.96f, 0.34f, 0.1f, 1.0f};
constexpr Color CORE{1.0f, 0.88f, 0.36f, 1.0f};
constexpr Color INK = Color::from_rgba8(0x2a, 0x0b, 0x06);

}  // namespace

FauvoFireTrail::FauvoFireTrail() : Node2D("FauvoFireTrail") { set_z_index(draw_order::world::ENEMIES); }

void FauvoFireTrail::enter_tree() { add_to_group(GROUP); }

Rect2 FauvoFireTrail::rect() const {
    const Vec2 p = global_position();
    return Rect2{Vec2{p.x - SIZE.x / 2.0f, p.y - SIZE.y}, SIZE};
}

void FauvoFireTrail::tick(float dt) {
    if (gone_) return;
    age += dt;
    if (age >= ember + burn) {
        gone_ = true;
        queue_free();
        return;
    }
    if (is_burning())
        if (LevelHero* h = player.get(); h && h->box(HERO_INSET).intersects(rect())) h->take_damage(damage, global_position().x);
    queue_redraw();
}

void FauvoFireTrail::draw(Canvas& canvas) {
    if (age < ember) {
        const float u = std::clamp(age / std::max(ember, 0.001f), 0.0f, 1.0f);
        if (u > 0.0f) canvas.draw_arc(Vec2{0.0f, -4.0f}, 9.0f, -PI / 2.0f, TAU * u, 20, SPARK.with_alpha(0.95f), 1.6f);
        for (float x : {-6.0f, 0.0f, 6.0f}) canvas.draw_circle(Vec2{x, -3.0f}, 2.0f, EMBER.with_alpha(0.85f), 8);
        return;
    }
    const float u = std::clamp((age - ember) / std::max(burn, 0.001f), 0.0f, 1.0f);
    const float fade = 1.0f - 0.65f * u;
    const float flicker = services->reduce_motion() ? 0.0f : 3.0f * std::sin(26.0f * age);
    const float h = (20.0f + flicker) * (0.5f + 0.5f * fade);
    const std::array<Vec2, 5> outline{Vec2{-10.0f, 0.0f}, Vec2{-5.5f, -0.6f * h}, Vec2{0.0f, -h}, Vec2{5.5f, -0.55f * h},
                                      Vec2{10.0f, 0.0f}};
    canvas.draw_polygon(outline, FLAME.with_alpha(0.92f * fade));
    const std::array<Vec2, 3> inner{Vec2{-5.0f, 0.0f}, Vec2{0.0f, -0.66f * h}, Vec2{5.0f, 0.0f}};
    canvas.draw_polygon(inner, CORE.with_alpha(0.95f * fade));
    canvas.draw_polyline(outline, INK, 1.2f, true);
}

}  // namespace kelvo
