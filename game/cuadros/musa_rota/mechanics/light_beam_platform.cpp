#include "game/cuadros/musa_rota/mechanics/light_beam_platform.h"

#include <algorithm>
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
// Around the bar where it is read: its ink and the painted filter's rim.
constexpr float SEEN_MARGIN = 3.0f;
// How far toward white the warning's flash takes the bar.
constexpr float FLASH_PALE = 0.7f;
// The ink around the bar; the rail of ink a dark beam leaves, and its pale dashes.
constexpr float BAR_INK = 2.0f;
constexpr float RAIL = 6.0f;
constexpr float DASH = 2.0f;
// A lit shaft's sides ease out over this much (half inside its old edge, half outside), thicker
// at its foot: a shaft with hard sides hangs in the window's light like a pane cut out of the picture.
constexpr float SHAFT_RIM_TOP = 5.0f;
constexpr float SHAFT_RIM_FOOT = 9.0f;
constexpr int SHAFT_RIM_STEPS = 5;

float ease(float t) { return t * t * (3.0f - 2.0f * t); }

// The trapezoid from half-width `top_half` at `top` to `foot_half` at `foot`, its alpha from
// `top_alpha` to `foot_alpha`, with soft sides.
void soft_shaft(Canvas& canvas, Color c, float top, float foot, float top_half, float foot_half, float top_alpha,
                float foot_alpha) {
    const float rt = std::min(SHAFT_RIM_TOP, top_half / 2.0f), rf = std::min(SHAFT_RIM_FOOT, foot_half / 2.0f);
    const std::array<Vec2, 4> core{Vec2{-top_half + rt, top}, Vec2{top_half - rt, top}, Vec2{foot_half - rf, foot},
                                   Vec2{-foot_half + rf, foot}};
    const std::array<Color, 4> core_cols{c.with_alpha(top_alpha), c.with_alpha(top_alpha), c.with_alpha(foot_alpha),
                                         c.with_alpha(foot_alpha)};
    canvas.draw_polygon(core, core_cols);
    for (float side : {-1.0f, 1.0f})
        for (int k = 0; k < SHAFT_RIM_STEPS; ++k) {
            // From the inner end of the rim (full) out to its outer end (nothing).
            const float f0 = static_cast<float>(k) / SHAFT_RIM_STEPS, f1 = static_cast<float>(k + 1) / SHAFT_RIM_STEPS;
            const float s0 = 1.0f - ease(f0), s1 = 1.0f - ease(f1);
            const std::array<Vec2, 4> q{
                Vec2{side * (top_half - rt + 2.0f * rt * f0), top}, Vec2{side * (top_half - rt + 2.0f * rt * f1), top},
                Vec2{side * (foot_half - rf + 2.0f * rf * f1), foot}, Vec2{side * (foot_half - rf + 2.0f * rf * f0), foot}};
            const std::array<Color, 4> qc{c.with_alpha(top_alpha * s0), c.with_alpha(top_alpha * s1),
                                          c.with_alpha(foot_alpha * s1), c.with_alpha(foot_alpha * s0)};
            canvas.draw_polygon(q, qc);
        }
}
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

std::optional<Rect2> LightBeamPlatform::seen_box() const {
    // From the top of the bar's ink, where the shaft stops, down past the bar and out to its sides.
    const float top = THICK / 2.0f + BAR_INK;
    const Vec2 at = global_position();
    return Rect2{at - Vec2{width / 2.0f + SEEN_MARGIN, top}, Vec2{width + 2.0f * SEEN_MARGIN, top + THICK / 2.0f + SEEN_MARGIN}};
}

void LightBeamPlatform::draw(Canvas& canvas) {
    const float h = width / 2.0f;
    const Color c = beam_color();
    const float top = -beam_height;
    // Where the bar comes back: pale dashes on a rail of ink, so they show over the pale haze and
    // the dark stone alike.
    auto dashes = [&] {
        canvas.draw_rect(Rect2{Vec2{-h, -RAIL / 2.0f}, Vec2{width, RAIL}}, INK);
        for (float x = -h + 1.5f; x < h - 1.5f; x += 8.0f)
            canvas.draw_rect(Rect2{Vec2{x, -DASH / 2.0f}, Vec2{std::min(5.0f, h - 1.5f - x), DASH}}, GUIDE);
    };
    // Lit or dark, the shaft stops at the top of the bar's ink: below is what the hero stands on.
    const float foot = -THICK / 2.0f - BAR_INK;
    if (phase() == Phase::DARK) {
        const std::array<Vec2, 4> shaft{Vec2{-0.65f * h, top}, Vec2{0.65f * h, top}, Vec2{0.9f * h, foot}, Vec2{-0.9f * h, foot}};
        canvas.draw_polygon(shaft, c.with_alpha(0.05f));
        dashes();
        return;
    }
    const bool warn = is_warning();
    const float a = warn ? 0.14f : 0.22f;
    soft_shaft(canvas, c, top, foot, 0.72f * h, h, 0.4f * a, a);
    // The warning blinks the bar between its colour and a pale flash, never to nothing: the hero on
    // it still sees where he stands.
    const bool flash = warn && !motion_.reduced() && static_cast<int>(std::floor(14.0f * cycle_position())) % 2 == 0;
    const Rect2 bar{Vec2{-h, -THICK / 2.0f}, Vec2{width, THICK}};
    // The bar is what the hero stands on: solid light in a heavy ink rim, which the painted filter
    // would otherwise smear into the haze around it.
    canvas.draw_rect(bar.grow(BAR_INK), INK);
    canvas.draw_rect(bar, flash ? c.lerp(SHINE, FLASH_PALE) : c);
    canvas.draw_rect(Rect2{bar.position, Vec2{width, 2.2f}}, SHINE.with_alpha(0.92f));
    const Color orn = warn ? SHINE.with_alpha(0.85f) : INK;
    for (float x = -h + 8.0f; x < h - 4.0f; x += 16.0f) {
        const std::array<Vec2, 4> d{Vec2{x, -3.6f}, Vec2{x + 4.0f, 0}, Vec2{x, 3.6f}, Vec2{x - 4.0f, 0}};
        canvas.draw_polyline(d, orn, 1.0f, true);
    }
}

}  // namespace kelvo
