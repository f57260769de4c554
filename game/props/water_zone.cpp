#include "game/props/water_zone.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"
#include "game/levels/level_hero.h"

namespace kelvo {

namespace {
constexpr Color HIGH_MARK = Color::from_rgba8(0xe0, 0xf8, 0xff, 115);
// The water's first px under the surface are deeper than the painting's tint over the rest, so that
// the body reads as water where it meets the air, however thin the tint.
constexpr float SHALLOWS = 10.0f;
constexpr float SHALLOWS_ALPHA = 0.45f;
constexpr Color SHALLOWS_TINT{0.10f, 0.32f, 0.55f, 1.0f};
constexpr Color SURFACE = Color::from_rgba8(0xe8, 0xfb, 0xff);
constexpr Color RIPPLE{1.0f, 1.0f, 1.0f, 0.22f};
// The ink contour over the surface: how far above the light line it runs, its width and opacity.
constexpr float INK_DROP = 2.0f;
constexpr float INK_WIDTH = 5.0f;
constexpr float INK_ALPHA = 1.0f;
// A still surface (reduced motion) runs level along the pixel rows, where a 3-px line over the
// light one can fall so that the painted filter leaves a grey thread all its length: the still one
// is wider and clears the light line, keeping a band of ink wherever it falls.
constexpr float STILL_INK_WIDTH = 5.0f;
constexpr float STILL_INK_DROP = 3.0f;
}  // namespace

WaterZone::WaterZone() : Area2D("WaterZone") {
    add_box(zone.size);
    set_collision_layer(0);
    set_collision_mask(0);
    set_monitoring(false);
    add_to_group(GROUP);
    set_z_index(draw_order::world::WATER);
}

float WaterZone::level() const { return 0.5f - 0.5f * std::cos(TAU * (time + phase_offset) / CYCLE); }

Rect2 WaterZone::water_box() const {
    const Vec2 offset = global_position() - zone.center();
    return {zone.position + offset, zone.size};
}

float WaterZone::water_surface() const { return surface_y() + (global_position() - zone.center()).y; }

float WaterZone::surface_y() const { return zone.bottom() - zone.size.y * (LOW_FRACTION + 0.65f * level()); }

bool WaterZone::covers(Vec2 p) const {
    return p.x >= zone.left() && p.x <= zone.right() && p.y >= surface_y() && p.y <= zone.bottom();
}

bool WaterZone::submerged() const {
    const LevelHero* hero = player_.get();
    return hero && covers(hero->global_position());
}

void WaterZone::save_state(RewindTape& tape) const {
    tape.put(time);
    tape.put(applied_);
}

void WaterZone::load_state(RewindTape::Reader& in) {
    time = in.real();
    applied_ = in.flag();
    queue_redraw();
}

void WaterZone::placed(LevelRoom& /*room*/, const Placement& p) {
    services = p.services;
    if (p.zone.has_area()) zone = p.zone;
    set_player(p.player);
}

void WaterZone::ready() {
    set_shape_size(0, zone.size);
    set_global_position(zone.center());
    motion_.attach(*this, *services, [this] { queue_redraw(); });
}

void WaterZone::exit_tree() {
    if (applied_ && player_.get()) player_.get()->set_water_scales(1.0f, 1.0f);
    applied_ = false;
    Area2D::exit_tree();
}

void WaterZone::physics_process(double dt) {
    time += static_cast<float>(dt);
    LevelHero* hero = player_.get();
    const bool under = submerged();
    if (hero && under != applied_) {
        applied_ = under;
        if (under)
            hero->set_water_scales(MOVE_SCALE, GRAVITY_SCALE);
        else
            hero->set_water_scales(1.0f, 1.0f);
    }
    queue_redraw();
}

void WaterZone::draw(Canvas& canvas) {
    const float w = zone.size.x / 2.0f, b = zone.size.y / 2.0f;
    const float s = surface_y() - zone.center().y;
    canvas.draw_dashed_line(Vec2{-w, -b}, Vec2{w, -b}, HIGH_MARK, 1.2f, 5.0f, 5.0f);
    const int n = std::max(4, static_cast<int>(zone.size.x / 8.0f));
    const bool still = motion_.reduced();
    std::vector<Vec2> surface;
    surface.reserve(static_cast<size_t>(n) + 3);
    for (int i = 0; i <= n; ++i) {
        const float x = -w + zone.size.x * static_cast<float>(i) / static_cast<float>(n);
        surface.push_back(Vec2{x, still ? s : s + 1.6f * std::sin(2.4f * time + 0.09f * x)});
    }
    std::vector<Vec2> body = surface;
    body.push_back(Vec2{w, b});
    body.push_back(Vec2{-w, b});
    canvas.draw_polygon(body, body_tint_);
    const Color deep = SHALLOWS_TINT.with_alpha(SHALLOWS_ALPHA), clear = SHALLOWS_TINT.with_alpha(0.0f);
    const std::array<Color, 4> shade{deep, deep, clear, clear};
    const float floor_y = std::min(b, s + SHALLOWS);
    for (size_t i = 0; i + 1 < surface.size(); ++i) {
        const std::array<Vec2, 4> quad{surface[i], surface[i + 1], Vec2{surface[i + 1].x, floor_y}, Vec2{surface[i].x, floor_y}};
        canvas.draw_polygon(quad, shade);
    }
    // A contour of ink over the light surface line, where the water meets the air: the painting's
    // ink stands out from what lies above the water (the light line alone melts into a pale sky),
    // and the painted filter's blur of about a pixel leaves both.
    std::vector<Vec2> contour = surface;
    for (Vec2& p : contour) p.y -= still ? STILL_INK_DROP : INK_DROP;
    Color ink = edge_ink_;
    ink.a *= INK_ALPHA;
    canvas.draw_polyline(contour, ink, still ? STILL_INK_WIDTH : INK_WIDTH);
    canvas.draw_polyline(surface, SURFACE, 1.8f);
    for (float y = s + 10.0f; y < b - 3.0f; y += 12.0f)
        // The streaks' stagger stays within [0, 22) px of the left edge, above or below the centre.
        for (float x = -w + 6.0f + std::fmod(std::fmod(3.1f * y, 22.0f) + 22.0f, 22.0f); x < w - 10.0f; x += 34.0f)
            canvas.draw_line(Vec2{x, y}, Vec2{x + 8.0f, y}, RIPPLE, 1.0f);
}

}  // namespace kelvo
