/*
 * Runs a boss attack in two parts, a warning inhale and then a roar that sends ring pairs out
 * along the floor. start reads the boss's rage once into m_, which step and send_pair use for both
 * timing and speed. step counts pairs in spawned and ends the roar after a recovery pause.
 */
#include "game/cuadros/fauvo/boss/fauvo_roar.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/cuadros/fauvo/boss/fauvo_boss.h"
#include "game/cuadros/fauvo/boss/fauvo_ring.h"

namespace kelvo {

namespace {

constexpr Color HALO = Color::from_rgba8(0xff, 0xf6, 0xd0);

}  // namespace

void FauvoRoar::start(FauvoBoss& f) {
    // The floor keeps the division by m_ in step finite when rage is zero or below.
    m_ = std::max(f.rage(), 0.001f);
    warning_time = std::max(MIN_WARNING, f.fd->roar_warning);
    spawned = 0;
    f.facing = f.player_x() >= f.global_position().x ? 1 : -1;
    f.set_pose(FauvoBoss::POSE_IDLE);
    f.shake_amount = 0.6f;
    timed(State::INHALE, warning_time);
}

FauvoRoar::State FauvoRoar::finished(FauvoBoss& f, State stage) {
    f.shake_amount = 0.0f;
    f.set_pose(FauvoBoss::POSE_ROAR);
    return StagedPattern::finished(f, stage);
}

void FauvoRoar::step(FauvoBoss& f, float /*dt*/) {
    if (state != State::ROAR) return;
    const FauvoData& d = *f.fd;
    const float gap = d.roar_ring_gap / m_;
    // Pair n is due at n * gap. With a ring gap of 0.5 and m_ at 2, pairs leave at 0, 0.25 and 0.5
    // s. The loop lets one long frame send several overdue pairs.
    while (spawned < d.roar_rings && stage_time() >= static_cast<float>(spawned) * gap) {
        send_pair(f);
        ++spawned;
    }
    if (spawned >= d.roar_rings && stage_time() >= static_cast<float>(d.roar_rings - 1) * gap + d.roar_recover) go(State::DONE);
}

void FauvoRoar::send_pair(FauvoBoss& f) {
    Node* host = f.parent();
    // Without a parent no ring is made, yet step still counts the pair, so the roar still ends.
    if (!host) return;
    f.shake_requested.emit(PAIR_SHAKE);
    for (int dir : {-1, 1}) {
        auto ring = std::make_unique<FauvoRing>();
        ring->player = f.player;
        ring->services = f.services;
        ring->dir = dir;
        ring->speed = f.fd->roar_ring_speed * m_;
        ring->damage = f.fd->roar_ring_damage;
        ring->floor_y = f.floor_top;
        ring->bound_x = dir > 0 ? f.arena_right + RING_BEYOND : f.arena_left - RING_BEYOND;
        FauvoRing* added = host->add_child(std::move(ring));
        added->set_global_position(Vec2{f.global_position().x + RING_START * static_cast<float>(dir), f.floor_top});
    }
}

void FauvoRoar::stop(FauvoBoss& f) {
    f.shake_amount = 0.0f;
    f.set_pose(FauvoBoss::POSE_IDLE);
}

void FauvoRoar::draw(FauvoBoss& f, Canvas& canvas) {
    if (state != State::INHALE) return;
    const float p = progress(warning_time, 0.01f);
    const float fs = static_cast<float>(f.facing);
    const Vec2 mouth{14.0f * fs, -f.size.y / 2.0f + 12.0f};
    const float facing_angle = f.facing > 0 ? 0.0f : PI;
    for (int i = 0; i < 4; ++i) {
        const float t = 1.4f * p + 0.25f * static_cast<float>(i);
        // The fractional part of t shrinks an arc from 44 to 8 and starts it again; t = 1.2 gives
        // 36.8.
        const float r = 44.0f - 36.0f * (t - std::floor(t));
        canvas.draw_arc(mouth, r, facing_angle - 1.0f, 2.0f, 12, FauvoRing::COLORS[static_cast<size_t>(i)], 2.4f);
    }
    canvas.draw_circle_outline(Vec2{0.0f, -2.0f}, 20.0f + 8.0f * p, HALO.with_alpha(0.8f), 1.6f, 32);
}

}  // namespace kelvo
