/*
 * Slows a hero's fall along a vine-covered wall and draws the swaying curtain. placed() supplies
 * the zone, hero, probe and services, ready() uses them to centre the node and find the wall, and
 * tick() then runs each physics step. Gripping caps the fall and raises `rustle`, which draw()
 * turns into wider swings.
 */
#include "game/cuadros/fauvo/mechanics/vine_wall.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"

namespace kelvo {

namespace {
constexpr Color INK = Color::from_rgba8(0x0f, 0x2b, 0x1c);
constexpr Color EMERALD = Color::from_rgba8(0x1c, 0xa8, 0x58);
constexpr Color LEAF = Color::from_rgba8(0x4a, 0xe0, 0x78);
constexpr Color ORANGE = Color::from_rgba8(0xf0, 0x68, 0x1e);
// Both rates are per second and both apply during a grip, so the shake gains 3.5 a second net:
// full in under 0.3 s, gone 0.4 s after letting go.
constexpr float RUSTLE_DECAY = 2.5f;
constexpr float RUSTLE_GAIN = 6.0f;
}  // namespace

VineWall::VineWall() : Node2D("VineWall") {
    set_z_index(draw_order::world::PROPS);
    add_to_group(GROUP);
}

void VineWall::tick(float dt) {
    time += dt;
    rustle = std::max(0.0f, rustle - RUSTLE_DECAY * dt);
    LevelHero* hero = player.get();
    // A frozen hero is left alone, though time and the fading of the shake go on.
    if (hero && !hero->frozen) {
        const Rect2 reach{zone.position - Vec2{REACH, REACH}, zone.size + Vec2{2.0f * REACH, 2.0f * REACH}};
        // Contact with a wall on either side counts; wall_side matters only for drawing.
        if (hero->box().intersects(reach) && !hero->on_floor() && hero->touching_wall()) {
            rustle = std::min(1.0f, rustle + RUSTLE_GAIN * dt);
            const Vec2 v = hero->velocity();
            // Only downward speed is capped: 200 becomes 68, while 40 or a rise of -150 stays, and
            // sideways speed is kept.
            if (v.y > GRIP_SLIDE_MAX) hero->set_velocity(Vec2{v.x, GRIP_SLIDE_MAX});
        }
    }
    queue_redraw();
}

void VineWall::placed(LevelRoom& /*room*/, const Placement& p) {
    if (p.zone.has_area()) zone = p.zone;
    player = WeakRef<LevelHero>(p.player);
    solid_probe = p.solid_probe;
    services = p.services;
}

void VineWall::save_state(RewindTape& tape) const {
    // wall_side is not recorded, since ready() works it out from the level.
    tape.put(time);
    tape.put(rustle);
}

void VineWall::load_state(RewindTape::Reader& in) {
    time = in.real();
    rustle = in.real();
    queue_redraw();
}

void VineWall::ready() {
    set_global_position(zone.center());
    if (solid_probe) {
        const float mid = zone.center().y;
        const bool left = solid_probe(Vec2{zone.left() - WALL_PROBE, mid});
        const bool right = solid_probe(Vec2{zone.right() + WALL_PROBE, mid});
        // Solid on both sides or on neither falls back to the left. A zone from x = 32 to 48 is
        // probed at 28 and 52.
        wall_side = right && !left ? 1 : -1;
    }
    motion_.attach(*this, *services, [this] { queue_redraw(); });
}

void VineWall::draw(Canvas& canvas) {
    const float h = zone.size.y, top = -h / 2.0f;
    const float side = static_cast<float>(wall_side);
    // The wall line lies 2 px inside the zone's edge and `out` points away from the wall. For a 16
    // px zone with its wall on the left, the line is at -6 and the strands hang around -3 and
    // -0.5.
    const float line_x = (zone.size.x / 2.0f - 2.0f) * side;
    const float out = -side;
    const bool calm = motion_.reduced();
    const float amp = calm ? 0.0f : 2.4f + 3.8f * rustle;
    const int n = std::max(4, static_cast<int>(h / 10.0f));
    for (int s = 0; s < 2; ++s) {
        std::vector<Vec2> strand;
        strand.reserve(static_cast<size_t>(n) + 1);
        const float base_x = line_x + out * (3.0f + 2.5f * static_cast<float>(s));
        for (int i = 0; i <= n; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(n);
            // Half a turn between the strands makes them cross like a braid; with reduced motion
            // the swing is zero and they hang straight.
            const float phase = u * TAU * 1.5f + static_cast<float>(s) * PI + (calm ? 0.0f : 2.2f * time);
            strand.push_back(Vec2{base_x + std::sin(phase) * amp, top + u * h});
        }
        // The wider ink line goes first, so it shows as an outline around the colour.
        canvas.draw_polyline(strand, INK, s == 0 ? 4.2f : 2.8f);
        canvas.draw_polyline(strand, s == 0 ? EMERALD : ORANGE, s == 0 ? 2.4f : 1.4f);
    }
    const int leaves = std::max(2, static_cast<int>(h / 16.0f));
    for (int k = 0; k < leaves; ++k) {
        // One leaf every 16 px: a 48 px curtain has three, at -16, 0 and 16.
        const float y = top + 8.0f + 16.0f * static_cast<float>(k);
        const Vec2 base{line_x + out * 3.0f, y};
        const float sway = calm ? 0.0f : std::sin(2.6f * time + 0.9f * static_cast<float>(k)) * (1.8f + 3.0f * rustle);
        const Vec2 tip{base.x + out * (10.0f + sway), y - 3.0f + (k % 2 == 0 ? 2.0f : -2.0f)};
        const Vec2 mid = (base + tip) * 0.5f;
        const Vec2 leaf[4] = {base, mid + Vec2{0.0f, 3.4f}, tip, mid - Vec2{0.0f, 3.4f}};
        canvas.draw_polygon(leaf, k % 2 == 0 ? LEAF : EMERALD);
        canvas.draw_polyline(leaf, INK, 1.0f, true);
    }
}

}  // namespace kelvo
