#include "game/cuadros/fauvo/boss/fauvo_pounce.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/cuadros/fauvo/boss/fauvo_boss.h"
#include "game/paint_kit/shapes.h"

namespace kelvo {

namespace {

constexpr Color MARK_FILL{0.1f, 0.04f, 0.16f, 0.6f};
constexpr Color MARK_LINE = Color::from_rgba8(0xff, 0xf0, 0xb8);
constexpr Color PATH = Color::from_rgba8(0xff, 0xe8, 0x64);
constexpr int MARK_POINTS = 20;
constexpr int PATH_STEPS = 12;

}  // namespace

float FauvoPounce::air_time() const { return air_; }

void FauvoPounce::start(FauvoBoss& f) {
    m_ = mult_override >= 0.0f ? mult_override : f.rage();
    const float m = std::max(m_, 0.001f);
    warning_time = std::max(MIN_WARNING, warn_override > 0.0f ? warn_override : f.fd->pounce_warning / m);
    air_ = f.fd->pounce_air_time / m;
    from_x = f.global_position().x;
    target_x = std::clamp(f.player_x(), f.min_x(), f.max_x());
    f.facing = target_x >= f.global_position().x ? 1 : -1;
    f.set_pose(FauvoBoss::POSE_IDLE);
    f.shake_amount = 1.0f;
    timed(State::JUMP, std::max(air_, MIN_AIR_TIME));
    timed(State::IMPACT, IMPACT_TIME);
    timed(State::RECOVER, f.fd->pounce_recover / std::max(m_, 0.001f));
}

void FauvoPounce::step(FauvoBoss& f, float /*dt*/) {
    if (state != State::JUMP) return;
    const float u = progress(air_, MIN_AIR_TIME);
    f.set_global_position(Vec2{from_x + (target_x - from_x) * u, f.rest_y() - std::sin(u * PI) * f.fd->pounce_height});
}

FauvoPounce::State FauvoPounce::finished(FauvoBoss& f, State stage) {
    if (stage == State::WARN) {
        from_x = f.global_position().x;
        hurts = true;
        f.shake_amount = 0.0f;
        f.set_pose(FauvoBoss::POSE_POUNCE);
    } else if (stage == State::JUMP) {
        // Where the arc's last point lies, on the floor.
        f.set_global_position(Vec2{from_x + (target_x - from_x), f.rest_y()});
        f.impact_half = f.fd->pounce_impact_half;
        f.shake_requested.emit(LANDING_SHAKE);
        f.set_pose(FauvoBoss::POSE_IDLE);
    } else if (stage == State::IMPACT) {
        f.impact_half = 0.0f;
        hurts = false;
    }
    return StagedPattern::finished(f, stage);
}

void FauvoPounce::stop(FauvoBoss& f) {
    f.impact_half = 0.0f;
    f.shake_amount = 0.0f;
    f.set_global_position(Vec2{f.global_position().x, f.rest_y()});
    f.set_pose(FauvoBoss::POSE_IDLE);
}

void FauvoPounce::draw(FauvoBoss& f, Canvas& canvas) {
    if (state != State::WARN) return;
    const float p = progress(warning_time, 0.01f);
    const Vec2 mark = f.to_local_point(Vec2{target_x, f.floor_top - 1.0f});
    const float rx = 8.0f + (f.fd->pounce_impact_half + 4.0f - 8.0f) * p;
    std::array<Vec2, MARK_POINTS> ellipse{};
    for (int i = 0; i < MARK_POINTS; ++i) {
        const float a = TAU * static_cast<float>(i) / static_cast<float>(MARK_POINTS);
        ellipse[static_cast<size_t>(i)] = mark + Vec2{std::cos(a) * rx, std::sin(a) * 4.0f};
    }
    canvas.draw_polygon(ellipse, MARK_FILL);
    canvas.draw_polyline(ellipse, MARK_LINE.with_alpha(0.95f), 1.6f, true);
    for (float k : {-0.6f, 0.0f, 0.6f}) {
        const Vec2 base = mark + Vec2{k * rx, 0.0f};
        canvas.draw_line(base, base + Vec2{0.0f, -4.0f}, MARK_LINE.with_alpha(0.8f), 1.2f);
    }
    // The flight: every other segment of the arc from the body to the mark.
    std::array<Vec2, PATH_STEPS + 1> path{};
    for (int i = 0; i <= PATH_STEPS; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(PATH_STEPS);
        path[static_cast<size_t>(i)] = mark * u + Vec2{0.0f, -std::sin(u * PI) * f.fd->pounce_height};
    }
    paint_kit::draw_every_other_segment(canvas, path, PATH.with_alpha(0.9f), 1.8f);
}

}  // namespace kelvo
