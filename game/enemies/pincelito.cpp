/*
 * Moves the brush along its sway, runs its attack cycle against the hero's distance and launches
 * one drop when the cycle calls for it. tick() moves first and measures afterwards, so range, side
 * and shot are all taken from the new position. aim holds just the side the brush faces, which
 * update_visual() and draw() share; the shot uses the full vector to the hero.
 */
#include "game/enemies/pincelito.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/enemies/enemy_drop.h"
#include "game/records/enemy_records.h"

namespace kelvo {

namespace {
constexpr const char* SPRITE = "enemigos/pincelito";
constexpr Color BEAD = Color::from_rgba8(0xf0, 0xe6, 0xff, 217);
constexpr Color SPOKE = Color::from_rgba8(0xf0, 0xe6, 0xff);
constexpr Color INK = Color::from_rgba8(0x1b, 0x10, 0x30);
// The bead grows from 3.5 to 6.5 px; the spokes turn at 6 rad/s (and stand still under reduced
// motion).
constexpr float BEAD_MIN = 3.5f;
constexpr float BEAD_GROWTH = 3.0f;
constexpr float SPOKE_SPIN = 6.0f;
}  // namespace

Pincelito::Pincelito() : EnemyBase("Pincelito") {}

std::string Pincelito::data_path() const { return EnemyRecords::path_of("pincelito"); }

void Pincelito::setup() {
    EnemyBase::setup();
    telegraphs();
    anchor = global_position();
    setup_sprite(SPRITE);
    update_visual();
}

void Pincelito::update_visual() {
    EnemyBase::update_visual();
    const float f = aim.x != 0.0f ? aim.x : 1.0f;
    face_sprite(f > 0.0f);
}

void Pincelito::tick(float dt) {
    age_ += dt;
    set_global_position(anchor + figure_eight(age_));
    const LevelHero* h = hero();
    if (!h) return;
    const Vec2 v = h->global_position() - global_position();
    const bool in_range = v.length() <= data->shoot_range;
    // Run before the range test below, so the cycle also hears that the hero has left.
    const bool attack = run_cycle(dt, in_range);
    if (!in_range) return;
    // With the hero within 1 px of straight above or below, the last side is kept, so the brush
    // does not flip back and forth.
    if (std::fabs(v.x) > 1.0f) aim = Vec2{sign(v.x), 0.0f};
    if (attack) fire(v);
}

// A hero 30 px right and 40 px below gives the direction (0.6, 0.8); distance does not change the
// shot's speed.
void Pincelito::fire(Vec2 to_hero) {
    ++shots_fired;
    // Aimed where the hero is now; a hero on the brush itself is shot straight down.
    last_shot_dir = to_hero.length() <= 0.01f ? Vec2{0.0f, 1.0f} : to_hero.normalized();
    launch(make_drop(last_shot_dir * data->shot_speed));
}

void Pincelito::draw(Canvas& canvas) {
    if (!is_warning()) return;
    const float f = aim.x != 0.0f ? aim.x : 1.0f;
    const Vec2 tip{TIP.x * f, TIP.y};
    const float prog = warning_progress();
    // The spokes turn with the brush's age; under reduced motion they hold still.
    const float spin = reduce_motion() ? 0.0f : age_ * SPOKE_SPIN;
    // Halfway through the warning r is 5 px and the spokes run from 6 to 9 px.
    const float r = BEAD_MIN + BEAD_GROWTH * prog;
    canvas.draw_circle(tip, r, BEAD, 16);
    for (int i = 0; i < 4; ++i) {
        const Vec2 d = Vec2::from_angle(TAU * static_cast<float>(i) / 4.0f + spin);
        canvas.draw_line(tip + d * (r + 1.0f), tip + d * (r + 4.0f), SPOKE, 1.4f);
    }
    canvas.draw_circle_outline(tip, r, INK, 1.0f, 12);
}

EnemyReach Pincelito::reach() const {
    EnemyReach r;
    const Vec2 at = global_position();
    const Vec2 sway = data->sway_amplitude;
    r.add(EnemyReach::Kind::BODY, Rect2{at - size * 0.5f - sway, size + sway * 2.0f});
    r.aim(at, data->shoot_range);
    return r;
}

}  // namespace kelvo
