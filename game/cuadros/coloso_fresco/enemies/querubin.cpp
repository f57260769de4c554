/*
 * Hovers round an anchor, warns while holding still, then sheds a mirrored pair of flakes. setup
 * stores the anchor, and tick places the body from it by a clock, so movement never accumulates
 * error. The hero test feeds run_cycle, whose true result triggers shed. draw previews the fall
 * during the warning, and reach reports the area the sway and the hero test cover together.
 */
#include "game/cuadros/coloso_fresco/enemies/querubin.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/sprite2d.h"
#include "game/core/sprite_lib.h"
#include "game/core/units.h"
#include "game/enemies/enemy_drop.h"
#include "game/paint_kit/shapes.h"
#include "game/paint_kit/sprite_scale.h"

namespace kelvo {

namespace {
constexpr Color PLASTER = Color::from_rgba8(0xf0, 0xe4, 0xcc);
constexpr Color INK = Color::from_rgba8(0x2a, 0x1e, 0x1a);
constexpr Color GUIDE = Color::from_rgba8(0xff, 0xf2, 0xdc, 180);
constexpr Color TERRACOTTA = Color::from_rgba8(0xc8, 0x64, 0x3c, 210);
// The floor under the warning: probed from 10 px under the body in 8-px steps, at most 180 px down.
constexpr float FLOOR_FROM = 10.0f;
constexpr float FLOOR_STEP = 8.0f;
constexpr float FLOOR_MAX = 180.0f;
}  // namespace

void Querubin::setup() {
    EnemyBase::setup();
    telegraphs();
    anchor = global_position();
    show_pose(SPRITE, false);
}

// Measured from the swaying body rather than the anchor, so the zone moves with the hover.
bool Querubin::hero_in_reach() const {
    const LevelHero* h = hero();
    if (!h) return false;
    const Vec2 d = h->global_position() - global_position();
    return std::fabs(d.x) < data->trigger_radius_tiles * units::TILE_F && d.y >= -ABOVE_REACH &&
           d.y <= data->look_range_tiles * units::TILE_F;
}

void Querubin::tick(float dt) {
    life_ += dt;
    if (!is_warning()) {
        // sway_period is a divisor and must not be zero. The vertical sine runs at twice the rate
        // of the horizontal one, which closes the figure of eight, and halving a.y makes it the
        // full height of the figure: 10 gives 5 px up and 5 px down.
        const float w = TAU / data->sway_period;
        const Vec2 a = data->sway_amplitude;
        set_global_position(anchor + Vec2{std::sin(w * life_) * a.x, std::sin(2.0f * w * life_) * a.y / 2.0f});
    }
    if (const LevelHero* h = hero()) face_right = h->global_position().x > global_position().x;
    if (run_cycle(dt, hero_in_reach())) shed();
    show_pose(SPRITE, face_right);
    if (sprite) {
        const float p = warning_progress();
        const float k = paint_kit::manifest_scale(sprites(), SPRITE) * sprite_scale;
        sprite->set_scale(Vec2{(face_right ? -1.0f : 1.0f) * k * (1.0f + 0.14f * p), k * (1.0f - 0.12f * p)});
    }
}

// Both flakes start just under the body and drift apart, because side flips the offset and the
// sideways speed together. flakes_shed rises by one per pair, not per flake.
void Querubin::shed() {
    for (int side : {-1, 1}) {
        const float f = static_cast<float>(side);
        auto flake = make_drop(Vec2{f * FLAKE_VELOCITY.x, FLAKE_VELOCITY.y});
        flake->gravity = FLAKE_GRAVITY;
        flake->color = FLAKE;
        launch(std::move(flake), Vec2{f * FLAKE_SIDE, size.y / 2.0f + FLAKE_BELOW});
    }
    ++flakes_shed;
}

void Querubin::draw(Canvas& canvas) {
    if (!is_warning()) return;
    const float p = warning_progress();
    const float top = size.y / 2.0f + 3.0f;
    // The diamond swells from 2.5 to 6 px of half height as progress goes from 0 to 1. It hangs
    // from a fixed top, so it grows downward, and the dashed guide starts at its lower tip.
    const float hh = 2.5f + 3.5f * p;
    const auto flake = paint_kit::diamond(Vec2{0.0f, top + hh}, hh * 0.6f, hh);
    paint_kit::fill_outlined(canvas, flake, PLASTER, INK, 1.0f);
    float y = size.y / 2.0f + FLOOR_FROM;
    while (y < FLOOR_MAX && !solid(global_position() + Vec2{0.0f, y})) y += FLOOR_STEP;
    // A step can pass the limit, so the result is cut back. A body 16 px high probes 18, 26 and so
    // on to 178, then 186, which becomes 180.
    y = std::min(y, FLOOR_MAX);
    canvas.draw_dashed_line(Vec2{0.0f, top + 2.0f * hh}, Vec2{0.0f, y}, GUIDE, 1.2f, 3.0f, 3.0f);
    const float w = 16.0f + 12.0f * p;
    canvas.draw_rect(Rect2{Vec2{-w / 2.0f, y - 7.0f}, Vec2{w, 7.0f}}, TERRACOTTA);
}

EnemyReach Querubin::reach() const {
    EnemyReach r;
    const Vec2 at = global_position();
    // The hero test is made from a body that sways, so the sway is added to the trigger radius: 80
    // px and a sway of 12 reach 92 px to each side.
    const float across = data->trigger_radius_tiles * units::TILE_F + data->sway_amplitude.x;
    r.add(EnemyReach::Kind::SHOT,
          Rect2{Vec2{at.x - across, at.y - ABOVE_REACH - data->sway_amplitude.y},
                Vec2{2.0f * across, ABOVE_REACH + data->sway_amplitude.y + data->look_range_tiles * units::TILE_F}});
    return r;
}

}  // namespace kelvo
