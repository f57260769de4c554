/*
 * Throws the hero upward when he comes down on a mushroom's cap. A landing starts a short squash
 * that holds him, launch then sends him up, and a rebound plays before the mushroom waits again.
 * Two timers run beside the state: cooldown_ blocks a new landing and ring_ fades the drawn arc.
 * State, counter and timers go on the rewind tape, while the hero and services come from placed
 * and are not saved.
 */
#include "game/cuadros/fauvo/mechanics/bouncy_mushroom.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"
#include "game/levels/level_room.h"

namespace kelvo {

namespace {
constexpr Color INK = Color::from_rgba8(0x1c, 0x0d, 0x24);
constexpr Color STEM = Color::from_rgba8(0xf4, 0xa6, 0x38);
constexpr Color CAP = Color::from_rgba8(0xe8, 0x38, 0x22);
constexpr Color SPOT = Color::from_rgba8(0xff, 0xe8, 0x64);
constexpr Color SHINE = Color::from_rgba8(0xff, 0xf7, 0xc8);
constexpr double JUMP_PITCH = 1.25;
}  // namespace

BouncyMushroom::BouncyMushroom() : Node2D("BouncyMushroom") {
    set_z_index(draw_order::world::PROPS);
    add_to_group(GROUP);
}

Rect2 BouncyMushroom::cap_rect() const {
    // The node's position is the foot of the stem, so the box extends upward from it.
    const Vec2 foot = global_position();
    return Rect2{foot.x - WIDTH / 2.0f, foot.y - HEIGHT, WIDTH, HEIGHT};
}

bool BouncyMushroom::hero_lands() const {
    const LevelHero* hero = player.get();
    if (!hero || hero->frozen) return false;
    // A hero rising faster than MAX_RISE is jumping up through the cap, not landing on it.
    if (hero->velocity().y < -MAX_RISE) return false;
    if (!hero->box().intersects(cap_rect())) return false;
    const float feet = hero->global_position().y + LevelHero::SIZE.y / 2.0f;
    const float foot = global_position().y;
    // The feet must lie between the top of the box and the foot, with FEET_SLACK allowed at both
    // ends. This turns away a hero whose head or body alone touches the box.
    return feet >= foot - HEIGHT - FEET_SLACK && feet <= foot + FEET_SLACK;
}

void BouncyMushroom::tick(float dt) {
    // Counts down in every state, so the rebound uses up part of the cooldown. A new landing needs
    // both the idle state and a finished cooldown.
    cooldown_ = std::max(0.0f, cooldown_ - dt);
    ring_ = std::max(0.0f, ring_ - dt);
    LevelHero* hero = player.get();
    switch (state) {
        case State::IDLE:
            if (cooldown_ <= 0.0f && hero_lands()) {
                state = State::SQUASH;
                clock_ = 0.0f;
                Vec2 v = hero->velocity();
                // Stops a fall but keeps a slight rise: 300 becomes 0, while -20 stays -20.
                v.y = std::min(v.y, 0.0f);
                hero->set_velocity(v);
            }
            break;
        case State::SQUASH:
            clock_ += dt;
            // Cancels whatever downward speed the hero has picked up since the last tick, so he
            // does not sink while the cap is pressed down.
            if (hero && hero->velocity().y > 0.0f) hero->set_velocity(Vec2{hero->velocity().x, 0.0f});
            // The tolerance absorbs rounding in the summed frame times, which could otherwise cost
            // an extra frame.
            if (clock_ >= SQUASH_TIME - 1e-5f) {
                launch();
                state = State::REBOUND;
                clock_ = 0.0f;
            }
            break;
        case State::REBOUND:
            clock_ += dt;
            if (clock_ >= REBOUND_TIME - 1e-5f) {
                state = State::IDLE;
                clock_ = 0.0f;
            }
            break;
    }
    queue_redraw();
}

void BouncyMushroom::launch() {
    ++bounces;
    cooldown_ = COOLDOWN;
    ring_ = RING_TIME;
    services->sfx("jump", JUMP_PITCH);
    LevelHero* hero = player.get();
    // The reference is weak and the hero may have gone during the squash. The bounce is still
    // counted, with its sound, ring and cooldown, but nobody is launched and bounced is not
    // emitted.
    if (!hero) return;
    hero->set_velocity(Vec2{hero->velocity().x, -LAUNCH_SPEED});
    hero->enter_air();
    hero->set_air_dashes(LevelHero::BASE_AIR_DASHES);
    hero->set_dash_momentum(false);
    bounced.emit(hero);
}

void BouncyMushroom::placed(LevelRoom& /*room*/, const Placement& p) {
    player = WeakRef<LevelHero>(p.player);
    services = p.services;
}

void BouncyMushroom::save_state(RewindTape& tape) const {
    // Values carry no names on the tape, so load_state must read them in this same order and with
    // the same types: two integers, then three reals.
    tape.put(static_cast<int>(state));
    tape.put(bounces);
    tape.put(clock_);
    tape.put(cooldown_);
    tape.put(ring_);
}

void BouncyMushroom::load_state(RewindTape::Reader& in) {
    state = static_cast<State>(in.integer());
    bounces = in.integer();
    clock_ = in.real();
    cooldown_ = in.real();
    ring_ = in.real();
    queue_redraw();
}

void BouncyMushroom::ready() {
    motion_.attach(*this, *services, [this] { queue_redraw(); });
}

void BouncyMushroom::draw(Canvas& canvas) {
    float sx = 1.0f, sy = 1.0f;
    if (state == State::SQUASH) {
        // At the end of the squash the mushroom is 0.45 as high and 1.32 as wide.
        const float u = std::min(1.0f, clock_ / SQUASH_TIME);
        sy = 1.0f - 0.55f * u;
        sx = 1.0f + 0.32f * u;
    } else if (state == State::REBOUND && !motion_.reduced()) {
        const float u = clock_ / REBOUND_TIME;
        // One and a half swings that fade to nothing at u = 1, so the shape settles without a
        // jump. At u = 1/6 the sine is 1 and w is about 0.23, making it taller and narrower.
        const float w = std::sin(u * TAU * 1.5f) * (1.0f - u) * 0.28f;
        sy = 1.0f + w;
        sx = 1.0f - 0.65f * w;
    }
    // Stem, standing on the foot.
    const float stem_w = 10.0f * sx, stem_h = 11.0f * sy;
    const Rect2 stem{-stem_w / 2.0f, -stem_h, stem_w, stem_h};
    canvas.draw_rect(stem, STEM);
    canvas.draw_rect_outline(stem, INK, 1.3f);
    for (float f : {0.35f, 0.7f}) {
        const float y = -stem_h + stem_h * f;
        canvas.draw_line(Vec2{-stem_w / 2.0f, y}, Vec2{stem_w / 2.0f, y}, INK, 1.2f);
    }
    // Cap: the upper half of an ellipse closed a little below its centre.
    const float rx = 15.5f * sx, ry = 11.5f * sy;
    const float cy = -stem_h - 0.35f * ry;
    std::vector<Vec2> cap;
    cap.reserve(17);
    for (int i = 0; i < 15; ++i) {
        // Fifteen points from PI to TAU. The sine is negative there and y grows downward, so they
        // form the upper half, with i = 7 at the top.
        const float a = PI + PI * static_cast<float>(i) / 14.0f;
        cap.push_back(Vec2{rx * std::cos(a), cy + ry * std::sin(a)});
    }
    cap.push_back(Vec2{rx, cy + 2.5f * sy});
    cap.push_back(Vec2{-rx, cy + 2.5f * sy});
    canvas.draw_polygon(cap, CAP);
    canvas.draw_polyline(cap, INK, 1.5f, true);
    canvas.draw_circle(Vec2{-6.5f * sx, cy - 4.0f * sy}, 2.3f, SPOT);
    canvas.draw_circle(Vec2{6.5f * sx, cy - 3.5f * sy}, 2.0f, SPOT);
    const Vec2 chevron[3] = {{-4.0f, cy - 2.0f * sy}, {0.0f, cy - 6.5f * sy}, {4.0f, cy - 2.0f * sy}};
    canvas.draw_polyline(chevron, SHINE, 1.6f);
    if (ring_ > 0.0f) {
        // Goes from 0 to 1 as the timer runs out: halfway, the arc has radius 19 and half its
        // opacity.
        const float p = 1.0f - ring_ / RING_TIME;
        const float start = PI + 0.35f, end = TAU - 0.35f;
        canvas.draw_arc(Vec2{0.0f, -HEIGHT}, 10.0f + 18.0f * p, start, end - start, 16, Color{1.0f, 0.92f, 0.45f, 1.0f - p},
                        1.8f);
    }
}

}  // namespace kelvo
