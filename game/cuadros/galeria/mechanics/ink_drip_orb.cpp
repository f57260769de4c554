/*
 * Runs a four-state hazard, WAIT, WARN, FALL, COOLDOWN and back, advanced by tick() on each fixed
 * step. The orb node itself never moves: the falling drop is only drop_y, an offset below it that
 * drop_rect() and draw() both add. One clock serves all states and restarts at each change.
 * floor_dist, measured when the hero sets it off, is used both for the drawn landing mark and for
 * ending the fall.
 */
#include "game/cuadros/galeria/mechanics/ink_drip_orb.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"

namespace kelvo {

namespace {
constexpr Color LEDGE = Color::from_rgba8(0x1b, 0x0e, 0x2e);
constexpr Color LEDGE_LIP = Color::from_rgba8(0xd4, 0xa4, 0xff);
constexpr Color DROP = Color::from_rgba8(0x2e, 0x12, 0x52);
constexpr Color DROP_RING = Color::from_rgba8(0xe6, 0xc8, 0xff);
constexpr Color SWELL = Color::from_rgba8(0x3c, 0x15, 0x68);
constexpr Color GLOW = Color::from_rgba8(0xff, 0xe8, 0xa6);
constexpr Color FALLING = Color::from_rgba8(0x20, 0x0c, 0x38);
constexpr float FIRST_PROBE = 16.0f;
constexpr float PROBE_STEP = 8.0f;
constexpr float DROP_START = 6.0f;
constexpr float LANDING_PROBE = 6.0f;
}  // namespace

InkDripOrb::InkDripOrb() : Node2D("InkDripOrb") {}

// load_state() must read these four in the same order. floor_dist is included because it is
// measured at the trigger, so a rewind into WARN or FALL needs the value of that moment.
void InkDripOrb::save_state(RewindTape& tape) const {
    tape.put(static_cast<int>(state));
    tape.put(clock);
    tape.put(drop_y);
    tape.put(floor_dist);
}

void InkDripOrb::load_state(RewindTape::Reader& in) {
    state = static_cast<State>(in.integer());
    clock = in.real();
    drop_y = in.real();
    floor_dist = in.real();
    queue_redraw();
}

int64_t InkDripOrb::search_key() const {
    // All waiting orbs share key 0 whatever their clock, so idle time alone does not make two
    // moments differ.
    if (state == State::WAIT) return 0;
    // The state and its clock in whole fixed steps.
    return static_cast<int64_t>(state) * 100000 + static_cast<int64_t>(clock * 120.0f) * 10 + static_cast<int64_t>(drop_y);
}

void InkDripOrb::placed(LevelRoom& /*room*/, const Placement& p) {
    // Held weakly, so the orb does not keep the hero alive; tick() checks for null at each use.
    player = WeakRef<LevelHero>(p.player);
    solid_probe = p.solid_probe;
}

void InkDripOrb::enter_tree() {
    add_to_group(Telegraphed::GROUP);
    add_to_group(GROUP);
    set_z_index(draw_order::world::SHOTS);
    measure_floor();
}

// Probes downward from 16 in steps of 8, so the result can lie up to a step below the real
// surface: a floor 50 down is reported as 56. If the orb enters the tree before placed() has
// supplied the probe, DEFAULT_FLOOR stands until the trigger measures again.
void InkDripOrb::measure_floor() {
    if (!solid_probe) {
        floor_dist = DEFAULT_FLOOR;
        return;
    }
    const Vec2 p = global_position();
    for (float d = FIRST_PROBE; d < SEARCH_DEPTH; d += PROBE_STEP)
        if (solid_probe(Vec2{p.x, p.y + d})) {
            floor_dist = d;
            return;
        }
    floor_dist = NO_FLOOR_FALL;
}

Rect2 InkDripOrb::drop_rect() const {
    const Vec2 p = global_position() + Vec2{0.0f, drop_y};
    return Rect2{p - Vec2{DROP_HALF, DROP_HALF}, Vec2{2.0f * DROP_HALF, 2.0f * DROP_HALF}};
}

// Every change of state goes through here, since the limits in tick() count time from the start of
// the state.
void InkDripOrb::enter(State s) {
    state = s;
    clock = 0.0f;
}

void InkDripOrb::tick(float dt) {
    clock += dt;
    switch (state) {
        case State::WAIT: {
            const LevelHero* hero = player.get();
            if (!hero) break;
            const Vec2 d = hero->global_position() - global_position();
            // The hero must be below the orb and less than TRIGGER_DEPTH down; sideways,
            // trigger_dx itself still counts.
            if (std::abs(d.x) <= trigger_dx && d.y > 0.0f && d.y < TRIGGER_DEPTH) {
                // Measured afresh so the warning marks the floor as it is now, in case solids
                // below have come or gone.
                measure_floor();
                enter(State::WARN);
            }
            break;
        }
        case State::WARN:
            if (clock >= warning_time) {
                enter(State::FALL);
                drop_y = DROP_START;
            }
            break;
        case State::FALL: {
            drop_y += fall_speed * dt;
            // Tested before the landing, so a hero touched on the very step the drop reaches the
            // floor is still hurt. The hit ends the fall, which limits each drop to one hit.
            if (LevelHero* hero = player.get(); hero && hero->box().intersects(drop_rect())) {
                hero->take_damage(damage, global_position().x);
                enter(State::COOLDOWN);
            }
            const Vec2 below = global_position() + Vec2{0.0f, drop_y + LANDING_PROBE};
            // Two ways to land: the measured distance, and a live probe just ahead of the drop
            // that catches a solid which was not there when the floor was measured. After a hit,
            // entering COOLDOWN again here changes nothing.
            if (drop_y >= floor_dist || (solid_probe && solid_probe(below))) enter(State::COOLDOWN);
            break;
        }
        case State::COOLDOWN:
            if (clock >= cooldown_time) enter(State::WAIT);
            break;
    }
}

void InkDripOrb::physics_process(double dt) {
    tick(static_cast<float>(dt));
    queue_redraw();
}

void InkDripOrb::draw(Canvas& canvas) {
    canvas.draw_rect(Rect2{-9, -4, 18, 6}, LEDGE);
    canvas.draw_line(Vec2{-9, 2}, Vec2{9, 2}, LEDGE_LIP, 1.2f);
    switch (state) {
        case State::WAIT:
        case State::COOLDOWN:
            canvas.draw_circle(Vec2{0, 5}, 4.0f, DROP, 16);
            canvas.draw_circle_outline(Vec2{0, 5}, 4.0f, DROP_RING, 1.0f, 16);
            break;
        case State::WARN: {
            // Grows the drop over the warning: halfway through, u is 0.5, the radius 6.75 and the
            // centre at y = 7. The clamp keeps the size bounded if the clock passes warning_time.
            const float u = std::clamp(clock / warning_time, 0.0f, 1.0f);
            const Vec2 c{0.0f, 6.0f + 2.0f * u};
            canvas.draw_circle(c, 4.5f + 4.5f * u, SWELL, 20);
            canvas.draw_circle_outline(c, 4.5f + 4.5f * u, GLOW, 1.6f, 20);
            canvas.draw_dashed_line(Vec2{0, 16}, Vec2{0, floor_dist - 4.0f}, Color{1.0f, 0.92f, 0.65f, 0.65f}, 1.3f, 6.0f, 6.0f);
            canvas.draw_line(Vec2{-8, floor_dist - 1.0f}, Vec2{8, floor_dist - 1.0f}, GLOW, 2.0f);
            break;
        }
        case State::FALL: {
            const Vec2 shape[6] = {{0, -10}, {6, 0}, {4, 6}, {0, 8}, {-4, 6}, {-6, 0}};
            Vec2 pts[6];
            // The outline is defined around the drop's centre and shifted by drop_y, which keeps
            // it on the box used for the hit.
            for (int i = 0; i < 6; ++i) pts[i] = shape[i] + Vec2{0.0f, drop_y};
            canvas.draw_polygon(pts, FALLING);
            canvas.draw_polyline(pts, GLOW, 1.5f, true);
            break;
        }
    }
}

}  // namespace kelvo
