/*
 * Runs a flying foe through one loop: hover, warn, swoop, return. The tick picks the hero's
 * position and builds a quadratic curve once, as the warning begins, and then leaves both alone.
 * The warning drawing and the swoop read that same curve, so the path shown is the path flown even
 * if the hero moves away. The swoop and the return share one timer, set to zero on entry to each.
 */
#include "game/cuadros/musa_rota/enemies/vitralito.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/shader.h"
#include "engine/render/sprite2d.h"
#include "game/cuadros/musa_rota/enemies/nave_look.h"
#include "game/paint_kit/curves.h"
#include "game/paint_kit/shapes.h"
#include "game/paint_kit/sprite_scale.h"

namespace kelvo {

namespace {
constexpr Color WING_BAR = Color::from_rgba8(0xff, 0xf4, 0xc2);
constexpr Color WING_POST = Color::from_rgba8(0x88, 0xc8, 0xff);
constexpr Color PATH = Color::from_rgba8(0xff, 0xf0, 0xb8);
constexpr Color MARK = Color::from_rgba8(0xff, 0x78, 0x98);
// Each stroke is laid over a wider one of the nave's lead, so a pale stroke still has a dark edge
// where the bat hangs in a pale shaft of window light.
constexpr Color LEAD = Color::from_rgba8(0x1c, 0x12, 0x34);
// Added to the whole stroke width, so 2.5 px of lead shows on each side: 4.2 px of colour lies
// over 9.2 px of lead.
constexpr float LEAD_EDGE = 5.0f;
constexpr float TILE = 16.0f;
// The warning's strokes are wide enough that a pale core outlives the painted filter inside the ink.
constexpr float WARN_STROKE = 4.2f;
constexpr float PI_F = 3.14159265f;
// How far the crosses at its wingtips reach, across and up and down, in px.
constexpr Vec2 WING_MARK{4.0f, 5.0f};

// Turns a running clock into a two-step flicker: even(4.5 * age) flips about every 0.22 s.
bool even(float x) { return static_cast<int>(std::floor(x)) % 2 == 0; }
}  // namespace

Vitralito::Vitralito() : EnemyBase("Vitralito") {}

void Vitralito::setup() {
    EnemyBase::setup();
    telegraphs();
    // The first wait is 40% of the usual one; later waits, set at the end of a return, run in
    // full.
    cooldown = 0.4f * data->cooldown;
    anchor = global_position();
    pose(FLY);
}

// Y grows downward, so a positive d.y means the hero is below. False without a hero, which is what
// lets the tick dereference hero() right after this test.
bool Vitralito::hero_near() const {
    const LevelHero* h = hero();
    if (!h) return false;
    const Vec2 d = h->global_position() - global_position();
    return std::fabs(d.x) < data->trigger_radius_tiles * TILE && d.y > -ABOVE_TARGET && d.y < data->look_range_tiles * TILE;
}

void Vitralito::build_curve(Vec2 through) {
    curve_start = global_position();
    // The end lies past the hero by 65% of the horizontal distance, at most 96 px: a hero 100 px
    // away gives 165 px, one 200 px away gives 296 px. Its height is never below the start and at
    // least 24 px above the point aimed at.
    const Vec2 aimed{through.x + std::clamp(0.65f * (through.x - curve_start.x), -OVERSHOOT, OVERSHOOT),
                     std::min(curve_start.y, through.y - ABOVE_TARGET)};
    curve_end = paint_kit::clipped_end(curve_start, aimed, CLIP_SAMPLES, [this](Vec2 p) { return solid(p); });
    // Worked out from the clipped end, not the aimed one, so it must come after the clipping.
    curve_control = paint_kit::control_through(curve_start, through, curve_end);
}

Vec2 Vitralito::curve_at(float u) const { return paint_kit::quad_point(curve_start, curve_control, curve_end, u); }

void Vitralito::start_return() {
    state = State::RETURN;
    timer_ = 0.0f;
    return_from_ = global_position();
}

void Vitralito::tick(float dt) {
    age_ += dt;
    switch (state) {
        case State::HOVER: {
            const float bob = reduce_motion() ? 0.0f : std::sin(3.0f * age_) * 4.0f;
            // Set from the anchor each time rather than added to the position, so the bob can't
            // drift.
            set_global_position(anchor + Vec2{0.0f, bob});
            cooldown = std::max(0.0f, cooldown - dt);
            pose(even(4.5f * age_) ? FLY : FOLD);
            if (cooldown <= 0.0f && hero_near()) {
                state = State::WARN;
                begin_warning();
                target = hero()->global_position();
                // With the hero exactly in line it keeps its old facing.
                if (std::fabs(target.x - global_position().x) > 0.0f) facing = target.x > global_position().x ? 1 : -1;
                build_curve(target);
                pose(FLY);
            }
            break;
        }
        case State::WARN:
            pose(FLY);
            if (warning_ran(dt)) {
                state = State::SWOOP;
                timer_ = 0.0f;
            }
            break;
        case State::SWOOP: {
            timer_ += dt;
            // The 0.1 s floor keeps a zero dive time from dividing by zero.
            const float u = std::clamp(timer_ / std::max(data->dive_time, 0.1f), 0.0f, 1.0f);
            const Vec2 next = curve_at(u);
            pose(FLY);
            // Tested before moving, so a blocked swoop turns back from its last free point.
            if (solid(next)) {
                start_return();
            } else {
                set_global_position(next);
                if (u >= 1.0f) start_return();
            }
            break;
        }
        case State::RETURN: {
            timer_ += dt;
            const float v = std::clamp(timer_ / std::max(data->return_time, 0.1f), 0.0f, 1.0f);
            // Smoothstep eases both ends of the straight glide: a quarter of the time covers about
            // 16% of the way, half covers 50%.
            const float s = v * v * (3.0f - 2.0f * v);
            set_global_position(return_from_ + (anchor - return_from_) * s);
            pose(even(6.0f * age_) ? FOLD : FLY);
            if (v >= 1.0f) {
                state = State::HOVER;
                cooldown = data->cooldown;
            }
            break;
        }
    }
}

void Vitralito::pose(const char* key) {
    show_pose(key, facing > 0);
    if (!sprite) return;
    float b = paint_kit::manifest_scale(sprites(), sprite_key) * sprite_scale;
    // The swell peaks at 22% halfway through the warning and is back to nothing at its end.
    if (state == State::WARN) b *= 1.0f + 0.22f * std::sin(PI_F * warning_progress());
    sprite->set_scale(Vec2{facing > 0 ? -b : b, b});
}

void Vitralito::draw(Canvas& canvas) {
    if (!alive() || state != State::WARN) return;
    const float p = warning_progress();
    const Vec2 me = global_position();
    std::array<Vec2, 15> path{};
    // Fifteen points make fourteen equal steps of u, from 0 to 1. Subtracting the foe's position
    // turns world points into the canvas's local ones.
    for (size_t i = 0; i < path.size(); ++i) path[i] = curve_at(static_cast<float>(i) / 14.0f) - me;
    const auto mark = paint_kit::diamond(target - me, 6.0f, 6.0f);
    // All the lead goes down before any colour, so one stroke's dark edge can't cover another's
    // pale core.
    for (const bool lead : {true, false}) {
        const float w = lead ? WARN_STROKE + LEAD_EDGE : WARN_STROKE;
        const auto tone = [&](Color c) { return lead ? LEAD : c; };
        for (float side : {-1.0f, 1.0f}) {
            const Vec2 c{side * (14.0f + 8.0f * p), -6.0f};
            canvas.draw_line(c + Vec2{-WING_MARK.x, 0.0f}, c + Vec2{WING_MARK.x, 0.0f}, tone(WING_BAR), w);
            canvas.draw_line(c + Vec2{0.0f, -WING_MARK.y}, c + Vec2{0.0f, WING_MARK.y}, tone(WING_POST), w);
        }
        paint_kit::draw_every_other_segment(canvas, path, tone(PATH), w);
        canvas.draw_polyline(mark, tone(MARK), w, true);
    }
}

EnemyReach Vitralito::reach() const {
    EnemyReach r;
    const Vec2 at = global_position();
    const float across = data->trigger_radius_tiles * TILE;
    // The same box that hero_near() tests, as a rectangle; a change to one must be made in the
    // other.
    r.add(EnemyReach::Kind::DIVE,
          Rect2{Vec2{at.x - across, at.y - ABOVE_TARGET}, Vec2{2.0f * across, ABOVE_TARGET + data->look_range_tiles * TILE}});
    return r;
}

void Vitralito::update_visual() {
    EnemyBase::update_visual();
    // The glass lift and the flash share one shader parameter, so the lift is written after the
    // base update and only while no flash shows, or it would overwrite it.
    if (flash_material() && !shows_flash()) flash_material()->set_param("flash", nave_look::GLASS_LIFT);
}

}  // namespace kelvo
