#include "game/enemies/compas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/sprite2d.h"
#include "game/core/units.h"
#include "game/records/enemy_records.h"

namespace kelvo {

namespace {
constexpr const char* SPRITE = "enemigos/compas";
constexpr Color ARC = Color::from_rgba8(0xff, 0xf0, 0xb8, 230);
constexpr Color MARK = Color::from_rgba8(0xff, 0x8a, 0x4a, 217);
constexpr Color MARK_EDGE = Color::from_rgba8(0xff, 0xf6, 0xe0);
// The predicted arc: 15 points along the leap, drawn from 6 px above the feet; every other segment.
constexpr int ARC_POINTS = 15;
constexpr float ARC_LIFT = 6.0f;
// The warning crouches the body by up to 22 % and quivers it by 1.2 px.
constexpr float CROUCH = 0.22f;
constexpr float QUIVER = 1.2f;
constexpr float QUIVER_RATE = 80.0f;
// Side probe heights: the centre and 40 % of the height above it.
constexpr float HEAD_PROBE = 0.4f;
// Feet probes sit 2 px inside each side.
constexpr float FEET_INSET = 2.0f;
}  // namespace

Compas::Compas() : EnemyBase("Compas") {}

std::string Compas::data_path() const { return EnemyRecords::path_of("compas"); }

void Compas::setup() {
    EnemyBase::setup();
    telegraphs();
    start_y_ = global_position().y;
    show_pose(SPRITE, facing > 0);
}

float Compas::aim_for(float dx) const { return std::clamp(dx / data->jump_time, -data->speed, data->speed); }

float Compas::takeoff_speed() const { return -data->jump_gravity * data->jump_time / 2.0f; }

void Compas::tick(float dt) {
    age_ += dt;
    switch (state) {
        case State::IDLE: {
            clock_ += dt;
            const LevelHero* h = hero();
            if (!h) break;
            const Vec2 d = h->global_position() - global_position();
            if (std::fabs(d.x) > 1.0f) facing = d.x > 0.0f ? 1 : -1;
            if (clock_ >= data->cooldown && std::fabs(d.x) <= data->trigger_radius_tiles * units::TILE_F &&
                std::fabs(d.y) <= REACH_Y) {
                // Aimed at where the hero is when the warning begins.
                state = State::WARN;
                begin_warning();
                aim_vx = aim_for(d.x);
            }
            break;
        }
        case State::WARN:
            if (warning_ran(dt)) {
                state = State::AIR;
                clock_ = 0.0f;
                vel = Vec2{aim_vx, takeoff_speed()};
                ++jumps_made;
            }
            break;
        case State::AIR:
            clock_ += dt;
            if (!fly(dt)) return;
            break;
    }
    pose();
}

bool Compas::fly(float dt) {
    vel.y += data->jump_gravity * dt;
    Vec2 p = global_position();
    const float half = size.x / 2.0f;
    const float next_x = p.x + vel.x * dt;
    const float probe_x = next_x + sign(vel.x) * (half + 1.0f);
    if (vel.x != 0.0f && (solid(Vec2{probe_x, p.y}) || solid(Vec2{probe_x, p.y - HEAD_PROBE * size.y})))
        vel.x = 0.0f;
    else
        p.x = next_x;
    // Nothing is tested above its head while it rises.
    const float next_y = p.y + vel.y * dt;
    const float feet = next_y + size.y / 2.0f;
    if (vel.y > 0.0f &&
        (solid(Vec2{p.x, feet}) || solid(Vec2{p.x - half + FEET_INSET, feet}) || solid(Vec2{p.x + half - FEET_INSET, feet}))) {
        // Feet on the top of the row it met, even when it met it partway through.
        p.y = std::floor(feet / units::TILE_F) * units::TILE_F - size.y / 2.0f;
        set_global_position(p);
        vel = Vec2{};
        state = State::IDLE;
        clock_ = 0.0f;
        return true;
    }
    p.y = next_y;
    set_global_position(p);
    if (p.y > start_y_ + FALL_LIMIT) {
        die();
        return false;
    }
    return true;
}

void Compas::pose() {
    show_pose(SPRITE, facing > 0);
    if (!sprite) return;
    float squash = 1.0f, quiver = 0.0f;
    if (state == State::WARN) {
        squash = 1.0f - CROUCH * warning_progress();
        quiver = reduce_motion() ? 0.0f : std::sin(age_ * QUIVER_RATE) * QUIVER;
    }
    sprite->set_position(Vec2{quiver, sprite->position().y});
    const Vec2 s = sprite->scale();
    sprite->set_scale(Vec2{s.x, std::fabs(s.x) * squash});
}

void Compas::draw(Canvas& canvas) {
    if (state != State::WARN) return;
    const float g = data->jump_gravity;
    const float vy = takeoff_speed();
    Vec2 points[ARC_POINTS];
    for (int i = 0; i < ARC_POINTS; ++i) {
        const float tt = data->jump_time * static_cast<float>(i) / static_cast<float>(ARC_POINTS - 1);
        points[i] = Vec2{aim_vx * tt, vy * tt + g * tt * tt / 2.0f} + Vec2{0.0f, size.y / 2.0f - ARC_LIFT};
    }
    for (int i = 0; i + 1 < ARC_POINTS; i += 2) canvas.draw_line(points[i], points[i + 1], ARC, 1.6f);
    const Vec2 end = points[ARC_POINTS - 1] + Vec2{0.0f, ARC_LIFT};
    const Vec2 mark[] = {end + Vec2{-6.0f, 0.0f}, end + Vec2{6.0f, 0.0f}, end + Vec2{0.0f, -9.0f}};
    canvas.draw_polygon(mark, MARK);
    canvas.draw_polyline(mark, MARK_EDGE, 1.2f, true);
}

EnemyReach Compas::reach() const {
    EnemyReach r;
    const float t = data->jump_time;
    // It leaps again at a hero still within its reach, so a hero standing there is met by the leap
    // after the first; unhindered a leap rises for half its time, g t^2 / 8 at the top.
    r.add(EnemyReach::Kind::LEAP, EnemyReach::leap(global_position(), size, data->trigger_radius_tiles * units::TILE_F,
                                                   data->jump_gravity * t * t / 8.0f));
    return r;
}

}  // namespace kelvo
