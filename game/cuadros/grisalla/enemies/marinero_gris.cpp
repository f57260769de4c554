/*
 * Drives the sailor through patrol, warning, lunge and recovery, one state per tick. The warning
 * is timed by the base class through begin_warning() and warning_ran(), while clock_ times the
 * lunge and the recovery and is reset on entering each. All of it, the cooldown included, runs on
 * time scaled by the grey cloud.
 */
#include "game/cuadros/grisalla/enemies/marinero_gris.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/units.h"
#include "game/cuadros/grisalla/weapon/sombra_gris_cloud.h"

namespace kelvo {

namespace {
constexpr Color SHAFT = Color::from_rgba8(0xd8, 0xdc, 0xe2);
constexpr Color CORE = Color::from_rgba8(0x20, 0x22, 0x28);
constexpr Color GLINT = Color::from_rgba8(0xf4, 0xf6, 0xff, 220);
constexpr Color EYES = Color::from_rgba8(0xe8, 0xf0, 0xff);
}  // namespace

MarineroGris::MarineroGris() : Creeper("MarineroGris") { frames = {WALK1, WALK2}; }

void MarineroGris::setup() {
    Creeper::setup();
    telegraphs();
}

bool MarineroGris::hero_in_reach() const {
    const LevelHero* h = hero();
    if (!h) return false;
    const Vec2 d = h->global_position() - global_position();
    const float across = std::fabs(d.x);
    // The lower bound keeps a hero straight above or below from setting him off, where left and
    // right would mean little.
    return across > NEAR_X && across <= data->trigger_radius_tiles * units::TILE_F && std::fabs(d.y) <= REACH_Y;
}

void MarineroGris::turn_to_hero() {
    // A hero at the same x counts as being on the right; with no hero the old direction stays.
    if (const LevelHero* h = hero()) dir = h->global_position().x >= global_position().x ? 1 : -1;
}

void MarineroGris::tick(float raw_dt) {
    const float dt = raw_dt * SombraGrisCloud::slow_factor_at(*this, global_position());
    // Runs down in every state and is set as the lunge ends, so recovery uses up part of it: a
    // cooldown of 1 s leaves 0.6 s of patrol before he can warn again.
    cooldown_ = std::max(0.0f, cooldown_ - dt);
    clock_ += dt;
    switch (state) {
        case State::PATROL:
            if (cooldown_ <= 0.0f && hero_in_reach()) {
                state = State::WARN;
                begin_warning();
                turn_to_hero();
                show_pose(WALK2, dir > 0);
                break;
            }
            t_ += dt;
            walk(dt);
            show_frame();
            break;
        case State::WARN:
            turn_to_hero();
            show_pose(WALK2, dir > 0);
            if (warning_ran(dt)) {
                state = State::LUNGE;
                clock_ = 0.0f;
                // He follows the hero until this moment; the lunge then keeps its direction, so a
                // hero who slips past is not chased.
                lunge_dir_ = dir;
                services->sfx("shot");
            }
            break;
        case State::LUNGE: {
            Vec2 p = global_position();
            const float next_x = p.x + static_cast<float>(lunge_dir_) * data->shot_speed * dt;
            const float probe_x = next_x + static_cast<float>(lunge_dir_) * (size.x / 2.0f + 1.0f);
            const float feet = p.y + size.y / 2.0f;
            // The probe sits 1 px beyond the leading side of the next position. A wall or missing
            // floor there drops the whole step rather than shortening it, and the lunge still
            // lasts its full dive_time on the spot.
            if (!solid(Vec2{probe_x, p.y}) && solid(Vec2{probe_x, feet + 2.0f})) {
                p.x = next_x;
                set_global_position(p);
            }
            show_pose(WALK2, lunge_dir_ > 0);
            if (clock_ >= data->dive_time) {
                state = State::RECOVER;
                clock_ = 0.0f;
                cooldown_ = data->cooldown;
            }
            break;
        }
        case State::RECOVER:
            show_pose(WALK1, dir > 0);
            if (clock_ >= RECOVER_TIME) {
                state = State::PATROL;
                clock_ = 0.0f;
            }
            break;
    }
    queue_redraw();
}

void MarineroGris::draw(Canvas& canvas) {
    if (state != State::WARN) return;
    const float p = warning_progress();
    const float f = static_cast<float>(dir);
    const float top = -size.y / 2.0f;
    // The shake grows with the warning, while the tip rises from 14 to 18 px above his head.
    const float tremble = reduce_motion() ? 0.0f : 1.6f * p * std::sin(60.0f * warning_elapsed());
    const Vec2 from{f * (size.x / 2.0f - 2.0f), top + 4.0f};
    const Vec2 tip{f * (size.x / 2.0f) + tremble, top - (14.0f + 4.0f * p)};
    canvas.draw_line(from, tip, SHAFT, 2.6f);
    canvas.draw_line(from, tip, CORE, 1.0f);
    canvas.draw_circle(tip, 2.5f + 2.5f * p, GLINT.with_alpha(0.5f + 0.4f * p), 10);
    canvas.draw_circle(Vec2{f * 2.0f, top + 4.0f}, 1.3f, EYES, 6);
    canvas.draw_circle(Vec2{f * 6.0f, top + 4.0f}, 1.3f, EYES, 6);
}

}  // namespace kelvo
