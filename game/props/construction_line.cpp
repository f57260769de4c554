#include "game/props/construction_line.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/collision_layers.h"
#include "game/core/draw_order.h"

namespace kelvo {

namespace {
constexpr Color INK = Color::from_rgba8(0x1a, 0x16, 0x14);
constexpr Color GUIDE = Color::from_rgba8(0xa8, 0x98, 0x88, 128);
constexpr Color BODY = Color::from_rgba8(0x5a, 0x50, 0x48);
constexpr Color EDGE = Color::from_rgba8(0xb8, 0xa8, 0x90);
// The warning blinks six times a second: on and off every twelfth of a second.
constexpr float BLINKS = 12.0f;
// How thick the dashes are on the blink's thin beat.
constexpr float BLINK_THICK = 2.2f;
}  // namespace

ConstructionLine::ConstructionLine() : StaticBody2D("ConstructionLine") {
    add_box(Vec2{width_, THICK});
    set_one_way(true, ONE_WAY_MARGIN);
    set_collision_layer(0);
    set_collision_mask(0);
    add_to_group(Telegraphed::GROUP);
    add_to_group(GROUP);
    set_z_index(draw_order::world::PROPS);
}

void ConstructionLine::set_width(float w) {
    width_ = w;
    set_shape_size(0, Vec2{w, THICK});
    queue_redraw();
}

float ConstructionLine::cycle_position() const { return wrapf(time + phase_offset, 0.0f, cycle_time()); }

void ConstructionLine::save_state(RewindTape& tape) const {
    tape.put(time);
    tape.put(body_solid_);
}

void ConstructionLine::load_state(RewindTape::Reader& in) {
    time = in.real();
    body_solid_ = in.flag();
    set_collision_layer(body_solid_ ? layers::SOLID_WORLD : 0u);
    queue_redraw();
}

void ConstructionLine::placed(LevelRoom& /*room*/, const Placement& p) {
    services = p.services;
    if (p.width > 0.0f) set_width(p.width);
    phase_offset = wrapf(p.phase, 0.0f, cycle_time());
}

void ConstructionLine::ready() {
    motion_.attach(*this, *services, [this] { queue_redraw(); });
    // Take the cycle's state at once, so nothing lands in the gap before the first step.
    sync_body();
}

void ConstructionLine::sync_body() {
    if (is_solid() == body_solid_) return;
    body_solid_ = is_solid();
    set_collision_layer(body_solid_ ? layers::SOLID_WORLD : 0u);
}

void ConstructionLine::physics_process(double dt) {
    time += static_cast<float>(dt);
    sync_body();
    queue_redraw();
}

void ConstructionLine::draw(Canvas& canvas) {
    const float h = width_ / 2.0f;
    if (phase() == Phase::OFF) {
        for (float x = -h; x < h; x += 7.0f) canvas.draw_line(Vec2{x, 0}, Vec2{std::min(x + 3.0f, h), 0}, GUIDE, 1.4f);
        return;
    }
    if (is_warning()) {
        const float c = cycle_position();
        const bool blink_off = static_cast<int>(c * BLINKS) % 2 == 0 && !motion_.reduced();
        const float p = std::clamp((c - (ON_TIME - WARNING_TIME)) / WARNING_TIME, 0.0f, 1.0f);
        const float dash = 14.0f * (1.0f - 0.5f * p);
        // The blink thins the dashes to a line of ink rather than taking them away: the line is
        // still there to land on, and a beat with nothing drawn would lose it on the paper.
        const Color color = blink_off ? INK : BODY;
        const float thick = blink_off ? BLINK_THICK : 4.2f;
        for (float x = -h; x < h; x += dash + 4.0f) canvas.draw_line(Vec2{x, 0}, Vec2{std::min(x + dash, h), 0}, color, thick);
        return;
    }
    canvas.draw_line(Vec2{-h, 0}, Vec2{h, 0}, BODY, 4.8f);
    canvas.draw_line(Vec2{-h, -2.4f}, Vec2{h, -2.4f}, EDGE, 1.2f);
    canvas.draw_line(Vec2{-h, 2.4f}, Vec2{h, 2.4f}, INK, 1.0f);
    for (float x = -h + 8.0f; x <= h; x += 16.0f) canvas.draw_line(Vec2{x, 2.4f}, Vec2{x, 6.4f}, INK, 1.0f);
}

}  // namespace kelvo
