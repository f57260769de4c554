#include "game/cuadros/fauvo/boss/fauvo_ring.h"

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"

namespace kelvo {

namespace {

constexpr Color HIGHLIGHT = Color::from_rgba8(0xff, 0xf6, 0xd0);
constexpr float RADIUS = 12.0f;

}  // namespace

FauvoRing::FauvoRing() : Node2D("FauvoRing") { set_z_index(draw_order::world::SHOTS); }

void FauvoRing::enter_tree() { add_to_group(GROUP); }

Rect2 FauvoRing::rect() const { return Rect2{global_position().x - WIDTH / 2.0f, floor_y - HEIGHT, WIDTH, HEIGHT}; }

void FauvoRing::tick(float dt) {
    if (dead) return;
    age_ += dt;
    const Vec2 p = global_position();
    const float x = p.x + static_cast<float>(dir) * speed * dt;
    set_global_position(Vec2{x, p.y});
    if ((dir >= 0 && x >= bound_x) || (dir < 0 && x <= bound_x)) {
        dead = true;
        queue_free();
        return;
    }
    if (!hurt_)
        if (LevelHero* h = player.get(); h && h->box(HERO_INSET).intersects(rect())) hurt_ = h->take_damage(damage, x);
    queue_redraw();
}

void FauvoRing::draw(Canvas& canvas) {
    const Vec2 c = Vec2{0.0f, floor_y - global_position().y - RADIUS};
    const float turn = services->reduce_motion() ? 0.0f : 9.0f * age_;
    for (size_t i = 0; i < COLORS.size(); ++i) {
        const float start = turn + static_cast<float>(i) * PI / 2.0f;
        canvas.draw_arc(c, RADIUS, start, PI / 2.0f - 0.15f, 8, COLORS[i], 4.0f);
    }
    canvas.draw_arc(c, 15.0f, -PI / 2.0f - 0.9f, 1.8f, 10, HIGHLIGHT.with_alpha(0.9f), 1.4f);
}

}  // namespace kelvo
