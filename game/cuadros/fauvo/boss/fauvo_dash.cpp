#include "game/cuadros/fauvo/boss/fauvo_dash.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/cuadros/fauvo/boss/fauvo_boss.h"
#include "game/cuadros/fauvo/boss/fauvo_fire_trail.h"

namespace kelvo {

namespace {

constexpr Color LINE = Color::from_rgba8(0xff, 0xe8, 0x64);
constexpr Color TONGUE{1.0f, 0.45f, 0.12f, 0.9f};

}  // namespace

void FauvoDash::start(FauvoBoss& f) {
    m_ = mult_override >= 0.0f ? mult_override : f.rage();
    warning_time = std::max(MIN_WARNING, warn_override > 0.0f ? warn_override : f.fd->dash_warning / std::max(m_, 0.001f));
    acc_ = 0.0f;
    trails = 0;
    dir = f.player_x() >= f.global_position().x ? 1 : -1;
    f.facing = dir;
    end_x = dir > 0 ? f.max_x() : f.min_x();
    f.set_pose(FauvoBoss::POSE_IDLE);
    f.shake_amount = 1.0f;
    timed(State::RECOVER, f.fd->dash_recover / std::max(m_, 0.001f));
}

FauvoDash::State FauvoDash::finished(FauvoBoss& f, State stage) {
    if (stage == State::WARN) {
        acc_ = 0.0f;
        hurts = true;
        f.shake_amount = 0.0f;
        f.set_pose(FauvoBoss::POSE_DASH);
    }
    return StagedPattern::finished(f, stage);
}

void FauvoDash::step(FauvoBoss& f, float dt) {
    if (state != State::DASH) return;
    const Vec2 p = f.global_position();
    const float reach = f.fd->dash_speed * m_ * dt;
    const float x = dir > 0 ? std::min(end_x, p.x + reach) : std::max(end_x, p.x - reach);
    f.set_global_position(Vec2{x, p.y});
    acc_ += dt;
    if (acc_ >= f.fd->trail_interval) {
        acc_ -= f.fd->trail_interval;
        drop_patch(f);
    }
    if (x != end_x) return;
    hurts = false;
    f.set_pose(FauvoBoss::POSE_IDLE);
    f.shake_requested.emit(ARRIVAL_SHAKE);
    go(no_recover ? State::DONE : State::RECOVER);
}

void FauvoDash::drop_patch(FauvoBoss& f) {
    Node* host = f.parent();
    if (!host) return;
    auto patch = std::make_unique<FauvoFireTrail>();
    patch->player = f.player;
    patch->services = f.services;
    patch->ember = f.fd->trail_ember;
    patch->burn = f.fd->trail_burn;
    FauvoFireTrail* added = host->add_child(std::move(patch));
    added->set_global_position(Vec2{f.global_position().x - static_cast<float>(dir) * TRAIL_BEHIND, f.floor_top});
    ++trails;
}

void FauvoDash::stop(FauvoBoss& f) {
    f.shake_amount = 0.0f;
    f.set_pose(FauvoBoss::POSE_IDLE);
}

void FauvoDash::draw(FauvoBoss& f, Canvas& canvas) {
    if (state != State::WARN) return;
    const float p = progress(warning_time, 0.01f);
    const float fs = static_cast<float>(dir);
    const float y = f.floor_top - 5.0f;
    const Vec2 from = f.to_local_point(Vec2{f.global_position().x + 24.0f * fs, y});
    const Vec2 to = f.to_local_point(Vec2{end_x, y});
    const Color line = LINE.with_alpha(0.95f);
    canvas.draw_dashed_line(from, to, line, 2.0f, 6.0f, 6.0f);
    const float length = std::fabs(to.x - from.x);
    const int n = std::max(2, static_cast<int>(std::floor(length / 44.0f)));
    for (int i = 0; i < n; ++i) {
        if (static_cast<float>(i) / static_cast<float>(n) > p + 0.2f) break;
        const Vec2 c = from + (to - from) * ((static_cast<float>(i) + 0.5f) / static_cast<float>(n));
        const std::array<Vec2, 3> chevron{c + Vec2{-6.0f * fs, -7.0f}, c + Vec2{3.0f * fs, 0.0f}, c + Vec2{-6.0f * fs, 7.0f}};
        canvas.draw_polyline(chevron, line, 2.0f, false);
    }
    // Flame tongues over the head, growing as the charge nears.
    const float top = -f.size.y / 2.0f - 2.0f;
    for (int k = 0; k < 3; ++k) {
        const float cx = static_cast<float>(k - 1) * 8.0f - 4.0f * fs;
        const float h = (8.0f + 12.0f * p) * (k == 1 ? 1.0f : 0.82f);
        const std::array<Vec2, 3> tongue{Vec2{cx - 4.0f, top}, Vec2{cx, top - h}, Vec2{cx + 4.0f, top}};
        canvas.draw_polygon(tongue, TONGUE);
    }
}

}  // namespace kelvo
