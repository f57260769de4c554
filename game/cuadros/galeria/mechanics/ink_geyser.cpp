/*
 * Derives the whole hazard from one clock: physics_process() advances time, and the warning, the
 * damage and the drawing are worked out from where it stands in the cycle. No phase is stored, so
 * rewinding needs nothing but time. With the default warning the cycle lasts 3.25 s: idle up to
 * 1.8, warning up to 2.4, pillar to the end.
 */
#include "game/cuadros/galeria/mechanics/ink_geyser.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"

namespace kelvo {

namespace {
constexpr Color VENT = Color::from_rgba8(0x1b, 0x0e, 0x2e);
constexpr Color VENT_LIP = Color::from_rgba8(0xe8, 0xc4, 0xff);
constexpr Color GLOW = Color::from_rgba8(0xff, 0xe8, 0xa6);
constexpr Color BUBBLE = Color::from_rgba8(0xc4, 0x8a, 0xff);
constexpr Color PILLAR = Color::from_rgba8(0x1a, 0x0b, 0x2c);
constexpr Color PILLAR_CORE = Color::from_rgba8(0x5a, 0x26, 0x8a);
constexpr Color PILLAR_EDGE = Color::from_rgba8(0xf6, 0xdc, 0xff);
constexpr Color CAP = Color::from_rgba8(0x3c, 0x15, 0x62);
}  // namespace

InkGeyser::InkGeyser() : Node2D("InkGeyser") {}

// Wraps again because enter_tree() copies phase_offset unwrapped: an offset of 4.0 in a 3.25 s
// cycle reads as 0.75.
float InkGeyser::cycle_position() const { return wrapf(time, 0.0f, cycle_time()); }

bool InkGeyser::is_warning() const {
    const float t = cycle_position();
    return t >= IDLE_TIME && t < IDLE_TIME + warning_time;
}

bool InkGeyser::is_active() const { return cycle_position() >= IDLE_TIME + warning_time; }

Rect2 InkGeyser::pillar_rect() const {
    const Vec2 p = global_position();
    return Rect2{Vec2{p.x - HALF_W, p.y - PILLAR_HEIGHT}, Vec2{2.0f * HALF_W, PILLAR_HEIGHT}};
}

void InkGeyser::load_state(RewindTape::Reader& in) {
    time = in.real();
    queue_redraw();
}

void InkGeyser::placed(LevelRoom& /*room*/, const Placement& p) {
    player = WeakRef<LevelHero>(p.player);
    services = p.services;
}

void InkGeyser::enter_tree() {
    add_to_group(Telegraphed::GROUP);
    add_to_group(GROUP);
    set_z_index(draw_order::world::SHOTS);
    // The offset is read here alone, so changing it later has no effect until the geyser enters a
    // tree again.
    time = phase_offset;
}

void InkGeyser::ready() {
    motion_.attach(*this, *services, [this] { queue_redraw(); });
}

void InkGeyser::physics_process(double dt) {
    time = wrapf(time + static_cast<float>(dt), 0.0f, cycle_time());
    // Runs on each step of the active phase, so a hero who stays in the pillar is hit repeatedly
    // as far as take_damage() allows.
    if (is_active())
        if (LevelHero* hero = player.get(); hero && hero->box().intersects(pillar_rect()))
            hero->take_damage(damage, global_position().x);
    queue_redraw();
}

void InkGeyser::draw(Canvas& canvas) {
    canvas.draw_rect(Rect2{-10, -3, 20, 4}, VENT);
    canvas.draw_line(Vec2{-10, -3}, Vec2{10, -3}, VENT_LIP, 1.2f);
    const float t = cycle_position();
    if (is_warning()) {
        const float u = std::clamp((t - IDLE_TIME) / warning_time, 0.0f, 1.0f);
        // Three pulses over the warning, between 0.5 and 1; reduced motion holds full strength
        // instead.
        const float pulse = motion_.reduced() ? 1.0f : 0.75f + 0.25f * std::sin(6.0f * PI * u);
        canvas.draw_dashed_line(Vec2{0, -8}, Vec2{0, -PILLAR_HEIGHT}, Color{0.95f, 0.85f, 1.0f, 0.75f * pulse}, 1.6f, 5.0f, 4.0f);
        canvas.draw_arc(Vec2{0, -3}, 4.0f + 7.0f * u, PI, PI, 16, GLOW, 1.6f);
        canvas.draw_circle(Vec2{-4.0f, -5.0f - 14.0f * u}, 2.2f, BUBBLE, 12);
        canvas.draw_circle(Vec2{4.0f, -7.0f - 18.0f * u}, 1.8f, GLOW, 12);
    } else if (is_active()) {
        const float u = std::clamp((t - IDLE_TIME - warning_time) / ACTIVE_TIME, 0.0f, 1.0f);
        // Full height for the first 82% of the phase, then a linear sink: at u = 0.91 the pillar
        // stands 24 high.
        const float h = u < 0.82f ? PILLAR_HEIGHT : PILLAR_HEIGHT * std::max(0.0f, (1.0f - u) / 0.18f);
        canvas.draw_rect(Rect2{-HALF_W, -h, 2.0f * HALF_W, h}, PILLAR);
        // The core is 4 shorter than the pillar, so its height is held at zero once the sinking
        // pillar gets below that.
        canvas.draw_rect(Rect2{-5.0f, -h + 2.0f, 10.0f, std::max(0.0f, h - 4.0f)}, PILLAR_CORE);
        canvas.draw_rect_outline(Rect2{-HALF_W, -h, 2.0f * HALF_W, h}, PILLAR_EDGE, 1.4f);
        canvas.draw_circle(Vec2{0, -h}, 6.3f, CAP, 16);
        canvas.draw_circle_outline(Vec2{0, -h}, 6.3f, GLOW, 1.2f, 16);
    }
}

}  // namespace kelvo
