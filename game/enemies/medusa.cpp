#include "game/enemies/medusa.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/sprite2d.h"
#include "game/core/sprite_lib.h"
#include "game/core/units.h"
#include "game/enemies/enemy_drop.h"
#include "game/levels/play_ink.h"
#include "game/records/enemy_records.h"

namespace kelvo {

namespace {
constexpr const char* SPRITE = "enemigos/medusa";
constexpr Color DROP_COLOR = Color::from_rgba8(0x3a, 0x5a, 0xd8);
constexpr Color BLOB = Color::from_rgba8(0x5a, 0x7a, 0xff);
constexpr Color PALE = Color::from_rgba8(0xf0, 0xf4, 0xff);
constexpr float DROP_GRAVITY = 500.0f;
constexpr Vec2 DROP_VELOCITY{0.0f, 30.0f};
// The warning: a drop 4 px under the body growing from 2 to 5.5 px, and a line from 8 px under it
// down to the first solid point in 8-px steps, at most 150 px.
constexpr float DROP_GAP = 4.0f;
constexpr float GUIDE_START = 8.0f;
constexpr float GUIDE_STEP = 8.0f;
constexpr float GUIDE_MAX = 150.0f;
// How much the warning narrows and stretches the body.
constexpr float SQUEEZE = 0.18f;
constexpr float STRETCH = 0.12f;
// Its outline, as heavy as the hero's.
constexpr float SWIMMER_INK = 3.5f;
// How far the ink reaches beyond the warning's drop and line, in px.
constexpr float INK_RIM = 1.0f;
}  // namespace

Medusa::Medusa() : EnemyBase("Medusa") {}

std::string Medusa::data_path() const { return EnemyRecords::path_of("medusa"); }

void Medusa::setup() {
    EnemyBase::setup();
    // It floats under the water's tint, which lifts its ink toward the water's blue: a heavier one
    // keeps it as plain as the hero swimming beside it.
    if (has_outline()) set_outline(outline_color(), SWIMMER_INK);
    telegraphs();
    anchor = global_position();
    show_pose(SPRITE, false);
}

bool Medusa::hero_in_range() const {
    const LevelHero* h = hero();
    if (!h) return false;
    const Vec2 d = h->global_position() - global_position();
    return std::fabs(d.x) < data->trigger_radius_tiles * units::TILE_F && d.y > 0.0f &&
           d.y < data->look_range_tiles * units::TILE_F;
}

void Medusa::tick(float dt) {
    age_ += dt;
    const float omega = TAU / data->sway_period;
    set_global_position(anchor + Vec2{0.0f, std::sin(age_ * omega) * data->sway_amplitude.y});
    if (run_cycle(dt, hero_in_range())) release();
    if (!sprite) {
        show_pose(SPRITE, false);
        return;
    }
    const float p = warning_progress();
    const float k = static_cast<float>(sprites().data()["sprites"][SPRITE]["scale"].as_real(1.0));
    sprite->set_scale(Vec2{(1.0f - SQUEEZE * p) * k, (1.0f + STRETCH * p) * k});
}

void Medusa::release() {
    ++drops_released;
    auto drop = make_drop(DROP_VELOCITY);
    drop->gravity = DROP_GRAVITY;
    drop->color = DROP_COLOR;
    launch(std::move(drop), Vec2{0.0f, size.y / 2.0f + DROP_GAP});
}

void Medusa::draw(Canvas& canvas) {
    if (!is_warning()) return;
    const float p = warning_progress();
    const Vec2 base{0.0f, size.y / 2.0f + DROP_GAP};
    const float r = 2.0f + 3.5f * p;
    // The drop and its line lie on the painting's ink: blue and pale alone sink into the water's
    // tint and the pale sky.
    const Color ink = has_outline() ? outline_color() : play_ink::DEFAULT;
    canvas.draw_circle(base, r + 1.2f + INK_RIM, ink, 12);
    canvas.draw_circle(base, r, BLOB, 12);
    canvas.draw_circle_outline(base, r, PALE, 1.2f, 12);
    const float y0 = base.y + GUIDE_START;
    float y1 = y0;
    while (y1 < GUIDE_MAX && !solid(global_position() + Vec2{0.0f, y1})) y1 += GUIDE_STEP;
    canvas.draw_dashed_line(Vec2{0.0f, y0}, Vec2{0.0f, y1}, ink, 1.4f + 2.0f * INK_RIM, 3.0f, 3.0f);
    canvas.draw_dashed_line(Vec2{0.0f, y0}, Vec2{0.0f, y1}, PALE, 1.4f, 3.0f, 3.0f);
}

EnemyReach Medusa::reach() const {
    EnemyReach r;
    const Vec2 bob{0.0f, data->sway_amplitude.y};
    const Vec2 at = global_position();
    r.add(EnemyReach::Kind::BODY, Rect2{at - size * 0.5f - bob, size + bob * 2.0f});
    r.add(EnemyReach::Kind::SHOT,
          EnemyReach::fall_line(at + Vec2{0.0f, size.y / 2.0f + DROP_GAP} - bob, 2.0f * EnemyDrop::DEFAULT_RADIUS,
                                data->look_range_tiles * units::TILE_F, [this](Vec2 q) { return solid(q); }));
    return r;
}

}  // namespace kelvo
