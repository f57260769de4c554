#include "game/cuadros/musa_rota/mechanics/light_beam_platform.h"

#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/collision_layers.h"
#include "game/core/draw_order.h"
#include "game/levels/level_hero.h"

namespace kelvo {

namespace {
constexpr Color GUIDE = Color::from_rgba8(0xd6, 0xe4, 0xff);
constexpr Color SHINE = Color::from_rgba8(0xff, 0xfa, 0xf0);
}  // namespace

LightBeamPlatform::LightBeamPlatform() : StaticBody2D("LightBeamPlatform") {
    add_box(Vec2{width, THICK});
    set_one_way(true, ONE_WAY_MARGIN);
    set_collision_layer(0);
    set_collision_mask(0);
    set_z_index(draw_order::world::PROPS);
    add_to_group(Telegraphed::GROUP);
    add_to_group(GROUP);
    // It goes dark under the hero: never a place the pit rescue brings the hero back to.
    add_to_group(LevelHero::UNSAFE_FLOOR_GROUP);
}

float LightBeamPlatform::cycle_position() const { return wrapf(time + phase_offset, 0.0f, cycle_time()); }

void LightBeamPlatform::enter_tree() { set_shape_size(0, Vec2{width, THICK}); }

void LightBeamPlatform::ready() {
    motion_.attach(*this, *services, [this] { queue_redraw(); });
    // The cycle's state at once, so nothing lands in the gap before the first step.
    sync_body();
}

void LightBeamPlatform::sync_body() {
    if (is_solid() == body_solid_) return;
    body_solid_ = is_solid();
    set_collision_layer(body_solid_ ? layers::SOLID_WORLD : 0u);
}

void LightBeamPlatform::physics_process(double dt) {
    time += static_cast<float>(dt);
    sync_body();
    queue_redraw();
}

void LightBeamPlatform::save_state(RewindTape& tape) const {
    tape.put(time);
    tape.put(body_solid_);
}

void LightBeamPlatform::load_state(RewindTape::Reader& in) {
    time = in.real();
    body_solid_ = in.flag();
    set_collision_layer(body_solid_ ? layers::SOLID_WORLD : 0u);
    queue_redraw();
}

void LightBeamPlatform::draw(Canvas& canvas) {
    const float h = width / 2.0f;
    const Color c = beam_color();
    const float top = -beam_height;
    if (phase() == Phase::DARK) {
        const std::array<Vec2, 4> shaft{Vec2{-0.65f * h, top}, Vec2{0.65f * h, top}, Vec2{0.9f * h, 0}, Vec2{-0.9f * h, 0}};
        canvas.draw_polygon(shaft, c.with_alpha(0.05f));
        for (float x = -h; x < h; x += 8.0f)
            canvas.draw_line(Vec2{x, 0}, Vec2{std::min(x + 4.0f, h), 0}, GUIDE.with_alpha(0.45f), 1.4f);
        return;
    }
    const bool warn = is_warning();
    const float a = warn ? 0.14f : 0.22f;
    const std::array<Vec2, 4> shaft{Vec2{-0.72f * h, top}, Vec2{0.72f * h, top}, Vec2{h, -4}, Vec2{-h, -4}};
    const std::array<Color, 4> fade{c.with_alpha(0.4f * a), c.with_alpha(0.4f * a), c.with_alpha(a), c.with_alpha(a)};
    canvas.draw_polygon(shaft, fade);
    if (warn && !motion_.reduced() && static_cast<int>(std::floor(14.0f * cycle_position())) % 2 == 0) return;
    const Rect2 bar{Vec2{-h, -THICK / 2.0f}, Vec2{width, THICK}};
    canvas.draw_rect(bar, c.with_alpha(0.82f));
    canvas.draw_rect(Rect2{bar.position, Vec2{width, 2.2f}}, SHINE.with_alpha(0.92f));
    canvas.draw_rect_outline(bar, INK, 1.3f);
    const Color orn = warn ? SHINE.with_alpha(0.85f) : INK;
    for (float x = -h + 8.0f; x < h - 4.0f; x += 16.0f) {
        const std::array<Vec2, 4> d{Vec2{x, -3.6f}, Vec2{x + 4.0f, 0}, Vec2{x, 3.6f}, Vec2{x - 4.0f, 0}};
        canvas.draw_polyline(d, orn, 1.0f, true);
    }
}

}  // namespace kelvo
