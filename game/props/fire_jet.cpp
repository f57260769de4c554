/*
 * Runs a jet whose phase is worked out from a clock and not stored, so setting `time` is enough to
 * move it anywhere in its cycle. physics_process advances the clock first and then tests the hero
 * against the flame's column, so the test uses the new moment. draw() picks the cold vent, the
 * bubbles or the flame from the same clock.
 */
#include "game/props/fire_jet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"
#include "game/levels/level_hero.h"

namespace kelvo {

namespace {
constexpr Color INK = Color::from_rgba8(0x2a, 0x10, 0x08);
constexpr Color VENT_HOT = Color::from_rgba8(0xff, 0x9a, 0x3c);
constexpr Color VENT_COLD = Color::from_rgba8(0x6a, 0x4a, 0x3a);
constexpr Color BUBBLE = Color::from_rgba8(0xff, 0xb0, 0x50);
constexpr Color GLOW = Color::from_rgba8(0xff, 0xd3, 0x6e);
constexpr Color FLAME = Color::from_rgba8(0xff, 0x6a, 0x2c);

Color with_alpha(Color c, float a) {
    c.a = a;
    return c;
}
}  // namespace

FireJet::FireJet() : Node2D("FireJet") {
    add_to_group(Telegraphed::GROUP);
    add_to_group(GROUP);
    set_z_index(draw_order::world::PROPS);
}

// The sum is wrapped into one cycle, so jets with different offsets run the same cycle out of
// step.
float FireJet::cycle_position() const { return wrapf(time + phase_offset, 0.0f, cycle_time()); }

FireJet::Phase FireJet::phase() const {
    const float c = cycle_position();
    if (c < INACTIVE_TIME) return Phase::INACTIVE;
    if (c < INACTIVE_TIME + WARNING_TIME) return Phase::WARNING;
    return Phase::ACTIVE;
}

// The node sits at the nozzle: the column is centred on it in x and rises from it, with its bottom
// edge at the node's y.
Rect2 FireJet::column_rect() const {
    const Vec2 p = global_position();
    return Rect2{Vec2{p.x - COLUMN_SIZE.x / 2.0f, p.y - COLUMN_SIZE.y}, COLUMN_SIZE};
}

void FireJet::load_state(RewindTape::Reader& in) {
    time = in.real();
    queue_redraw();
}

void FireJet::placed(LevelRoom& /*room*/, const Placement& p) {
    services = p.services;
    phase_offset = wrapf(p.phase, 0.0f, cycle_time());
    set_player(p.player);
}

void FireJet::ready() {
    motion_.attach(*this, *services, [this] { queue_redraw(); });
}

void FireJet::physics_process(double dt) {
    time += static_cast<float>(dt);
    if (is_dangerous()) {
        LevelHero* hero = player_.get();
        // Tested on each dangerous step, so take_damage is called again for as long as the contact
        // lasts.
        if (hero && hero->box(HERO_INSET).intersects(column_rect())) hero->take_damage(damage, global_position().x);
    }
    queue_redraw();
}

void FireJet::draw(Canvas& canvas) {
    const Phase ph = phase();
    canvas.draw_rect(Rect2{-8, -3, 16, 5}, INK);
    const Color vent = ph == Phase::INACTIVE ? VENT_COLD : VENT_HOT;
    for (float x : {-4.0f, 0.0f, 4.0f}) canvas.draw_line(Vec2{x, -3}, Vec2{x, 1}, vent, 1.4f);
    // Not wrapped, so the bubbles and the flicker do not jump where the cycle starts over.
    const float t = time + phase_offset;
    if (ph == Phase::WARNING) draw_warning(canvas, t);
    if (ph == Phase::ACTIVE) draw_flame(canvas, t);
}

void FireJet::draw_warning(Canvas& canvas, float t) const {
    const float p = std::clamp((cycle_position() - INACTIVE_TIME) / WARNING_TIME, 0.0f, 1.0f);
    const bool still = motion_.reduced();
    for (int i = 0; i < 6; ++i) {
        const float fi = static_cast<float>(i);
        // Each bubble climbs at its own pace from its own start: number 2 makes 1.4 + 0.6 = 2
        // climbs a second, beginning 0.74 of the way up.
        const float c = wrapf(t * (1.4f + 0.3f * fi) + 0.37f * fi, 0.0f, 1.0f);
        // A climb tops out 14 above the node when the warning starts and 28 when it ends. With
        // reduced motion the heights do not loop but spread apart with p.
        const float y = still ? -6.0f - 3.0f * fi * p : -4.0f - c * (10.0f + 14.0f * p);
        const Vec2 centre{5.0f * std::sin(2.1f * fi), y};
        const float r = (1.2f + 1.6f * (1.0f - c)) * (0.7f + 0.6f * p);
        canvas.draw_circle(centre, r, BUBBLE, 12);
        canvas.draw_circle_outline(centre, r, INK, 0.8f, 12);
    }
    // The upper half of a ring over the nozzle (angles run clockwise on screen from +x).
    canvas.draw_arc(Vec2{0, -2}, 5.0f + 6.0f * p, PI, PI, 16, GLOW, 1.6f);
    const Color tick = with_alpha(GLOW, 0.8f);
    for (float y : {-48.0f, -32.0f, -16.0f}) {
        canvas.draw_line(Vec2{-7, y}, Vec2{-3, y}, tick, 1.2f);
        canvas.draw_line(Vec2{3, y}, Vec2{7, y}, tick, 1.2f);
    }
}

void FireJet::draw_flame(Canvas& canvas, float t) const {
    const float flicker = motion_.reduced() ? 0.0f : 1.5f * std::sin(30.0f * t);
    constexpr int TEETH = 7;
    constexpr float STEP = 7.5f;
    // Right side going up from the base, then the tip, then the left side coming down.
    std::vector<Vec2> outline;
    outline.reserve(2 * (2 * TEETH + 1) + 1);
    auto side = [&](float sign) {
        std::vector<Vec2> pts;
        // Teeth at 7 alternate with notches at 3. The flicker moves only the odd teeth, between
        // 5.5 and 8.5, so they stay outside the notches.
        for (int k = 0; k < TEETH; ++k) {
            const float y0 = -2.0f - k * STEP;
            const float shift = (k % 2 == 1) ? flicker : 0.0f;
            pts.push_back(Vec2{sign * (7.0f + shift), y0});
            pts.push_back(Vec2{sign * 3.0f, y0 - STEP / 2.0f});
        }
        return pts;
    };
    std::vector<Vec2> right = side(1.0f), left = side(-1.0f);
    outline.insert(outline.end(), right.begin(), right.end());
    // The last notch is at -2 - 6 * 7.5 - 3.75 = -50.75, so the tip stays above it even at its
    // lowest, -52.5.
    outline.push_back(Vec2{0.0f, -54.0f + flicker});
    // side() builds both sides from the base up, so the left one is added backwards; otherwise the
    // outline would cross itself.
    outline.insert(outline.end(), left.rbegin(), left.rend());
    canvas.draw_polygon(outline, FLAME);
    const Vec2 inner[3] = {{-3, -2}, {0, -44}, {3, -2}};
    canvas.draw_polygon(inner, GLOW);
    canvas.draw_polyline(outline, INK, 1.0f, true);
}

}  // namespace kelvo
