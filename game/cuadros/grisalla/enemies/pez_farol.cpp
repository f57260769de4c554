/*
 * Moves the fish by setting its position outright from a clock, state by state: a sway around
 * anchor, a still warning, a dash and a return. setup() must fix anchor and a usable period before
 * the first tick, since the sway is computed from both. The dash runs between two points stored as
 * the warning ends, and the return leads from the second back to anchor. The grey cloud scales the
 * time that feeds these clocks.
 */
#include "game/cuadros/grisalla/enemies/pez_farol.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/canvas.h"
#include "engine/render/sprite2d.h"
#include "game/core/units.h"
#include "game/cuadros/grisalla/weapon/sombra_gris_cloud.h"
#include "game/paint_kit/sprite_scale.h"

namespace kelvo {

namespace {
constexpr Color LURE = Color::from_rgba8(0xf4, 0xf0, 0xd8);
constexpr Color AIM = Color::from_rgba8(0xe4, 0xe8, 0xee, 170);
}  // namespace

PezFarol::PezFarol() : EnemyBase("PezFarol") {}

void PezFarol::setup() {
    EnemyBase::setup();
    telegraphs();
    period_ = data->sway_period;
    // Written as a negation so that NaN is turned down along with zero and negatives; the period
    // is a divisor in tick().
    if (!(period_ > 0.0f)) {
        const float fallback = EnemyData{}.sway_period;
        log_warning("Pez farol: sway_period %g no vale; se usa %g.", static_cast<double>(period_), static_cast<double>(fallback));
        period_ = fallback;
    }
    anchor = global_position();
    show_pose(SPRITE, face_right);
}

bool PezFarol::hero_in_reach() const {
    const LevelHero* h = hero();
    // A circle around where the fish is now, not around anchor, so the sway carries the trigger
    // area along.
    return h && (h->global_position() - global_position()).length() <= data->trigger_radius_tiles * units::TILE_F;
}

void PezFarol::tick(float raw_dt) {
    const float dt = raw_dt * SombraGrisCloud::slow_factor_at(*this, global_position());
    life_ += dt;
    clock_ += dt;
    switch (state) {
        case State::SWAY: {
            const float w = TAU / period_;
            const Vec2 amp = data->sway_amplitude;
            // The vertical swing runs twice as fast, which draws the eight, and peaks at half of
            // amp.y. With a period of 3 s, x is at its full amplitude at 0.75 s while y is back at
            // zero.
            set_global_position(anchor + Vec2{std::sin(w * life_) * amp.x, std::sin(2.0f * w * life_) * amp.y / 2.0f});
            if (const LevelHero* h = hero()) face_right = h->global_position().x > global_position().x;
            if (hero_in_reach()) {
                state = State::WARN;
                begin_warning();
            }
            break;
        }
        case State::WARN:
            if (warning_ran(dt)) {
                state = State::DASH;
                clock_ = 0.0f;
                dash_from = global_position();
                const LevelHero* h = hero();
                // The target is taken once, as the warning runs out, so a hero who keeps moving
                // can leave it. Without a hero the fish dashes on the spot and still passes
                // through the later states.
                dash_to = h ? h->global_position() : dash_from;
                services->sfx("shot");
            }
            break;
        case State::DASH: {
            // The lower limit keeps a zero dive_time from dividing by zero; the dash then takes
            // 0.05 s.
            const float u = std::min(clock_ / std::max(data->dive_time, SHORTEST_MOVE), 1.0f);
            // Squaring makes the dash gather speed: half the time covers a quarter of the way. At
            // u = 1 it lands exactly on dash_to.
            set_global_position(dash_from + (dash_to - dash_from) * (u * u));
            if (u >= 1.0f) {
                state = State::RETURN;
                clock_ = 0.0f;
            }
            break;
        }
        case State::RETURN: {
            const float v = std::min(clock_ / std::max(data->return_time, SHORTEST_MOVE), 1.0f);
            set_global_position(dash_to + (anchor - dash_to) * v);
            if (v >= 1.0f) {
                state = State::SWAY;
                clock_ = 0.0f;
            }
            break;
        }
    }
    show_pose(SPRITE, face_right);
    if (sprite) {
        const float p = warning_progress();
        const float k = paint_kit::manifest_scale(sprites(), SPRITE) * sprite_scale;
        // The sign mirrors the picture to face right. At full warning the fish is 12 percent
        // narrower and 18 percent taller.
        sprite->set_scale(Vec2{(face_right ? -1.0f : 1.0f) * k * (1.0f - 0.12f * p), k * (1.0f + 0.18f * p)});
    }
    queue_redraw();
}

void PezFarol::draw(Canvas& canvas) {
    if (state != State::WARN) return;
    const float p = warning_progress();
    const Vec2 lure{0.0f, -size.y / 2.0f - 6.0f};
    canvas.draw_circle(lure, 3.0f + 2.0f * p, LURE.with_alpha(0.9f), 10);
    canvas.draw_circle_outline(lure, 5.0f + 9.0f * p, LURE.with_alpha(0.6f), 1.0f, 16);
    if (1.0f + 9.0f * p > 0.5f) canvas.draw_circle_outline(lure, 1.0f + 9.0f * p, LURE.with_alpha(0.3f), 1.0f, 16);
    const LevelHero* h = hero();
    if (!h) return;
    const Vec2 to = h->global_position() - global_position();
    const float len = to.length();
    // A hero this close gives no useful direction, and leaving here also avoids dividing by a
    // length of zero.
    if (len <= 4.0f) return;
    const Vec2 u = to / len;
    canvas.draw_dashed_line(u * 12.0f, u * std::min(len, 64.0f), AIM, 1.2f, 4.0f, 4.0f);
}

EnemyReach PezFarol::reach() const {
    EnemyReach r;
    const Vec2 at = global_position();
    // Half the size of the box: an amplitude of 30 by 20 and a trigger radius of 100 px give 130
    // by 120, so a box of 260 by 240 around the present position.
    const Vec2 around = data->sway_amplitude + Vec2{1.0f, 1.0f} * (data->trigger_radius_tiles * units::TILE_F);
    r.add(EnemyReach::Kind::DIVE, Rect2{at - around, around * 2.0f});
    return r;
}

}  // namespace kelvo
