/*
 * Runs the cycle PERCH, WARN, DIVE, RETURN in tick(), with at most one change of state per step.
 * The whole swoop is fixed when the warning begins: target, dive_from and dive_to are stored
 * there, and the later states only interpolate between these points and anchor, so they need no
 * hero. draw() adds its marks only during the warning.
 */
#include "game/enemies/gaviota.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/units.h"
#include "game/records/enemy_records.h"

namespace kelvo {

namespace {
constexpr const char* SPRITE = "enemigos/gaviota";
constexpr Color LINE = Color::from_rgba8(0xff, 0xf0, 0xb8, 217);
constexpr Color SHADOW{0.1f, 0.1f, 0.16f, 0.55f};
constexpr Color RIM = Color::from_rgba8(0xff, 0xf6, 0xe0, 230);
constexpr Color CRY = Color::from_rgba8(0xff, 0xf6, 0xe0);
// The perch bob: 3 px at 2.2 rad/s.
constexpr float BOB = 3.0f;
constexpr float BOB_RATE = 2.2f;
// The ground mark is looked for in 8-px steps under the marked spot, at most 14 of them.
constexpr int MARK_STEPS = 14;
constexpr float MARK_STEP = 8.0f;
// The cry: three arcs in front of the beak, spreading at 30 px/s over 5 px.
constexpr float CRY_SPREAD = 0.7f;
constexpr float CRY_RATE = 30.0f;
}  // namespace

Gaviota::Gaviota() : EnemyBase("Gaviota") {}

std::string Gaviota::data_path() const { return EnemyRecords::path_of("gaviota"); }

void Gaviota::setup() {
    EnemyBase::setup();
    telegraphs();
    anchor = global_position();
    rest_ = data->cooldown;
    show_pose(SPRITE, false);
}

bool Gaviota::hero_near() const {
    const LevelHero* h = hero();
    if (!h) return false;
    // Y grows downward, so d.y is positive for a hero below the gull.
    const Vec2 d = h->global_position() - global_position();
    return std::fabs(d.x) < data->trigger_radius_tiles * units::TILE_F && d.y > -ABOVE_LIMIT &&
           d.y < data->look_range_tiles * units::TILE_F;
}

// `from` itself is not tested. On a 240 px line the samples lie 10 px apart; if the thirteenth is
// the first solid one, the swoop ends at the twelfth, 120 px along. If the very first is solid,
// the result is `from` and the gull spends its dive time in place.
Vec2 Gaviota::clipped_end(Vec2 from, Vec2 to) const {
    Vec2 last = from;
    for (int i = 1; i <= SWOOP_SAMPLES; ++i) {
        const Vec2 sample = from + (to - from) * (static_cast<float>(i) / static_cast<float>(SWOOP_SAMPLES));
        if (solid(sample)) return last;
        last = sample;
    }
    return to;
}

void Gaviota::tick(float dt) {
    age_ += dt;
    switch (state) {
        case State::PERCH: {
            const float bob = reduce_motion() ? 0.0f : std::sin(age_ * BOB_RATE) * BOB;
            set_global_position(anchor + Vec2{0.0f, bob});
            // The rest runs down only on the perch, so warning and flight do not shorten it.
            rest_ = std::max(0.0f, rest_ - dt);
            if (rest_ <= 0.0f && hero_near()) {
                state = State::WARN;
                begin_warning();
                // hero_near() has just ruled out a null hero. From (100, 50) with the hero at
                // (130, 90), the unclipped swoop ends at (160, 130).
                target = hero()->global_position();
                facing = target.x > global_position().x ? 1 : -1;
                dive_from = global_position();
                // Through the hero's spot and as far again beyond it.
                dive_to = clipped_end(dive_from, dive_from + (target - dive_from) * 2.0f);
            }
            break;
        }
        case State::WARN:
            if (warning_ran(dt)) {
                state = State::DIVE;
                clock_ = 0.0f;
                ++dives;
            }
            break;
        case State::DIVE: {
            clock_ += dt;
            const float u = std::clamp(clock_ / data->dive_time, 0.0f, 1.0f);
            set_global_position(dive_from + (dive_to - dive_from) * u);
            if (u >= 1.0f) {
                state = State::RETURN;
                clock_ = 0.0f;
            }
            break;
        }
        case State::RETURN: {
            clock_ += dt;
            const float u = std::clamp(clock_ / data->return_time, 0.0f, 1.0f);
            // Eased at both ends: a quarter of the time covers about 0.16 of the way, half of it
            // 0.5.
            set_global_position(dive_to + (anchor - dive_to) * (3.0f * u * u - 2.0f * u * u * u));
            if (u >= 1.0f) {
                state = State::PERCH;
                rest_ = data->cooldown;
            }
            break;
        }
    }
    show_pose(SPRITE, facing == 1);
}

void Gaviota::draw(Canvas& canvas) {
    if (state != State::WARN) return;
    const float p = warning_progress();
    // Each test lies 2 px deeper than its mark: with k = 3 the solid point is 34 px below the
    // target and the mark sits at 32. Without ground, k ends at 14 and the mark at 120 px.
    int k = 0;
    while (k < MARK_STEPS && !solid(target + Vec2{0.0f, MARK_STEP * static_cast<float>(k) + 10.0f})) ++k;
    const Vec2 mark = to_local(target + Vec2{0.0f, MARK_STEP * static_cast<float>(k) + 8.0f});
    canvas.draw_dashed_line(Vec2{}, to_local(target), LINE, 1.4f, 4.0f, 4.0f);
    const Vec2 radii{10.0f + 6.0f * p, 3.0f + 1.5f * p};
    canvas.draw_ellipse(mark, radii, SHADOW, 16);
    canvas.draw_ellipse_outline(mark, radii, RIM, 1.2f, 16);
    // The wrap equals the spacing of the arcs, so the outer ones jump back to where their inner
    // neighbours just were and the spread looks continuous.
    const float w = reduce_motion() ? 0.0f : std::fmod(age_ * CRY_RATE, 5.0f);
    const Vec2 beak{static_cast<float>(facing) * 14.0f, -2.0f};
    const float toward = facing > 0 ? 0.0f : PI;
    for (int i = 0; i < 3; ++i) {
        Color c = CRY;
        c.a = 0.9f - 0.25f * static_cast<float>(i);
        canvas.draw_arc(beak, 5.0f + 5.0f * static_cast<float>(i) + w, toward - CRY_SPREAD, 2.0f * CRY_SPREAD, 8, c, 1.4f);
    }
}

EnemyReach Gaviota::reach() const {
    EnemyReach r;
    const float across = data->trigger_radius_tiles * units::TILE_F;
    const Vec2 at = global_position();
    // These bounds mirror hero_near(); change both together.
    r.add(EnemyReach::Kind::DIVE, Rect2{Vec2{at.x - across, at.y - ABOVE_LIMIT},
                                        Vec2{2.0f * across, ABOVE_LIMIT + data->look_range_tiles * units::TILE_F}});
    return r;
}

}  // namespace kelvo
