/*
 * Runs the three attacks from the boss's record. The wave and the dive move through stages, with
 * start setting the times and finished acting as a stage ends; the rain leaves its timing to a
 * volley of drops. Each copies its warning time from the record on starting and puts the boss back
 * in its idle pose on leaving.
 */
#include "game/cuadros/acuarela/boss/acuarela_patterns.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/cuadros/acuarela/boss/acuarela.h"

namespace kelvo {

namespace {

constexpr Color FOAM = Color::from_rgba8(0xe0, 0xf8, 0xff);
constexpr Color DEEP = Color::from_rgba8(0x0e, 0x3a, 0x4a);
constexpr Color POOL = Color::from_rgba8(0x3a, 0xa8, 0xd8);

// Points of an arc around `c` of radius `r`, from angle `a0` through `sweep`, `n` points.
template <size_t N>
std::array<Vec2, N> arc_points(Vec2 c, Vec2 r, float a0, float sweep) {
    std::array<Vec2, N> pts{};
    for (size_t i = 0; i < N; ++i) {
        // Dividing by N - 1 puts the last point at a0 + sweep itself, so N must be at least 2.
        const float a = a0 + sweep * static_cast<float>(i) / static_cast<float>(N - 1);
        pts[i] = c + Vec2{std::cos(a) * r.x, std::sin(a) * r.y};
    }
    return pts;
}

// An upper half-circle: from the left side over the top to the right (y grows downward).
template <size_t N>
void upper_half(Canvas& canvas, Vec2 c, float r, Color color, float width) {
    const auto pts = arc_points<N>(c, Vec2{r, r}, PI, PI);
    canvas.draw_polyline(pts, color, width, false);
}

}  // namespace

// --- the wave ---

void AcuarelaWavePattern::start(Acuarela& a) {
    warning_time = a.ad->ola_warning;
    // The side is fixed here, before the warning, so the wave runs where the crests pointed even
    // if the player changes sides.
    dir = a.player_x() >= a.global_position().x ? 1 : -1;
    a.facing = dir;
    a.set_pose("acuarela/wave");
    timed(S::SETTLE, SETTLE_TIME);
}

AcuarelaWavePattern::S AcuarelaWavePattern::finished(Acuarela& a, S stage) {
    if (stage != S::WARN) return StagedPattern::finished(a, stage);
    auto w = std::make_unique<EnemyWave>();
    w->dir = dir;
    w->speed = a.ad->ola_speed;
    w->height = a.ad->ola_height;
    w->damage = a.ad->ola_damage;
    w->bound_x = dir > 0 ? a.arena_right + 8.0f : a.arena_left - 8.0f;
    w->player = a.player;
    w->services = a.services;
    if (Node* host = a.parent()) {
        EnemyWave* added = host->add_child(std::move(w));
        // Placed by its centre: a height of 20 puts it 10 above the floor.
        added->set_global_position(
            Vec2{a.global_position().x + static_cast<float>(dir) * START_AHEAD, a.floor_top - a.ad->ola_height / 2.0f});
        wave = WeakRef<EnemyWave>(added);
    }
    return S::RUN;
}

void AcuarelaWavePattern::step(Acuarela& /*a*/, float /*dt*/) {
    if (state != S::RUN) return;
    const EnemyWave* w = wave.get();
    // RUN is given no set time: it ends when the wave is gone, queued for deletion or dead, or
    // after LONGEST_RUN, so a wave that doesn't end can't hold the boss here. If the boss had no
    // parent, no wave was made and the stage ends at once.
    if (!w || w->is_queued_for_deletion() || w->dead || stage_time() > LONGEST_RUN) go(S::SETTLE);
}

void AcuarelaWavePattern::stop(Acuarela& a) {
    // The wave was added to the boss's parent, not to the pattern, so one still running has to be
    // freed here.
    if (EnemyWave* w = wave.get()) w->queue_free();
    wave.reset();
    a.set_pose("acuarela/idle");
}

void AcuarelaWavePattern::draw(Acuarela& a, Canvas& canvas) {
    if (state != S::WARN) return;
    const float p = progress(warning_time);
    const float y = a.floor_top - 4.0f;
    const Vec2 from = a.to_local_point(Vec2{a.global_position().x + static_cast<float>(dir) * START_AHEAD, y});
    const Vec2 to = a.to_local_point(Vec2{dir > 0 ? a.arena_right : a.arena_left, y});
    const Color c = FOAM.with_alpha(0.95f);
    canvas.draw_dashed_line(from, to, c, 2.0f, 6.0f, 6.0f);
    const float len = std::fabs(to.x - from.x);
    const int n = std::max(2, static_cast<int>(len / 36.0f));
    for (int i = 0; i < n; ++i) {
        // Crests appear one after another toward the wall: with n = 10 and p = 0.5, those from i =
        // 0 to 6 are drawn.
        if (static_cast<float>(i) / static_cast<float>(n) > p + 0.15f) break;
        const float f = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        upper_half<8>(canvas, from + (to - from) * f + Vec2{0.0f, -4.0f}, 6.0f, c, 2.0f);
    }
}

// --- the rain ---

void AcuarelaRain::enter(BossBase& boss) {
    // Kept because exit uses it. The cast is unchecked, so only an Acuarela may run this pattern.
    boss_ = &static_cast<Acuarela&>(boss);
    Acuarela& a = *boss_;
    warning_time = a.ad->lluvia_warning;
    hurts = false;
    drops.restart();
    a.set_pose("acuarela/rain");
    const auto [first, last] = a.floor_cols();
    const int tiles = a.ad->lluvia_block_tiles;
    cols = Acuarela::choose_rain_blocks(first, last, a.ad->lluvia_blocks, tiles, a.ad->lluvia_hole_tiles, a.pattern_rng);
    Node* host = a.parent();
    if (!host) return;
    for (int c : cols) {
        auto d = std::make_unique<LluviaGota>();
        d->warning_time = a.ad->lluvia_warning;
        d->gravity = a.ad->lluvia_gravity;
        d->damage = a.ad->lluvia_damage;
        d->floor_y = a.floor_top;
        d->player = a.player;
        d->services = a.services;
        d->block_width = static_cast<float>(tiles) * ArenaBoss::COLUMN;
        // c is the block's first column, so a block of 2 moves 8 units right to centre over both.
        drops.add(*host, std::move(d), Vec2{a.col_center_x(c) + static_cast<float>(tiles - 1) * 8.0f, a.ceiling_y + 16.0f});
    }
}

void AcuarelaRain::tick(BossBase& /*boss*/, float dt) { drops.tick(dt); }

void AcuarelaRain::exit(BossBase& /*boss*/) {
    drops.free_all();
    hurts = false;
    boss_->set_pose("acuarela/idle");
}

// --- the dive ---

void AcuarelaDive::start(Acuarela& a) {
    warning_time = a.ad->dive_warning;
    a.set_pose("acuarela/dive");
    timed(S::SINK, a.ad->dive_sink);
    timed(S::EMERGE, a.ad->dive_emerge);
    fades(S::SINK);
}

AcuarelaDive::S AcuarelaDive::finished(Acuarela& a, S stage) {
    if (stage == S::SINK) {
        a.vanish();
        // Taken once, as the sinking ends, so the player can leave the spot during the warning.
        target_x = std::clamp(a.player_x(), a.min_x(), a.max_x());
    } else if (stage == S::WARN) {
        a.reappear_at(target_x, "acuarela/wave");
        hurts = true;
        a.shake_requested.emit(2.0f);
    } else {
        hurts = false;
    }
    return StagedPattern::finished(a, stage);
}

// Also covers a dive cut short while the boss is hidden, which would otherwise leave it unseen.
void AcuarelaDive::stop(Acuarela& a) { a.stand_visible("acuarela/idle"); }

void AcuarelaDive::draw(Acuarela& a, Canvas& canvas) {
    if (state == S::SINK) {
        upper_half<10>(canvas, Vec2{0.0f, a.size.y / 2.0f - 2.0f}, 10.0f + 14.0f * progress(a.ad->dive_sink), DEEP, 2.0f);
        return;
    }
    if (state != S::WARN) return;
    const float p = progress(warning_time);
    const Vec2 c = a.to_local_point(Vec2{target_x, a.floor_top - 2.0f});
    const float r = 4.0f + (a.ad->dive_puddle_radius - 4.0f) * p;
    // The 20 points, 18 degrees apart, stop one step short of a full turn; the closed outline
    // joins the last to the first without a repeated point.
    const auto puddle = arc_points<20>(c, Vec2{r, 0.22f * r}, 0.0f, TAU * 19.0f / 20.0f);
    canvas.draw_polygon(puddle, POOL.with_alpha(0.8f));
    canvas.draw_polyline(puddle, DEEP, 1.6f, true);
    const float full = a.ad->dive_puddle_radius;
    // Shows the full reach from the start of the warning, as 12 dashes: points 15 degrees apart,
    // joined in pairs.
    const auto ring = arc_points<24>(c, Vec2{full, 0.22f * full}, 0.0f, TAU * 23.0f / 24.0f);
    const Color foam = FOAM.with_alpha(0.95f);
    for (size_t i = 0; i < 12; ++i) canvas.draw_line(ring[2 * i], ring[2 * i + 1], foam, 1.6f);
    upper_half<8>(canvas, c + Vec2{0.0f, -10.0f}, 5.0f + 4.0f * p, foam, 1.6f);
}

}  // namespace kelvo
