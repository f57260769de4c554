/*
 * Runs a hanging enemy through a cycle of waiting, coiling, lashing and resting. tick owns the
 * state and clock_, which restarts at each change into the lash, the rest and the wait. The lash
 * is not a separate object: whip_tip computes its position from clock_, and the harmful box, the
 * drawing and the reach area are built from the same reach constants. The side is chosen as the
 * coil begins and held until the next coil, so a hero who crosses over during the warning is on
 * the far side of the lash.
 */
#include "game/cuadros/fauvo/enemies/liana.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/render/sprite2d.h"
#include "game/core/units.h"
#include "game/paint_kit/shapes.h"
#include "game/paint_kit/sprite_scale.h"

namespace kelvo {

namespace {
constexpr Color HALO{1.0f, 0.91f, 0.39f, 0.9f};        // ffe864
constexpr Color PREVIEW{1.0f, 0.573f, 0.169f, 0.92f};  // ff922b
constexpr Color GLOW{1.0f, 0.957f, 0.69f, 0.85f};      // fff4b0
constexpr Color WHIP_INK = Color::from_rgba8(0x10, 0x2a, 0x18);
constexpr Color WHIP_GREEN = Color::from_rgba8(0x3d, 0xe8, 0x74);
constexpr Color WHIP_TIP = Color::from_rgba8(0xff, 0x7a, 0x20);
constexpr float MIN_WARNING = 0.4f;
// The hero counts as below when at most this far above the centre.
constexpr float ABOVE_SLACK = 16.0f;
}  // namespace

LianaEnemy::LianaEnemy() : EnemyBase("LianaEnemy") {}

void LianaEnemy::setup() {
    EnemyBase::setup();
    telegraphs(MIN_WARNING);
    show_pose(SPRITE, false);
    const float art = paint_kit::manifest_scale(sprites(), SPRITE) * sprite_scale;
    base_scale_ = Vec2{art, art};
    update_visual();
}

Vec2 LianaEnemy::whip_tip(float t) const {
    // Clamping keeps times outside the lash at its two ends, where the tip hangs at the centre's
    // x.
    const float u = std::clamp(t / WHIP_TIME, 0.0f, 1.0f);
    const float s = std::sin(u * PI);
    // s rises from 0 to 1 and falls back, so the tip goes out and returns within WHIP_TIME. Facing
    // right it starts at (0, 34), reaches (54, 25.9) halfway and ends at (0, 34) again.
    return Vec2{static_cast<float>(facing_) * WHIP_REACH * s, 16.0f + 18.0f * (1.0f - 0.45f * s)};
}

Rect2 LianaEnemy::whip_rect() const {
    const Vec2 c = global_position();
    const Vec2 tip = c + whip_tip(clock_);
    // The box covers the outer 45% of the line from centre to tip, so the part near the body is
    // left to the ordinary contact check. Halfway through a lash to the right it spans x 19.7 to
    // 64 from the centre, padding included.
    const Vec2 from = c + (tip - c) * 0.55f;
    const Vec2 lo{std::min(from.x, tip.x) - WHIP_PAD, std::min(from.y, tip.y) - WHIP_PAD};
    const Vec2 hi{std::max(from.x, tip.x) + WHIP_PAD, std::max(from.y, tip.y) + WHIP_PAD};
    return Rect2{lo, hi - lo};
}

bool LianaEnemy::hero_near() const {
    const LevelHero* h = hero();
    if (!h) return false;
    const Vec2 d = h->global_position() - global_position();
    // y grows downward, so the window runs from just under 16 above the centre down to the
    // record's vertical range. All the limits are strict.
    return std::fabs(d.x) < data->trigger_radius_tiles * units::TILE_F && d.y > -ABOVE_SLACK &&
           d.y < data->trigger_range_y_tiles * units::TILE_F;
}

void LianaEnemy::tick(float dt) {
    age_ += dt;
    switch (state) {
        case State::HANG:
            cooldown_ = std::max(0.0f, cooldown_ - dt);
            if (cooldown_ <= 0.0f && hero_near()) {
                state = State::COIL;
                begin_warning();
                // hero() can be used without a check because hero_near has just returned false for
                // a missing hero.
                facing_ = hero()->global_position().x > global_position().x ? 1 : -1;
            }
            break;
        case State::COIL:
            if (warning_ran(dt)) {
                state = State::WHIP;
                clock_ = 0.0f;
                ++whips;
            }
            break;
        case State::WHIP:
            clock_ += dt;
            // Summed frame times can land a hair under the limit through rounding; the small
            // tolerance avoids one extra frame of lash.
            if (clock_ >= WHIP_TIME - 1e-5f) {
                state = State::RECOVER;
                clock_ = 0.0f;
            }
            break;
        case State::RECOVER:
            clock_ += dt;
            if (clock_ >= RECOVER_TIME - 1e-5f) {
                state = State::HANG;
                clock_ = 0.0f;
                // The cooldown starts after the rest is over, so the shortest time between two
                // lashes is the cooldown plus the coil, the lash and RECOVER_TIME.
                cooldown_ = data->cooldown;
            }
            break;
    }
}

void LianaEnemy::check_contact() {
    // The body check runs in every state; the whip box is added to it during the lash alone.
    EnemyBase::check_contact();
    if (state != State::WHIP || contact_damage <= 0) return;
    LevelHero* h = hero();
    if (h && h->box(CONTACT_INSET).intersects(whip_rect())) h->take_damage(contact_damage, global_position().x);
}

void LianaEnemy::update_visual() {
    EnemyBase::update_visual();
    if (!sprite) return;
    const float f = static_cast<float>(facing_);
    Vec2 s{1.0f, 1.0f};
    float turn = 0.0f;
    switch (state) {
        case State::HANG:
            if (!reduce_motion()) turn = std::sin(2.1f * age_) * 0.08f;
            break;
        case State::COIL: {
            const float p = warning_progress();
            s = Vec2{1.0f + 0.24f * p, 1.0f - 0.4f * p};
            // Leans away from the coming lash; the whip state then turns the other way.
            turn = -f * 0.25f * p;
            break;
        }
        case State::WHIP: {
            // The same sine as in whip_tip, so stretch and turn peak when the tip is furthest out.
            const float w = std::sin(std::clamp(clock_ / WHIP_TIME, 0.0f, 1.0f) * PI);
            s = Vec2{1.0f, 1.0f + 0.25f * w};
            turn = f * 0.62f * w;
            break;
        }
        case State::RECOVER:
            turn = f * 0.2f * (1.0f - clock_ / RECOVER_TIME);
            break;
    }
    // Enemy art faces left: facing right mirrors it.
    const float mirror = facing_ > 0 ? -1.0f : 1.0f;
    // Built from base_scale_ rather than the sprite's present scale, so neither mirror nor stretch
    // carries over from the last call.
    sprite->set_scale(Vec2{mirror * std::fabs(base_scale_.x) * s.x, base_scale_.y * s.y});
    sprite->set_rotation(turn);
}

void LianaEnemy::draw(Canvas& canvas) {
    const float f = static_cast<float>(facing_);
    if (state == State::COIL) {
        const float p = warning_progress();
        canvas.draw_circle_outline(Vec2{0.0f, -4.0f}, 10.0f + 4.0f * p, HALO, 1.6f, 24);
        std::vector<Vec2> pts{Vec2{0.0f, 8.0f}};
        for (int i = 1; i <= 9; ++i) {
            const float u = static_cast<float>(i) / 9.0f;
            pts.push_back(Vec2{f * WHIP_REACH * u, 8.0f + 26.0f * std::sin(u * PI)});
        }
        paint_kit::draw_every_other_segment(canvas, pts, PREVIEW, 2.0f);
        canvas.draw_circle(Vec2{f * WHIP_REACH, 14.0f}, 3.5f + 2.0f * p, GLOW, 16);
    } else if (state == State::WHIP) {
        const Vec2 tip = whip_tip(clock_);
        // The middle point hangs 10 below the tip at half its distance, which bends the whip.
        const Vec2 line[3] = {{0.0f, 4.0f}, {tip.x / 2.0f, tip.y + 10.0f}, tip};
        canvas.draw_polyline(line, WHIP_INK, 5.5f);
        canvas.draw_polyline(line, WHIP_GREEN, 3.0f);
        canvas.draw_circle(tip, 4.5f, WHIP_TIP, 16);
    }
}

EnemyReach LianaEnemy::reach() const {
    EnemyReach r;
    const Vec2 at = global_position();
    // Covers both sides, since the side is not settled until a coil begins. A body 20 wide gives
    // 54 + 10 + 10 = 74 each way.
    const float across = WHIP_REACH + WHIP_PAD + size.x / 2.0f;
    r.add(EnemyReach::Kind::BODY, Rect2{Vec2{at.x - across, at.y - size.y / 2.0f}, Vec2{2.0f * across, size.y + WHIP_PAD}});
    return r;
}

}  // namespace kelvo
