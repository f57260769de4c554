/*
 * Slows a hero wading in the paint and draws the pool's moving surface. The room hands over zone,
 * hero and services through placed(), then ready() centres the node on the zone and the physics
 * step drives tick(). The `applied` flag links the pools of the group: tick() compares it with
 * where the hero is now, and restore() reads it on the others before giving speed back. `time`
 * drives the animation, which stands still under reduced motion.
 */
#include "game/cuadros/fauvo/mechanics/color_pool.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/scene/scene_tree.h"
#include "game/core/draw_order.h"

namespace kelvo {

namespace {
constexpr Color TOP_DASH = Color::from_rgba8(0xff, 0xe6, 0x6e, 184);
constexpr Color BODY{0.56f, 0.16f, 0.68f, 0.56f};
constexpr Color SWIRL_WARM{0.98f, 0.44f, 0.14f, 0.68f};
constexpr Color SWIRL_COOL{0.18f, 0.52f, 0.96f, 0.68f};
constexpr Color SURFACE = Color::from_rgba8(0xff, 0xbe, 0x48);
constexpr Color BUBBLE{1.0f, 0.94f, 0.65f, 1.0f};
}  // namespace

ColorPool::ColorPool() : Node2D("ColorPool") {
    set_z_index(draw_order::world::WATER);
    add_to_group(GROUP);
}

bool ColorPool::is_player_inside() const {
    const LevelHero* hero = player.get();
    if (!hero) return false;
    const Vec2 c = hero->global_position();
    return covers(c) || covers(c + Vec2{0.0f, FEET_PROBE});
}

void ColorPool::tick(float dt) {
    time += dt;
    LevelHero* hero = player.get();
    if (hero) {
        const bool inside = is_player_inside();
        // The min keeps a hero that is already slower: a run_scale() of 0.5 stays 0.5, while 1.0
        // becomes 0.62. With no hero, `applied` keeps its last value.
        if (inside != applied) {
            applied = inside;
            if (inside)
                hero->set_move_scale(std::min(hero->run_scale(), SLOW_SCALE));
            else
                restore();
        }
    }
    queue_redraw();
}

void ColorPool::restore() {
    LevelHero* hero = player.get();
    if (!hero) return;
    if (SceneTree* t = tree()) {
        // Pools can touch, so one that still has `applied` set keeps the hero slow. If the next
        // pool has not ticked yet, full speed is set here and that pool's own tick lowers it
        // again.
        for (Node* n : t->nodes_in_group(GROUP)) {
            auto* other = dynamic_cast<ColorPool*>(n);
            if (other && other != this && other->applied) return;
        }
    }
    hero->set_move_scale(1.0f);
}

void ColorPool::placed(LevelRoom& /*room*/, const Placement& p) {
    // A placement without an area keeps the default 48 by 16 zone.
    if (p.zone.has_area()) zone = p.zone;
    player = WeakRef<LevelHero>(p.player);
    services = p.services;
}

void ColorPool::save_state(RewindTape& tape) const {
    tape.put(time);
    tape.put(applied);
}

void ColorPool::load_state(RewindTape::Reader& in) {
    // Read in the order save_state() wrote. The hero is not called here; the next tick() acts if
    // the flag differs from where the hero then is.
    time = in.real();
    applied = in.flag();
    queue_redraw();
}

void ColorPool::ready() {
    set_global_position(zone.center());
    motion_.attach(*this, *services, [this] { queue_redraw(); });
}

void ColorPool::exit_tree() {
    // A pool removed with the hero inside gets no further tick to notice the leaving, so it gives
    // the speed back here, before the base class's exit because restore() needs tree().
    if (applied) {
        applied = false;
        restore();
    }
    Node2D::exit_tree();
}

void ColorPool::draw(Canvas& canvas) {
    const float w = zone.size.x, h = zone.size.y, hw = w / 2.0f, hh = h / 2.0f;
    const bool calm = motion_.reduced();
    canvas.draw_dashed_line(Vec2{-hw, -hh}, Vec2{hw, -hh}, TOP_DASH, 1.4f, 5.0f, 5.0f);
    const float surf = -hh + 3.0f;
    const int n = std::max(4, static_cast<int>(w / 8.0f));
    std::vector<Vec2> surface;
    surface.reserve(static_cast<size_t>(n) + 3);
    for (int i = 0; i <= n; ++i) {
        const float x = -hw + w * static_cast<float>(i) / static_cast<float>(n);
        surface.push_back(Vec2{x, calm ? surf : surf - std::sin(2.8f * time + 0.14f * x) * 1.4f});
    }
    std::vector<Vec2> body = surface;
    body.push_back(Vec2{hw, hh});
    body.push_back(Vec2{-hw, hh});
    canvas.draw_polygon(body, BODY);
    const int m = std::max(2, static_cast<int>(w / 20.0f));
    const float low = surf + 4.0f, high = hh - 4.0f;
    for (int k = 0; k < m; ++k) {
        // Spreads the swirls from 10 px inside one side to 10 px inside the other: a 48 px pool
        // has two, at x = -14 and 14.
        const float x = -hw + 10.0f + static_cast<float>(k) * (w - 20.0f) / static_cast<float>(std::max(1, m - 1));
        const float f = calm ? 0.5f : 0.5f + 0.25f * std::sin(2.0f * time + static_cast<float>(k));
        const float y = low + (high - low) * f;
        canvas.draw_line(Vec2{x - 5.0f, y}, Vec2{x + 5.0f, y}, k % 2 == 0 ? SWIRL_WARM : SWIRL_COOL, 2.2f);
    }
    canvas.draw_polyline(surface, SURFACE, 2.0f);
    const int b = std::max(2, static_cast<int>(w / 28.0f));
    const float span = std::max(w - 24.0f, 4.0f);
    for (int j = 0; j < b; ++j) {
        const float x = -hw + 12.0f + std::fmod(29.0f * static_cast<float>(j), span);
        float q = 0.4f;
        if (!calm) {
            const float r = 0.9f * time + 0.37f * static_cast<float>(j);
            // The fractional part loops each bubble from the bottom (0) to the surface (1), fading
            // to 0.4 alpha; 0.37 per bubble staggers them.
            q = r - std::floor(r);
        }
        const float y0 = hh - 3.0f, y1 = surf - 1.0f;
        canvas.draw_circle_outline(Vec2{x, y0 + (y1 - y0) * q}, 2.2f, Color{BUBBLE.r, BUBBLE.g, BUBBLE.b, 1.0f - 0.6f * q}, 1.1f,
                                   12);
    }
}

}  // namespace kelvo
