/*
 * Sways the sharpener, runs its cycle against the hero's distance and fires a spread of drops. The
 * lock ties the steps together: tick() fills aim and fan once per warning, draw() shows them and
 * fire() launches exactly those directions. A shot, or the hero leaving the range, releases the
 * lock so that the next warning takes a new aim.
 */
#include "game/enemies/sacapuntas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/enemies/enemy_drop.h"
#include "game/records/enemy_records.h"

namespace kelvo {

namespace {
constexpr const char* SPRITE = "enemigos/sacapuntas";
constexpr Color SHAVING = Color::from_rgba8(0x3a, 0x34, 0x30);
constexpr float SHAVING_RADIUS = 3.5f;
constexpr Color GUIDE = Color::from_rgba8(0xff, 0xf0, 0xb8, 230);
constexpr Color RING = Color::from_rgba8(0xff, 0xf6, 0xe0);
// The fan's lines run from 12 px out to 46 px, growing by 20 px through the warning; the aim ring
// sits 10 px out and grows from 4 to 9 px.
constexpr float GUIDE_FROM = 12.0f;
constexpr float GUIDE_TO = 46.0f;
constexpr float GUIDE_GROWTH = 20.0f;
constexpr float RING_OUT = 10.0f;
}  // namespace

Sacapuntas::Sacapuntas() : EnemyBase("Sacapuntas") {}

std::string Sacapuntas::data_path() const { return EnemyRecords::path_of("sacapuntas"); }

void Sacapuntas::setup() {
    EnemyBase::setup();
    telegraphs();
    anchor = global_position();
    show_pose(SPRITE, false);
}

std::vector<Vec2> Sacapuntas::fan_directions(Vec2 toward) const {
    // Without a record the defaults of EnemyData apply, and a count below 1 still gives one
    // direction.
    const int n = std::max(1, data ? data->fan_count : EnemyData{}.fan_count);
    const float step = data ? data->fan_degrees : EnemyData{}.fan_degrees;
    std::vector<Vec2> out;
    out.reserve(static_cast<size_t>(n));
    // The turns are centred on `toward`: 3 directions 15 degrees apart turn by -15, 0 and 15; 4
    // turn by -22.5, -7.5, 7.5 and 22.5.
    for (int i = 0; i < n; ++i)
        out.push_back(toward.rotated(deg_to_rad((static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f) * step)));
    return out;
}

void Sacapuntas::tick(float dt) {
    age_ += dt;
    set_global_position(anchor + figure_eight(age_));
    const LevelHero* h = hero();
    if (!h) return;
    const Vec2 v = h->global_position() - global_position();
    if (v.length() > data->shoot_range) {
        run_cycle(dt, false);
        // A lock kept here would make the next warning show and fire the old fan.
        locked = false;
        return;
    }
    // The body keeps turning with the hero even while the fan is locked.
    if (std::fabs(v.x) > 1.0f) facing = v.x > 0.0f ? 1 : -1;
    const bool attack = run_cycle(dt, true);
    // Locked at the warning's start; a record whose warning is shorter than nothing locks at the shot.
    if ((is_warning() || attack) && !locked) {
        locked = true;
        aim = v.length() <= 0.01f ? Vec2{0.0f, 1.0f} : v.normalized();
        fan = fan_directions(aim);
    }
    if (attack) {
        // Only the flag is cleared; fan stays filled for fire() to read.
        locked = false;
        fire();
    }
    show_pose(SPRITE, facing > 0);
}

void Sacapuntas::fire() {
    ++shots_fired;
    last_fan = fan;
    for (Vec2 d : fan) {
        auto shot = make_drop(d * data->shot_speed);
        shot->color = SHAVING;
        shot->radius = SHAVING_RADIUS;
        launch(std::move(shot));
    }
}

void Sacapuntas::draw(Canvas& canvas) {
    if (!is_warning() || !locked) return;
    const float p = warning_progress();
    // Halfway through the warning the lines end 56 px out and the ring's radius is 6.5 px.
    for (Vec2 d : fan) canvas.draw_dashed_line(d * GUIDE_FROM, d * (GUIDE_TO + GUIDE_GROWTH * p), GUIDE, 1.4f, 4.0f, 4.0f);
    canvas.draw_circle_outline(aim * RING_OUT, 4.0f + 5.0f * p, RING, 1.6f, 12);
}

EnemyReach Sacapuntas::reach() const {
    EnemyReach r;
    const Vec2 at = global_position();
    const Vec2 sway = data->sway_amplitude;
    // The sway leaves the corner once and joins the size twice, so a 20 px wide body swaying 6 px
    // gives a 32 px box.
    r.add(EnemyReach::Kind::BODY, Rect2{at - size * 0.5f - sway, size + sway * 2.0f});
    r.aim(at, data->shoot_range);
    return r;
}

}  // namespace kelvo
