/*
 * Runs a strike on one clock, age: a warning, a single blow, a fading bolt, then the node frees
 * itself. The tick in which age reaches warning_time sets struck, and that flag ends the warning,
 * lets reaches() be asked once for the damage and switches draw() from guides to bolt. The node's
 * x is the middle of the block, while floor_y holds the ground in world coordinates.
 */
#include "game/cuadros/grisalla/boss/rayo_grisalla.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/bosses/pattern.h"
#include "game/core/draw_order.h"
#include "game/levels/play_ink.h"

namespace kelvo {

namespace {
constexpr Color GUIDE = Color::from_rgba8(0xdf, 0xe4, 0xec);
constexpr Color SIGN = Color::from_rgba8(0xff, 0xf2, 0xc8);
constexpr Color MARK = Color::from_rgba8(0xc8, 0x64, 0x3c);
constexpr Color BOLT = Color::from_rgba8(0xee, 0xf4, 0xff);
constexpr Color BOLT_GLOW = Color::from_rgba8(0x8f, 0xb4, 0xe8);
}  // namespace

RayoGrisalla::RayoGrisalla() : Node2D("RayoGrisalla") { set_z_index(draw_order::world::SHOTS); }

void RayoGrisalla::enter_tree() {
    add_to_group(Telegraphed::GROUP);
    add_to_group(GROUP);
    // Pale guides in a grey rain: the room's ink around them says where the bolt falls.
    if (!has_outline()) play_ink::apply_from_room(*this);
}

bool RayoGrisalla::reaches(Vec2 hero) const {
    // The default block of 32 gives 16 + 6 = 22 px to either side. Since y grows downward, a
    // floor_y of 300 hits a hero whose centre is below 210 and spares one at exactly 210.
    return std::fabs(hero.x - global_position().x) <= block_width / 2.0f + SIDE_REACH && hero.y > floor_y - HEIGHT_REACH;
}

void RayoGrisalla::tick(float dt) {
    if (done) return;
    age += dt;
    bool redraw = false;
    // This stands before the removal check so that one long tick crossing both times still lands
    // its blow.
    if (!struck && age >= warning_time) {
        struck = true;
        redraw = true;
        if (play_sfx) services->sfx("fire_jet");
        if (LevelHero* h = player.get(); h && reaches(h->global_position())) h->take_damage(damage, global_position().x);
    }
    if (struck && age >= warning_time + BOLT_TIME) {
        done = true;
        queue_free();
        return;
    }
    const int stepnow = static_cast<int>(std::floor(30.0f * age));
    // The picture refreshes about 30 times a second; the strike forces a redraw even if that step
    // has not moved on.
    if (stepnow != drawn_step_ || redraw) {
        drawn_step_ = stepnow;
        queue_redraw();
    }
}

void RayoGrisalla::draw(Canvas& canvas) {
    // Drawing is relative to the node, so the floor becomes a distance below it and the node may
    // hang at any height.
    const float d = floor_y - global_position().y;
    const float w = block_width / 2.0f;
    if (!struck) {
        const float p = std::clamp(age / std::max(warning_time, 0.01f), 0.0f, 1.0f);
        const float wobble = services->reduce_motion() ? 0.0f : 1.6f * std::sin(40.0f * age);
        canvas.draw_line(Vec2{-w + wobble, d}, Vec2{-w, -40.0f}, GUIDE.with_alpha(0.9f), Pattern::WARNING_LINE);
        canvas.draw_line(Vec2{w + wobble, d}, Vec2{w, -40.0f}, GUIDE.with_alpha(0.9f), Pattern::WARNING_LINE);
        const float s = 5.0f + 6.0f * p;
        const Vec2 c{wobble, d - 6.0f};
        const std::array<Vec2, 4> sign{c + Vec2{-0.5f * s, -s}, c + Vec2{0.5f * s, -0.3f * s}, c + Vec2{-0.2f * s, 0.3f * s},
                                       c + Vec2{0.5f * s, s}};
        canvas.draw_polyline(sign, SIGN, 2.0f, false);
        const std::array<Vec2, 3> mark{Vec2{-w, d}, Vec2{w, d}, Vec2{0.0f, d - 7.0f}};
        canvas.draw_polygon(mark, MARK.with_alpha(0.5f + 0.35f * p));
        return;
    }
    // Falls from 1 at the strike to 0 at removal. Halfway, 0.3 s in, the glow on the floor has
    // shrunk from 13 to 8 px.
    const float q = std::clamp(1.0f - (age - warning_time) / BOLT_TIME, 0.0f, 1.0f);
    const std::array<Vec2, 7> bolt{Vec2{0.0f, -60.0f},  Vec2{6.0f, -48.0f}, Vec2{-6.0f, -36.0f}, Vec2{6.0f, -24.0f},
                                   Vec2{-6.0f, -12.0f}, Vec2{6.0f, 0.0f},   Vec2{0.0f, d}};
    canvas.draw_polyline(bolt, BOLT.with_alpha(0.95f * q), 3.0f, false);
    canvas.draw_polyline(bolt, BOLT_GLOW.with_alpha(0.7f * q), 6.0f, false);
    canvas.draw_circle(Vec2{0.0f, d}, 10.0f * q + 3.0f, BOLT.with_alpha(0.5f * q), 16);
}

}  // namespace kelvo
