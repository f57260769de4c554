// The attacks of the second form (lunge, waves, drips) and of the floating third (rings, drift).

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/cuadros/galeria/boss/borron_boss.h"
#include "game/cuadros/galeria/boss/borron_hazards.h"
#include "game/cuadros/galeria/boss/borron_patterns.h"

namespace kelvo {

namespace {

constexpr Color GOLD = Color::from_rgba8(0xff, 0xe8, 0x9a);
constexpr Color VIOLET = Color::from_rgba8(0xc4, 0x8a, 0xff);
constexpr Color PALE = Color::from_rgba8(0xff, 0xf6, 0xc8);
constexpr Color AIM{1.0f, 0.9f, 0.6f, 0.7f};
constexpr Color SPARK{1.0f, 0.86f, 0.42f, 0.55f};

float hold(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

// --- "zarpazo" ---

void LungePattern::start(BorronBoss& b) {
    warning_time = b.tuning().lunge_warning;
    start_x = b.global_position().x;
    // The landing point is fixed before the warning, so the hero can walk away from it. It is held
    // to the range the boss may stand in.
    target = hold(b.player_x(), b.min_x(), b.max_x());
    dir = target >= start_x ? 1 : -1;
    b.facing = dir;
    b.set_pose("borron/f2_idle");
    timed(Stage::LUNGE, LUNGE_TIME);
}

void LungePattern::step(BorronBoss& b, float /*dt*/) {
    if (state != Stage::LUNGE) return;
    const float u = std::clamp(stage_time() / LUNGE_TIME, 0.0f, 1.0f);
    // Position is computed from the stage time, not accumulated, so step length does not bend the
    // arc. From 100 to 300, at 0.29 s u is 0.5: x 200 and 52 px above rest. At u = 1 the landing
    // is left to finished().
    if (u < 1.0f) b.set_global_position(Vec2{start_x + (target - start_x) * u, b.rest_y() - std::sin(u * PI) * RISE});
}

LungePattern::Stage LungePattern::finished(BorronBoss& b, Stage stage) {
    if (stage == Stage::WARN) {
        hurts = true;
        b.set_pose("borron/f2_lunge");
    } else {
        // Sets the exact end point, since the last step() falls short of it and sin(PI) in floats
        // is not quite zero.
        b.set_global_position(Vec2{start_x + (target - start_x), b.rest_y()});
        b.shake_requested.emit(LAND_SHAKE);
        hurts = false;
    }
    return StagedPattern::finished(b, stage);
}

void LungePattern::stop(BorronBoss& b) {
    // A leap cut short would leave the boss in the air; it drops to its resting height at the x it
    // had reached.
    b.set_global_position(Vec2{b.global_position().x, b.rest_y()});
    b.set_pose("borron/f2_idle");
}

void LungePattern::draw(BorronBoss& b, Canvas& canvas) {
    if (state != Stage::WARN) return;
    // The target is a level x and the overlay is drawn from the boss, so its position is
    // subtracted.
    const float tx = target - b.global_position().x;
    const float fy = b.floor_top - b.global_position().y;
    canvas.draw_line(Vec2{}, Vec2{tx, fy - 4.0f}, AIM, 2.0f);
    canvas.draw_arc(Vec2{tx, fy - 4.0f}, 18.0f, PI, PI, 16, GOLD, 2.2f);
}

// --- "ola_tinta" ---

void WavePattern::start(BorronBoss& b) {
    warning_time = b.tuning().wave_warning;
    dir = b.player_x() > b.global_position().x ? 1 : -1;
    b.facing = dir;
    b.set_pose("borron/f2_wave");
    timed(Stage::FIRE, FIRE_TIME);
}

WavePattern::Stage WavePattern::finished(BorronBoss& b, Stage stage) {
    Node* host = b.parent();
    // Waves are made only at the end of the warning and only with a room to hold them; otherwise
    // the stage just advances.
    if (stage != Stage::WARN || !host) return StagedPattern::finished(b, stage);
    const BorronData& d = b.tuning();
    for (int way : {dir, -dir}) {
        auto made = std::make_unique<InkWave>();
        made->dir = way;
        made->speed = d.wave_speed;
        made->damage = d.wave_damage;
        made->arena_left = b.arena_left;
        made->arena_right = b.arena_right;
        made->player = b.player;
        InkWave* wave = host->add_child(std::move(made));
        // Uses the floor's y, not the boss's, because the wave's box and crest rise from its node.
        // A boss at x 320 facing right sends them from 344 and 296.
        wave->set_global_position(Vec2{b.global_position().x + static_cast<float>(way) * AHEAD, b.floor_top});
    }
    return Stage::FIRE;
}

void WavePattern::stop(BorronBoss& b) { b.set_pose("borron/f2_idle"); }

void WavePattern::draw(BorronBoss& b, Canvas& canvas) {
    if (state != Stage::WARN) return;
    const float fy = b.floor_top - b.global_position().y;
    for (float s : {-1.0f, 1.0f}) {
        canvas.draw_line(Vec2{22.0f * s, fy - 8.0f}, Vec2{64.0f * s, fy - 8.0f}, GOLD, 2.4f);
        const std::array<Vec2, 3> head{Vec2{54.0f * s, fy - 15.0f}, Vec2{66.0f * s, fy - 8.0f}, Vec2{54.0f * s, fy - 1.0f}};
        canvas.draw_polyline(head, GOLD, 2.2f);
    }
}

// --- "goteo_muros" ---

std::vector<float> WallDripPattern::drip_xs(float left, float right, float hero) {
    const float mid = (left + right) / 2.0f;
    // The two candidates lie 192 px apart, so a hero within 48 px of one is at least 144 px from
    // the other. In an arena from 0 to 640 with the hero at 230, 224 is too close and 416 is
    // taken.
    const float fourth = std::fabs(mid - 96.0f - hero) > 48.0f ? mid - 96.0f : mid + 96.0f;
    // Holding the hero's drip 44 px from the walls leaves 28 px between it and the wall drip at
    // 16, more than the default width of 22, so the two do not overlap.
    return {left + 16.0f, right - 16.0f, hold(hero, left + 44.0f, right - 44.0f), fourth};
}

void WallDripPattern::start(BorronBoss& b) {
    warning_time = b.tuning().wall_drip_warning;
    b.set_pose("borron/f2_wave");
    // Emitted before the parent check, so the shake comes even when no drips can be made.
    b.shake_requested.emit(SHAKE);
    Node* host = b.parent();
    if (!host) {
        go(Stage::DONE);
        return;
    }
    drops = drip_xs(b.arena_left, b.arena_right, b.player_x());
    for (float x : drops) {
        auto made = std::make_unique<WallDrip>();
        made->warning_time = warning_time;
        made->damage = b.tuning().wall_drip_damage;
        made->floor_y = b.floor_top;
        made->player = b.player;
        WallDrip* drip = host->add_child(std::move(made));
        drip->set_global_position(Vec2{x, b.ceiling_y + 12.0f});
    }
}

void WallDripPattern::stop(BorronBoss& b) { b.set_pose("borron/f2_idle"); }

// --- "anillos_pulso" ---

void PulsePattern::start(BorronBoss& b) {
    warning_time = b.tuning().pulse_warning;
    // Reset on each start, because the count decides in step() whether the second ring is still
    // due.
    fired = 0;
    b.set_pose("borron/f3_pulse");
    timed(Stage::FIRE, FIRE_TIME);
}

void PulsePattern::fire(BorronBoss& b) {
    // Counted before the parent check, so a ring that cannot be made is still used up and step()
    // does not try again every step.
    ++fired;
    Node* host = b.parent();
    if (!host) return;
    auto made = std::make_unique<PulseRing>();
    made->damage = b.tuning().pulse_damage;
    made->player = b.player;
    PulseRing* ring = host->add_child(std::move(made));
    // The ring keeps the centre it was given and does not follow the boss afterwards.
    ring->set_global_position(b.global_position());
}

void PulsePattern::step(BorronBoss& b, float /*dt*/) {
    // The first ring leaves at the end of the warning, so a count of 1 means just the second is
    // due. At the default 175 px/s the first is about 79 px further out by then.
    if (state == Stage::FIRE && fired == 1 && stage_time() >= SECOND_RING) fire(b);
}

PulsePattern::Stage PulsePattern::finished(BorronBoss& b, Stage stage) {
    if (stage == Stage::WARN) fire(b);
    return StagedPattern::finished(b, stage);
}

void PulsePattern::stop(BorronBoss& b) { b.set_pose("borron/f3_idle"); }

void PulsePattern::draw(BorronBoss& /*b*/, Canvas& canvas) {
    if (state != Stage::WARN) return;
    const float u = progress(warning_time);
    // Closes in from 42 to 24 px as the warning runs out, the reverse of the rings that follow.
    const float r = 42.0f - 18.0f * u;
    canvas.draw_circle_outline(Vec2{}, r, GOLD, 2.4f, 32);
    canvas.draw_circle_outline(Vec2{}, r + 10.0f, VIOLET, 1.4f, 32);
}

// --- "chispa_expuesta" ---

void SparkPattern::start(BorronBoss& b) {
    warning_time = b.tuning().spark_warning;
    fired = 0;
    start_x = b.global_position().x;
    const float mid = (b.arena_left + b.arena_right) / 2.0f;
    // Heads for the wall on the other side of the middle: in an arena from 0 to 640, a start at
    // 400 drifts to 140 and one at 200 to 500. Exactly in the middle it goes right.
    destination = start_x > mid ? b.arena_left + END_GAP : b.arena_right - END_GAP;
    b.set_pose("borron/f3_idle");
    timed(Stage::DRIFT, DRIFT_TIME);
}

void SparkPattern::fire(BorronBoss& b) {
    // Counted even when there is no room or no hero, so a missed tear is skipped, not fired late.
    ++fired;
    Node* host = b.parent();
    LevelHero* h = b.player.get();
    if (!host || !h) return;
    Vec2 aim = h->global_position() - b.global_position();
    // Closer than 0.1 px there is no usable direction to normalize, so the tear flies left.
    aim = aim.length_squared() < 0.01f ? Vec2{-1.0f, 0.0f} : aim.normalized();
    auto made = std::make_unique<InkTear>();
    made->damage = b.tuning().spark_damage;
    made->vel = aim * TEAR_SPEED;
    made->arena_left = b.arena_left;
    made->arena_right = b.arena_right;
    made->floor_y = b.floor_top;
    made->ceiling_y = b.ceiling_y;
    made->player = b.player;
    InkTear* tear = host->add_child(std::move(made));
    tear->set_global_position(b.global_position());
}

void SparkPattern::step(BorronBoss& b, float /*dt*/) {
    if (state != Stage::DRIFT) return;
    const float u = std::clamp(stage_time() / DRIFT_TIME, 0.0f, 1.0f);
    // Interpolated between the two fixed ends, so firing or uneven steps do not change the path;
    // the height stays as it was.
    b.set_global_position(Vec2{start_x + (destination - start_x) * u, b.global_position().y});
    if (fired == 1 && stage_time() >= SECOND_TEAR) fire(b);
    // A separate test, not an else: one long step past both times fires the second and third tears
    // together, losing neither.
    if (fired == 2 && stage_time() >= THIRD_TEAR) fire(b);
}

SparkPattern::Stage SparkPattern::finished(BorronBoss& b, Stage stage) {
    // The first tear leaves as the warning ends, before the drift has moved the boss.
    if (stage == Stage::WARN) fire(b);
    return StagedPattern::finished(b, stage);
}

void SparkPattern::draw(BorronBoss& b, Canvas& canvas) {
    if (state != Stage::WARN) return;
    canvas.draw_circle(Vec2{}, 12.0f, SPARK, 24);
    canvas.draw_circle_outline(Vec2{}, 16.0f, PALE, 2.0f, 24);
}

}  // namespace kelvo
