/*
 * Runs the boss's four attacks from the tuning in her record. The homing, parasol and dissolve
 * attacks set their stage times in `start`, then act from `step` or from the `finished` hook as a
 * stage ends; the sky attack hands its columns to a falling volley and lets that decide when it is
 * over. Thrown dots become siblings of the boss, so they fly on independently of the attack that
 * made them. The stop and exit hooks return her to the idle pose.
 */
#include "game/cuadros/puntillista/boss/puntillista_patterns.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/cuadros/puntillista/boss/madame_puntillista.h"
#include "game/cuadros/puntillista/boss/puntillista_dots.h"
#include "game/cuadros/puntillista/boss/puntillista_sky_column.h"
#include "game/cuadros/puntillista/puntillista_palette.h"

namespace kelvo {

namespace {
constexpr float PI_F = 3.14159265358979f;
constexpr Color MARK_RING = Color::from_rgba8(0xff, 0xf4, 0xa0);
constexpr Color MARK_SPOT = Color::from_rgba8(0xff, 0xfe, 0xf4);
constexpr Color MARK_LINE = Color::from_rgba8(0xf6, 0xe8, 0x4c);
constexpr Color MARK_HERO = Color::from_rgba8(0xf8, 0x8c, 0x28);
constexpr Color PARASOL_RING = Color::from_rgba8(0xff, 0xf4, 0xb0);
constexpr Color PARASOL_STROKE = Color::from_rgba8(0xff, 0xf8, 0xcc);
constexpr Color BURST_RING = Color::from_rgba8(0xff, 0xf0, 0xa0);
constexpr Color SKY_BAND{0.98f, 0.92f, 0.5f, 1.0f};

// Gives null for any other kind of boss, so callers must check the result before using it.
MadamePuntillistaBoss* lady(BossBase& boss) { return dynamic_cast<MadamePuntillistaBoss*>(&boss); }

// Adds `dot` beside the boss, at level point `at`; lost when she has no parent.
template <class Dot>
void send(MadamePuntillistaBoss& boss, std::unique_ptr<Dot> dot, Vec2 at) {
    Node* parent = boss.parent();
    if (!parent) return;
    Dot* d = parent->add_child(std::move(dot));
    // Placed only after joining the parent, because a global position is resolved through the
    // parent's transform.
    d->set_global_position(at);
}
}  // namespace

// --- homing dots ---

void PuntillistaHomingPattern::start(MadamePuntillistaBoss& b) {
    dots_spawned = 0;
    // Zero lets the first dot leave on the first FIRE step instead of one stagger later.
    countdown_ = 0.0f;
    warning_time = b.pd->homing_warning;
    b.face_toward(b.player_x());
    b.set_pose(MadamePuntillistaBoss::CAST);
    // FIRE gets no duration here: it ends when the fan has been thrown, through `go` in `step`.
    timed(S::SETTLE, b.pd->homing_settle);
}

void PuntillistaHomingPattern::step(MadamePuntillistaBoss& b, float dt) {
    const MadamePuntillistaData& d = *b.pd;
    if (state == S::WARN) {
        b.face_toward(b.player_x());
    } else if (state == S::FIRE) {
        countdown_ -= dt;
        // At most one dot leaves per step, even when the stagger is shorter than the step. With
        // the defaults, three dots leave at about 0, 0.22 and 0.44 seconds, and the stage ends on
        // the step that throws the last.
        if (countdown_ <= 0.0f && dots_spawned < d.homing_count) {
            throw_dot(b, dots_spawned, d.homing_count);
            ++dots_spawned;
            countdown_ = d.homing_stagger;
        }
        if (dots_spawned >= d.homing_count) go(S::SETTLE);
    }
}

void PuntillistaHomingPattern::throw_dot(MadamePuntillistaBoss& boss, int index, int count) {
    if (!boss.parent()) return;
    const MadamePuntillistaData& d = *boss.pd;
    const Vec2 start = boss.global_position() + hand_point(boss.facing);
    // Used when there is no hero, or he is within 2 pixels of the hand: straight ahead and
    // slightly upward. Otherwise the aim is taken afresh for each dot, so the fan follows a moving
    // hero.
    Vec2 aim = Vec2{static_cast<float>(boss.facing), -0.15f}.normalized();
    LevelHero* hero = boss.target();
    if (hero) {
        const Vec2 to = hero->global_position() - start;
        if (to.length_squared() > 4.0f) aim = to.normalized();
    }
    // Centres the fan on the aim: three dots turn by -16, 0 and 16 degrees, four by -24, -8, 8 and
    // 24.
    const float turn = (static_cast<float>(index) - static_cast<float>(count - 1) / 2.0f) * FAN_DEGREES * PI_F / 180.0f;
    auto dot = std::make_unique<PuntillistaHomingDot>();
    dot->dir = aim.rotated(turn);
    dot->speed = d.homing_speed;
    dot->max_turn_rate = d.homing_turn_rate;
    dot->homing_duration = d.homing_duration;
    dot->damage = d.homing_damage;
    dot->color_variant = index;
    // A weak reference, since the dot flies on its own and must not keep the hero alive.
    dot->player = WeakRef<LevelHero>(hero);
    dot->solid_probe = boss.solid_probe;
    send(boss, std::move(dot), start);
}

void PuntillistaHomingPattern::stop(MadamePuntillistaBoss& b) { b.set_pose(MadamePuntillistaBoss::IDLE); }

void PuntillistaHomingPattern::draw(MadamePuntillistaBoss& b, Canvas& canvas) {
    if (state != S::WARN) return;
    const float p = progress(warning_time, 0.01f);
    const float spin = b.calm() ? 0.0f : p * 2.0f * PI_F;
    // Drawing is in the boss's local space, so the hand needs no offset, while the hero's level
    // position has to be converted below.
    const Vec2 hand = hand_point(b.facing);
    canvas.draw_circle_outline(hand, 24.0f - 16.0f * p, MARK_RING.with_alpha(0.92f), Pattern::WARNING_LINE, 24);
    for (int i = 0; i < 4; ++i) {
        const Vec2 at = hand + Vec2::from_angle(spin + static_cast<float>(i) * PI_F / 2.0f) * (28.0f - 23.0f * p);
        canvas.draw_circle(at, 3.2f + 1.2f * p, garden::color(i), 10);
        canvas.draw_circle(at, 1.4f, MARK_SPOT, 6);
    }
    if (const LevelHero* h = b.target()) {
        const Vec2 hero = b.to_local_point(h->global_position());
        canvas.draw_dashed_line(hand, hero, MARK_LINE.with_alpha(0.55f), Pattern::WARNING_LINE, 6.0f, 6.0f);
        canvas.draw_circle_outline(hero, 16.0f - 7.0f * p, MARK_HERO.with_alpha(0.8f), Pattern::WARNING_LINE, 20);
    }
}

// --- parasol ring ---

void PuntillistaParasolPattern::start(MadamePuntillistaBoss& b) {
    const MadamePuntillistaData& d = *b.pd;
    warning_time = d.parasol_warning;
    timed(S::SETTLE, b.pd->parasol_settle);
    b.face_toward(b.player_x());
    b.set_pose(MadamePuntillistaBoss::PARASOL);
    const Vec2 centre = b.global_position() + RING_CENTRE;
    // The angle is fixed as the warning begins and not updated, so the first dot goes toward where
    // the hero stood then, and moving during the warning can dodge it. Without a hero, the ring
    // starts from the side she faces.
    if (const LevelHero* h = b.target())
        base_angle = (h->global_position() - centre).angle();
    else
        base_angle = b.facing < 0 ? PI_F : 0.0f;
    // Chosen once, so the warning marks and the released ring agree on the count. The defaults
    // space the dots 45 degrees apart with 8, and 36 degrees apart with 10.
    ring_size = b.phase_index >= 1 ? d.parasol_count_p2 : d.parasol_count_p1;
}

PuntillistaParasolPattern::S PuntillistaParasolPattern::finished(MadamePuntillistaBoss& b, S stage) {
    // The ring leaves exactly as the warning ends, before the base class picks the following
    // stage.
    if (stage == S::WARN) release(b);
    return StagedPattern::finished(b, stage);
}

void PuntillistaParasolPattern::release(MadamePuntillistaBoss& boss) {
    if (!boss.parent()) return;
    const MadamePuntillistaData& d = *boss.pd;
    const Vec2 centre = boss.global_position() + RING_CENTRE;
    for (int i = 0; i < ring_size; ++i) {
        // Splits the full circle evenly from the base angle: dot 2 of 8 leaves a quarter turn
        // after dot 0. An empty ring never enters the loop, so nothing is divided by zero.
        const Vec2 u = Vec2::from_angle(base_angle + 2.0f * PI_F * static_cast<float>(i) / static_cast<float>(ring_size));
        auto dot = std::make_unique<PuntillistaRingDot>();
        dot->velocity = u * d.parasol_speed;
        dot->damage = d.parasol_damage;
        dot->color_variant = i;
        dot->player = WeakRef<LevelHero>(boss.target());
        dot->solid_probe = boss.solid_probe;
        // Each dot starts 18 pixels out along its own direction, so the ring is already open when
        // it appears.
        send(boss, std::move(dot), centre + u * RELEASE_RADIUS);
    }
}

void PuntillistaParasolPattern::stop(MadamePuntillistaBoss& b) { b.set_pose(MadamePuntillistaBoss::IDLE); }

void PuntillistaParasolPattern::draw(MadamePuntillistaBoss& b, Canvas& canvas) {
    if (state != S::WARN) return;
    const float p = progress(warning_time, 0.01f);
    const float spin = b.calm() ? 0.0f : p * 1.4f * PI_F;
    const float r = 16.0f + 16.0f * p;
    canvas.draw_circle_outline(RING_CENTRE, r, PARASOL_RING.with_alpha(0.85f), Pattern::WARNING_LINE, 28);
    const int n = std::max(1, ring_size);
    for (int i = 0; i < n; ++i) {
        // Same spacing as in `release`, plus the spin. With reduced motion the spin is zero and
        // the marks show the very directions the dots will take.
        const Vec2 u = Vec2::from_angle(base_angle + 2.0f * PI_F * static_cast<float>(i) / static_cast<float>(n) + spin);
        const Vec2 at = RING_CENTRE + u * r;
        canvas.draw_circle(at, 3.0f + p, garden::color(i), 10);
        canvas.draw_line(at, at + u * (6.0f + 8.0f * p), PARASOL_STROKE.with_alpha(0.8f), Pattern::WARNING_LINE);
    }
}

// --- dissolve ---

float PuntillistaDissolvePattern::choose_destination(const MadamePuntillistaBoss& boss) {
    const float h = boss.player_x();
    const float mid = (boss.arena_left + boss.arena_right) / 2.0f;
    // Steps toward the middle of the arena, so she does not come back between the hero and the
    // nearer wall. In an arena from 0 to 320, a hero at 200 gives 186 and one at 100 gives 114;
    // exactly at the middle she goes right.
    const float spot = h > mid ? h - SIDE_STEP : h + SIDE_STEP;
    // The inner max keeps the clamp's bounds in order if the arena is too narrow for her range.
    return std::clamp(spot, boss.min_x(), std::max(boss.min_x(), boss.max_x()));
}

void PuntillistaDissolvePattern::start(MadamePuntillistaBoss& b) {
    warning_time = b.pd->dissolve_warning;
    b.face_toward(b.player_x());
    b.set_pose(MadamePuntillistaBoss::DISSOLVE);
    timed(S::DISSOLVE, b.pd->dissolve_fade);
    timed(S::BURST, b.pd->dissolve_burst_time);
    timed(S::SETTLE, b.pd->dissolve_settle);
    fades(S::DISSOLVE);
}

void PuntillistaDissolvePattern::step(MadamePuntillistaBoss& b, float /*dt*/) {
    const MadamePuntillistaData& d = *b.pd;
    if (state == S::BURST) {
        if (LevelHero* h = b.target()) {
            const Vec2 centre{dest_x, b.floor_top - BURST_RISE};
            // Tested on each BURST step, so a hero who walks in late is caught too. The distance
            // runs from the burst's centre to his position, not to the edge of his box.
            if (h->global_position().distance_to(centre) <= d.dissolve_burst_radius) h->take_damage(d.dissolve_damage, dest_x);
        }
    }
}

PuntillistaDissolvePattern::S PuntillistaDissolvePattern::finished(MadamePuntillistaBoss& b, S stage) {
    if (stage == S::DISSOLVE) {
        b.vanish();
        // Picked when the fade ends, not when the attack starts, then kept: the warning marks, her
        // return and the burst's centre share this one value, so the hero has the whole warning to
        // leave the spot.
        dest_x = choose_destination(b);
    } else if (stage == S::WARN) {
        b.reappear_at(dest_x, MadamePuntillistaBoss::IDLE);
        // Contact harm is switched on only for the burst, after she has been moved, and off again
        // when that stage ends.
        hurts = true;
        b.play("erase");
    } else if (stage == S::BURST) {
        hurts = false;
    }
    return StagedPattern::finished(b, stage);
}

// Restores visibility as well as the pose, because the attack may stop while she is hidden.
void PuntillistaDissolvePattern::stop(MadamePuntillistaBoss& b) { b.stand_visible(MadamePuntillistaBoss::IDLE); }

void PuntillistaDissolvePattern::draw(MadamePuntillistaBoss& b, Canvas& canvas) {
    const MadamePuntillistaData& d = *b.pd;
    // Stays at 0 under reduced motion, which freezes the circling dots while their radius still
    // follows the stage's progress.
    const float now = b.now();
    switch (state) {
        case S::DISSOLVE: {
            const float p = progress(d.dissolve_fade, 0.01f);
            for (int k = 0; k < 12; ++k) {
                const float g = 2.0f * PI_F * static_cast<float>(k) / 12.0f + 2.5f * now;
                const Vec2 at{std::cos(g) * (10.0f + 30.0f * p), -6.0f + std::sin(g) * (16.0f + 24.0f * p)};
                canvas.draw_circle(at, 3.6f, garden::color(k), 10);
            }
            break;
        }
        case S::WARN: {
            const float p = progress(warning_time, 0.01f);
            // She is hidden at her old place during this stage, so the marks are converted from
            // the destination's level position instead of being drawn around her.
            const Vec2 centre = b.to_local_point(Vec2{dest_x, b.floor_top - b.size.y / 2.0f});
            const float r = 44.0f - 36.0f * p;
            for (int k = 0; k < 12; ++k) {
                const float g = 2.0f * PI_F * static_cast<float>(k) / 12.0f + 4.0f * now;
                canvas.draw_circle(centre + Vec2{0.65f * r * std::cos(g), r * std::sin(g)}, 3.0f + 1.6f * p, garden::color(k),
                                   10);
            }
            canvas.draw_circle_outline(centre, 36.0f - 24.0f * p, MARK_RING.with_alpha(0.92f), Pattern::WARNING_LINE, 28);
            const Vec2 foot = b.to_local_point(Vec2{dest_x, b.floor_top - 2.0f});
            const Vec2 tri[3] = {foot + Vec2{-10.0f, 0.0f}, foot + Vec2{10.0f, 0.0f}, foot + Vec2{0.0f, -12.0f}};
            canvas.draw_polygon(tri, MARK_HERO.with_alpha(0.92f));
            break;
        }
        case S::BURST: {
            const float p = progress(d.dissolve_burst_time, 0.01f);
            const Vec2 centre = b.to_local_point(Vec2{dest_x, b.floor_top - BURST_RISE});
            // The ring opens from 40 percent of the radius to the full one, 16.8 to 42 pixels by
            // default, as it fades. The damage test uses the full radius throughout.
            canvas.draw_circle_outline(centre, d.dissolve_burst_radius * (0.4f + 0.6f * p), BURST_RING.with_alpha(1.0f - p), 2.6f,
                                       32);
            break;
        }
        default:
            break;
    }
}

// --- sky columns ---

PuntillistaSkyPattern::~PuntillistaSkyPattern() = default;

void PuntillistaSkyPattern::enter(BossBase& boss) {
    MadamePuntillistaBoss* b = lady(boss);
    hurts = false;
    // The volley and the orphans are cleared before anything else, so nothing from an earlier run
    // of the attack carries over.
    columns.restart();
    orphans_.clear();
    if (!b) return;
    const MadamePuntillistaData& d = *b->pd;
    warning_time = d.sky_warning;
    b->set_pose(MadamePuntillistaBoss::PARASOL);
    const auto [first, last] = b->floor_cols();
    // Turns the hero's x into a 16-pixel tile column counted from the room's left edge: 100 pixels
    // in gives 6.25, so column 6. Flooring rounds leftward even for negative offsets, and the
    // clamp keeps the column on the arena's floor.
    const int hero_col =
        std::clamp(static_cast<int>(std::floor((b->player_x() - b->room_left()) / 16.0f)), first, std::max(first, last));
    cols = MadamePuntillistaBoss::choose_sky_cols(first, last, d.sky_count, d.sky_safe_gap_tiles, hero_col, b->pattern_rng);
    for (size_t i = 0; i < cols.size(); ++i) {
        auto column = std::make_unique<PuntillistaSkyColumn>();
        column->warning_time = d.sky_warning;
        column->fall_speed = d.sky_fall_speed;
        column->damage = d.sky_damage;
        column->floor_y = b->floor_top;
        column->color_variant = static_cast<int>(i);
        column->player = WeakRef<LevelHero>(b->target());
        const Vec2 at{b->col_center_x(cols[i]), b->ceiling_y + CEILING_DROP};
        // With a parent, the column passes into the room's tree and the volley follows it there.
        if (Node* parent = b->parent()) {
            columns.add(*parent, std::move(column), at);
        } else {
            column->set_position(at);
            // The volley watches a plain pointer while `orphans_` owns the column; moving the
            // unique_ptr afterwards leaves the column itself in place, so the pointer stays valid.
            columns.watch(column.get());
            orphans_.push_back(std::move(column));
        }
    }
}

// Only the volley needs time here; its own state also answers `is_done`.
void PuntillistaSkyPattern::tick(BossBase& /*boss*/, float dt) { columns.tick(dt); }

void PuntillistaSkyPattern::exit(BossBase& boss) {
    hurts = false;
    // The orphans go first, so that only columns in the room are left to free.
    orphans_.clear();
    columns.free_all();
    if (MadamePuntillistaBoss* b = lady(boss)) b->set_pose(MadamePuntillistaBoss::IDLE);
}

void PuntillistaSkyPattern::draw_overlay(BossBase& boss, Canvas& canvas) {
    MadamePuntillistaBoss* b = lady(boss);
    if (!b) return;
    // The glow swings between 0.4 and 0.85, about once every 0.9 seconds, and holds at 0.55 under
    // reduced motion.
    const float pulse = b->calm() ? 0.55f : 0.4f + 0.45f * (0.5f + 0.5f * std::sin(7.0f * columns.elapsed()));
    const float width = b->arena_width();
    const Vec2 tl = b->to_local_point(Vec2{b->arena_left, b->ceiling_y});
    canvas.draw_rect(Rect2{tl, Vec2{width, 28.0f}}, SKY_BAND.with_alpha(0.16f * pulse));
    for (int i = 0; i < 24; ++i) {
        // Spreads 24 spots evenly over the arena's width, half a space in from each end, cycling
        // through rows 8, 14 and 20 pixels below the ceiling so they stay inside the 28-pixel
        // band.
        const Vec2 at = tl + Vec2{(static_cast<float>(i) + 0.5f) * width / 24.0f, 8.0f + 6.0f * static_cast<float>(i % 3)};
        canvas.draw_circle(at, 2.4f, garden::color(i).with_alpha(0.55f * pulse), 8);
    }
}

}  // namespace kelvo
