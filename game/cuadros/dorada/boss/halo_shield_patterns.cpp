/*
 * Runs two of La Dorada's attacks as stages: start reads the tuning and fixes the direction, step
 * works within a stage, and finished acts as one runs out. The halo pattern launches a DoradaHalo
 * as its warning ends and waits in FLIGHT until it is back; the shield pattern raises the boss's
 * shield_up for HOLD while step walks her forward. Pose, facing and the shield flag live on the
 * boss, so stop puts the idle pose back and, for the shield, lowers it.
 */
#include "game/cuadros/dorada/boss/halo_shield_patterns.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/cuadros/dorada/boss/la_dorada.h"
#include "game/cuadros/dorada/dorada_palette.h"

namespace kelvo {

using dorada::ink;

namespace {

// A chevron with its tip at `tip`, its arms `back` px behind it (along -`dir`) and `spread` px
// above and below.
void chevron(Canvas& canvas, Vec2 tip, float dir, float back, float spread, Color color, float width) {
    const std::array<Vec2, 3> pts{tip + Vec2{-dir * back, -spread}, tip, tip + Vec2{-dir * back, spread}};
    canvas.draw_polyline(pts, color, width, false);
}

}  // namespace

// --- the halo ---

void DoradaHaloPattern::start(LaDoradaBoss& b) {
    warning_time = b.tuning().aureola_warning;
    timed(S::RECOVER, RECOVER_TIME);
    dir = b.player_x() >= b.global_position().x ? 1 : -1;
    b.facing = dir;
    b.set_pose(LaDoradaBoss::POSE_THROW);
    const LevelHero* h = b.target();
    const float wanted = h ? h->global_position().y : b.floor_top - RETURN_LOW;
    // Level y grows downward, so the high limit is the smaller number: with the floor at 400 the
    // lane lies in 328 to 378, and a hero at 300 is aimed at along 328.
    aim_y = std::clamp(wanted, b.floor_top - LANE_HIGH, b.floor_top - LANE_LOW);
    const float low = b.floor_top - RETURN_LOW;
    // The return takes the lane the throw left free. A floor at 400 puts low at 376: an aim of 340
    // is 36 away and comes back at 376, an aim of 370 is 6 away and comes back at 334.
    return_y = std::fabs(aim_y - low) > NEAR_LOW ? low : b.floor_top - RETURN_HIGH;
}

float DoradaHaloPattern::turn_x() const { return dir > 0 ? boss().arena_right - TURN_SHORT : boss().arena_left + TURN_SHORT; }

void DoradaHaloPattern::launch() {
    LaDoradaBoss& b = boss();
    // The halo hangs from her parent, not from her, so her own movement does not drag it along.
    Node* host = b.parent();
    if (!host) return;
    auto made = std::make_unique<DoradaHalo>();
    made->dir = dir;
    made->speed = b.tuning().aureola_speed * (b.second_phase() ? LaDoradaBoss::HALO_PHASE_FACTOR : 1.0f);
    made->damage = b.tuning().aureola_damage;
    made->origin_x = b.global_position().x + static_cast<float>(dir) * (b.half_width() + HAND_OUT);
    made->bound_x = turn_x();
    made->out_y = aim_y;
    made->return_y = return_y;
    made->player = b.player;
    made->services = b.services;
    const float hand = b.floor_top - HAND_HEIGHT * b.size.y;
    // It starts midway between hand and lane, and its capped climb covers the rest: hand 350 and
    // lane 328 give 339.
    const Vec2 at{made->origin_x, (hand + aim_y) / 2.0f};
    DoradaHalo* added = host->add_child(std::move(made));
    added->set_global_position(at);
    // The parent owns the halo; the weak reference lets step see that it has been freed.
    halo = WeakRef<DoradaHalo>(added);
}

void DoradaHaloPattern::step(LaDoradaBoss& b, float /*dt*/) {
    if (state != S::FLIGHT) return;
    const DoradaHalo* h = halo.get();
    // FLIGHT gets no length in start, so this test ends it: the halo is gone or home, or 3.6 s
    // have passed.
    if (!h || h->is_queued_for_deletion() || h->done || stage_time() > LONGEST_FLIGHT) {
        go(S::RECOVER);
        b.set_pose(LaDoradaBoss::POSE_IDLE);
    }
}

DoradaHaloPattern::S DoradaHaloPattern::finished(LaDoradaBoss& b, S stage) {
    if (stage == S::WARN) launch();
    return StagedPattern::finished(b, stage);
}

void DoradaHaloPattern::stop(LaDoradaBoss& b) {
    if (DoradaHalo* h = halo.get()) h->queue_free();
    halo.reset();
    b.set_pose(LaDoradaBoss::POSE_IDLE);
}

void DoradaHaloPattern::draw(LaDoradaBoss& b, Canvas& canvas) {
    if (state != S::WARN) return;
    const float p = progress(warning_time, 0.01f);
    const float d = static_cast<float>(dir);
    // The drawing is relative to her centre, so the level heights and the turning x have hers
    // subtracted.
    const Vec2 me = b.global_position();
    const float x0 = d * (b.half_width() + HAND_OUT);
    const float x1 = turn_x() - me.x;
    const float hand = b.floor_top - HAND_HEIGHT * b.size.y - me.y;
    const float out = aim_y - me.y;
    const float back = return_y - me.y;
    const Color gold = ink(0xfff2a4, 0.94f);
    const Color amber = ink(0xf0a838, 0.78f);
    canvas.draw_circle_outline(Vec2{x0, hand}, 12.0f + 5.0f * p, gold, 2.4f);
    canvas.draw_dashed_line(Vec2{x0, hand}, Vec2{x0 + d * 26.0f, out}, gold, 2.0f, 5.0f, 5.0f);
    canvas.draw_dashed_line(Vec2{x0 + d * 26.0f, out}, Vec2{x1, out}, gold, 2.0f, 6.0f, 6.0f);
    canvas.draw_line(Vec2{x1, out}, Vec2{x1, back}, gold, 1.6f);
    canvas.draw_dashed_line(Vec2{x1, back}, Vec2{x0, back}, amber, 1.6f, 5.0f, 5.0f);
    for (float f : {0.35f, 0.7f}) {
        const float x = x0 + (x1 - x0) * f;
        chevron(canvas, Vec2{x, out}, d, 6.0f, 5.0f, gold, 1.8f);
        chevron(canvas, Vec2{x, back}, -d, 6.0f, 4.0f, amber, 1.5f);
    }
}

// --- the shield ---

void DoradaShieldPattern::start(LaDoradaBoss& b) {
    warning_time = b.tuning().escudo_warning;
    hold_time = b.tuning().escudo_hold;
    b.shield_up = false;
    dir = b.player_x() >= b.global_position().x ? 1 : -1;
    b.facing = dir;
    b.set_pose(LaDoradaBoss::POSE_SHIELD);
    timed(S::HOLD, hold_time);
    timed(S::RECOVER, RECOVER_TIME);
}

void DoradaShieldPattern::step(LaDoradaBoss& b, float dt) {
    if (state != S::HOLD) return;
    const float speed = b.tuning().escudo_advance_speed * (b.second_phase() ? LaDoradaBoss::SHIELD_PHASE_FACTOR : 1.0f);
    Vec2 p = b.global_position();
    // std::clamp needs its upper bound no smaller than its lower; with min_x 120 and max_x 100 the
    // inner max makes both 120 and she stands there.
    p.x = std::clamp(p.x + static_cast<float>(dir) * speed * dt, b.min_x(), std::max(b.min_x(), b.max_x()));
    b.set_global_position(p);
}

DoradaShieldPattern::S DoradaShieldPattern::finished(LaDoradaBoss& b, S stage) {
    // The shield is up, and the body hurts, exactly while she holds it.
    if (stage == S::WARN) {
        b.shield_up = true;
        hurts = true;
    } else if (stage == S::HOLD) {
        b.shield_up = false;
        hurts = false;
        b.set_pose(LaDoradaBoss::POSE_IDLE);
    }
    return StagedPattern::finished(b, stage);
}

void DoradaShieldPattern::stop(LaDoradaBoss& b) {
    // An attack cut short in HOLD would otherwise leave her blocking hits with no pattern running.
    b.shield_up = false;
    b.set_pose(LaDoradaBoss::POSE_IDLE);
}

void DoradaShieldPattern::draw(LaDoradaBoss& b, Canvas& canvas) {
    if (state != S::WARN && state != S::HOLD) return;
    const bool hold = state == S::HOLD;
    const float d = static_cast<float>(dir);
    const float sx = d * (b.half_width() + 7.0f);
    const Color c = hold ? ink(0xfff4a6, 0.96f) : ink(0xffda64, 0.85f);
    const float facing_angle = dir > 0 ? 0.0f : PI;
    canvas.draw_arc(Vec2{0.45f * sx, -4.0f}, 30.0f, facing_angle - 0.85f, 1.7f, 16, c, hold ? 3.0f : 2.0f);
    canvas.draw_line(Vec2{sx, -28.0f}, Vec2{sx, 22.0f}, ink(0xfffbe0, 0.82f), 2.2f);
    if (!hold) {
        const float p = progress(warning_time, 0.01f);
        canvas.draw_dashed_line(Vec2{sx + d * 22.0f, -6.0f}, Vec2{sx + d * 4.0f, -6.0f}, c, 1.6f, 4.0f, 4.0f);
        canvas.draw_circle_outline(Vec2{sx, -4.0f}, 8.0f + 10.0f * p, c, 1.6f);
        return;
    }
    // The mark behind her: hits land through her back.
    const float bx = -d * (b.half_width() + 10.0f);
    // The tip faces her back, since the offset uses -d and the chevron points along d.
    chevron(canvas, Vec2{bx, -5.0f}, d, 5.0f, 5.0f, ink(0x7de2ff, 0.78f), 1.8f);
}

}  // namespace kelvo
