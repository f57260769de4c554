/*
 * Drives the enemy round the loop CRAWL, WARN, DROP, REEL, one tick at a time. setup takes the
 * height it was placed at as ceiling_y, and the reach test, the drop target, the rope and the
 * placement check measure from that line, not from the moving body. A hero in reach starts the
 * warning and fixes drop_target_y, which DROP falls to and REEL climbs from. draw marks that same
 * target during the warning, so the player sees the height where the body will stop.
 */
#include "game/cuadros/coloso_fresco/enemies/andamiero.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/sprite2d.h"
#include "game/core/sprite_lib.h"
#include "game/core/units.h"
#include "game/paint_kit/sprite_scale.h"

namespace kelvo {

namespace {
constexpr Color ROPE = Color::from_rgba8(0xd8, 0xc4, 0x94);
constexpr Color GUIDE = Color::from_rgba8(0xff, 0xf2, 0xdc, 190);
constexpr Color CLAW = Color::from_rgba8(0x3a, 0x26, 0x18);
constexpr Color MARK = Color::from_rgba8(0xf0, 0x8a, 0x3a);
}  // namespace

void Andamiero::setup() {
    EnemyBase::setup();
    telegraphs();
    // No other method here writes ceiling_y, so the body must already be at its placed height when
    // setup runs.
    ceiling_y = global_position().y;
    show_pose(SPRITE, dir > 0);
}

// Both limits use centre positions: sideways up to the trigger radius, and downward from just over
// 12 px to the look range. A hero level with the line or above it does not count.
bool Andamiero::hero_in_reach() const {
    const LevelHero* h = hero();
    if (!h) return false;
    const Vec2 d = h->global_position() - Vec2{global_position().x, ceiling_y};
    return std::fabs(d.x) <= data->trigger_radius_tiles * units::TILE_F && d.y > BELOW &&
           d.y <= data->look_range_tiles * units::TILE_F;
}

// Reads ceiling_y, so it gives a true answer only after setup. It first asks for something solid 3
// px above or below the body, then scans for one floor where a hero could set off the drop.
std::string Andamiero::placement_fault() const {
    const float x = global_position().x;
    if (!solid(Vec2{x, ceiling_y - size.y / 2.0f - 3.0f}) && !solid(Vec2{x, ceiling_y + size.y / 2.0f + 3.0f}))
        return "no tiene techo ni tablón por donde trepar";
    // A floor where a hero stands within reach: clear for the hero's height above it.
    const float tall = LevelHero::SIZE.y;
    const float across = data->trigger_radius_tiles * units::TILE_F;
    // Columns are half a tile apart, and feet move 1 px at a time. The feet range is hero_in_reach
    // turned into floor heights: the hero's centre is half its height above its feet, so the first
    // try puts that centre 13 px under the line. The spot must be clear near the feet, at the
    // middle and near the head.
    for (float dx = -across; dx <= across; dx += units::TILE_F / 2.0f)
        for (float feet = ceiling_y + BELOW + tall / 2.0f + 1.0f;
             feet <= ceiling_y + data->look_range_tiles * units::TILE_F + tall / 2.0f; feet += 1.0f) {
            const float at = x + dx;
            if (solid(Vec2{at, feet + 1.0f}) && !solid(Vec2{at, feet - 1.0f}) && !solid(Vec2{at, feet - tall / 2.0f}) &&
                !solid(Vec2{at, feet - tall + 1.0f}))
                return "";
        }
    return "ningún héroe en pie queda a su alcance, más de 12 px bajo su línea";
}

// Takes the hero's height, limited by the probe below and by MIN_DROP above. With the hero 90 px
// under the line and a probe stopped at 64, the drop is 64; with the hero only 20 px under, it is
// 32. MIN_DROP is applied last, so it wins over both.
float Andamiero::pick_target() const {
    const float x = global_position().x;
    float probe = ceiling_y + PROBE_START;
    while (probe - ceiling_y < MAX_DROP && !solid(Vec2{x, probe + size.y / 2.0f})) probe += PROBE_STEP;
    const LevelHero* h = hero();
    const float wanted = h ? h->global_position().y : ceiling_y + NO_HERO_DROP;
    return std::max(ceiling_y + MIN_DROP, std::min(wanted, probe));
}

// Looks 2 px past the leading edge of the next position. It turns at a wall, or where there is
// neither a ceiling above nor a plank below to hold on to. The step that turns does not move, so
// the body stays on ground it has already passed.
void Andamiero::crawl(float dt) {
    const Vec2 p = global_position();
    const float f = static_cast<float>(dir);
    const float next_x = p.x + f * data->speed * dt;
    const float ahead = next_x + f * (size.x / 2.0f + 2.0f);
    const bool wall = solid(Vec2{ahead, ceiling_y});
    const bool ceiling = solid(Vec2{ahead, ceiling_y - size.y / 2.0f - 3.0f});
    const bool floor = solid(Vec2{ahead, ceiling_y + size.y / 2.0f + 3.0f});
    if (wall || (!ceiling && !floor)) {
        dir = -dir;
        return;
    }
    set_global_position(Vec2{next_x, p.y});
}

void Andamiero::tick(float dt) {
    cooldown_ = std::max(0.0f, cooldown_ - dt);
    const float x = global_position().x;
    switch (state) {
        case State::CRAWL:
            crawl(dt);
            if (cooldown_ <= 0.0f && hero_in_reach()) {
                state = State::WARN;
                begin_warning();
                // Chosen once, as the warning starts. A hero who moves during the warning does not
                // shift the target, which is what makes the drop possible to dodge.
                drop_target_y = pick_target();
            }
            break;
        case State::WARN:
            if (warning_ran(dt)) {
                state = State::DROP;
                clock_ = 0.0f;
            }
            break;
        case State::DROP: {
            clock_ += dt;
            // The 0.05 s floor keeps a zero dive_time from dividing by zero. Squaring u makes the
            // fall start slowly: halfway through the time, an 80 px drop has covered only 20 px.
            const float u = std::min(1.0f, clock_ / std::max(data->dive_time, 0.05f));
            set_global_position(Vec2{x, ceiling_y + (drop_target_y - ceiling_y) * u * u});
            if (u >= 1.0f) {
                state = State::REEL;
                clock_ = 0.0f;
            }
            break;
        }
        case State::REEL: {
            clock_ += dt;
            // The way up is linear, so it has an even pace, unlike the fall.
            const float v = std::min(1.0f, clock_ / std::max(data->return_time, 0.05f));
            set_global_position(Vec2{x, drop_target_y + (ceiling_y - drop_target_y) * v});
            if (v >= 1.0f) {
                // Sets the exact line again, so rounding in the blend cannot build up over many
                // drops and shift the crawl probes.
                set_global_position(Vec2{x, ceiling_y});
                state = State::CRAWL;
                // The wait starts only once the body is back on its line, so drop and reel time do
                // not count towards it.
                cooldown_ = data->cooldown;
            }
            break;
        }
    }
    show_pose(SPRITE, dir > 0);
    if (sprite) {
        const float p = warning_progress();
        const float k = paint_kit::manifest_scale(sprites(), SPRITE) * sprite_scale;
        // A negative x scale mirrors the sprite when dir is 1. The warning squashes it: at
        // progress 1 it is 1.2 times as wide and 0.86 times as high.
        sprite->set_scale(Vec2{(dir > 0 ? -1.0f : 1.0f) * k * (1.0f + 0.2f * p), k * (1.0f - 0.14f * p)});
    }
}

// Coordinates are relative to the body, so the line it hangs from is at -below and the target is
// its level height minus the body's own. The tip of the marker shows where the body's centre will
// stop, not its feet.
void Andamiero::draw(Canvas& canvas) {
    const float below = global_position().y - ceiling_y;
    const float top = -size.y / 2.0f;
    if (below > 1.0f) canvas.draw_line(Vec2{0.0f, -below}, Vec2{0.0f, top}, ROPE, 1.2f);
    if (state != State::WARN) return;
    const float p = warning_progress();
    const float feet = size.y / 2.0f;
    const float target = drop_target_y - global_position().y;
    canvas.draw_dashed_line(Vec2{0.0f, feet}, Vec2{0.0f, target}, GUIDE, 1.4f, 3.0f, 3.0f);
    const float spread = 8.0f + 5.0f * p;
    canvas.draw_line(Vec2{-2.0f, feet}, Vec2{-spread, feet + 4.0f}, CLAW, 1.4f);
    canvas.draw_line(Vec2{2.0f, feet}, Vec2{spread, feet + 4.0f}, CLAW, 1.4f);
    const std::array<Vec2, 3> mark{Vec2{-4.0f, target - 6.0f}, Vec2{4.0f, target - 6.0f}, Vec2{0.0f, target}};
    canvas.draw_polygon(mark, MARK);
}

EnemyReach Andamiero::reach() const {
    EnemyReach r;
    const Vec2 at = global_position();
    // Its crawl by its own rule, one px at a time each way.
    float left = at.x;
    float right = at.x;
    for (float f : {-1.0f, 1.0f}) {
        float x = at.x;
        // Repeats the tests of crawl, so a change to one must be made in the other. The cap of
        // 4096 steps ends the walk even if no edge is ever met.
        for (int i = 0; i < 4096; ++i) {
            const float ahead = x + f + f * (size.x / 2.0f + 2.0f);
            const bool wall = solid(Vec2{ahead, ceiling_y});
            const bool ceiling = solid(Vec2{ahead, ceiling_y - size.y / 2.0f - 3.0f});
            const bool floor = solid(Vec2{ahead, ceiling_y + size.y / 2.0f + 3.0f});
            if (wall || (!ceiling && !floor)) break;
            x += f;
        }
        left = std::min(left, x);
        right = std::max(right, x);
    }
    // A hero can set it off from the trigger radius beyond either end of the crawl, hence the
    // width added on both sides. A 60 px crawl with a 48 px radius gives a box 156 px wide.
    const float across = data->trigger_radius_tiles * units::TILE_F;
    r.add(EnemyReach::Kind::DIVE,
          Rect2{Vec2{left - across, at.y - size.y / 2.0f},
                Vec2{right - left + 2.0f * across, size.y + std::min(MAX_DROP, data->look_range_tiles * units::TILE_F)}});
    return r;
}

}  // namespace kelvo
