/*
 * Moves a flying enemy between bobbing at its perch, a warning, a curved dive and a glide home.
 * start_warning fixes the whole dive in advance from the positions of the hero and the parrot, and
 * the later states just follow those stored points. tick sets the position straight from elapsed
 * time instead of adding up a velocity, so frame length does not bend the path. draw shows the
 * same curve that the dive will follow.
 */
#include "game/cuadros/fauvo/enemies/loro_fauve.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/canvas.h"
#include "game/core/units.h"
#include "game/paint_kit/curves.h"
#include "game/paint_kit/shapes.h"

namespace kelvo {

namespace {
constexpr Color PATH{1.0f, 0.91f, 0.39f, 0.9f};  // ffe864
constexpr Color MARK_FILL{1.0f, 0.42f, 0.14f, 0.35f};
constexpr Color MARK_RING{1.0f, 0.965f, 0.77f, 0.92f};  // fff6c4
constexpr Color SQUAWK{1.0f, 0.94f, 0.66f, 1.0f};       // fff0a8
constexpr Color TWINKLE{1.0f, 0.965f, 0.816f, 1.0f};    // fff6d0
constexpr float MIN_WARNING = 0.4f;
constexpr float MIN_FLIGHT = 0.1f;
// The hero counts as near when at most this far above the parrot.
constexpr float ABOVE_SLACK = 24.0f;
constexpr float FLAP_RATE = 5.0f;
}  // namespace

LoroFauve::LoroFauve() : EnemyBase("LoroFauve") {}

void LoroFauve::setup() {
    EnemyBase::setup();
    telegraphs(MIN_WARNING);
    // Must be taken before the first tick, because perching places the parrot relative to anchor
    // and not to where it is.
    anchor = global_position();
    show_pose(WINGS_UP, false);
}

Vec2 LoroFauve::dive_point(float u) const {
    // The curve is worked out again from dive_from, target and dive_to on every call, so changing
    // one of them during a dive would shift the parrot sideways.
    return paint_kit::quad_point(dive_from, paint_kit::control_through(dive_from, target, dive_to), dive_to, u);
}

bool LoroFauve::hero_near() const {
    const LevelHero* h = hero();
    if (!h) return false;
    const Vec2 d = h->global_position() - global_position();
    return std::fabs(d.x) < data->trigger_radius_tiles * units::TILE_F && d.y > -ABOVE_SLACK &&
           d.y < data->look_range_tiles * units::TILE_F;
}

void LoroFauve::start_warning() {
    state = State::WARN;
    begin_warning();
    // The hero's place is read once, and a hero who moves off during the warning leaves the
    // curve's middle. The caller has already made sure through hero_near that a hero exists.
    target = hero()->global_position();
    facing_ = target.x > global_position().x ? 1 : -1;
    dive_from = global_position();
    // With the hero at x 200 and the dive going right, the end lies at x 296. Its height depends
    // on the perch and not on the hero, so the parrot swoops and climbs out again.
    const Vec2 raw{target.x + DIVE_PAST * static_cast<float>(facing_), anchor.y + DIVE_BELOW};
    dive_to = paint_kit::clipped_end(dive_from, raw, DIVE_SAMPLES, [this](Vec2 p) { return solid(p); });
}

void LoroFauve::tick(float dt) {
    age_ += dt;
    switch (state) {
        case State::PERCH: {
            // The vertical wave runs at twice the rate of the sideways one, which traces a figure
            // of eight 8 wide and 3.5 high to each side. Reduced motion leaves the parrot at the
            // anchor.
            const Vec2 bob = reduce_motion() ? Vec2{} : Vec2{8.0f * std::sin(1.4f * age_), 3.5f * std::sin(2.8f * age_)};
            set_global_position(anchor + bob);
            cooldown_ = std::max(0.0f, cooldown_ - dt);
            if (const LevelHero* h = hero()) facing_ = h->global_position().x > global_position().x ? 1 : -1;
            if (cooldown_ <= 0.0f && hero_near()) start_warning();
            break;
        }
        case State::WARN:
            if (warning_ran(dt)) {
                state = State::DIVE;
                clock_ = 0.0f;
                ++dives;
            }
            break;
        case State::DIVE: {
            clock_ += dt;
            // MIN_FLIGHT prevents a division by zero: a dive_time of 0 still takes 0.1 s. The
            // clamp makes u exactly 1 on the last step, which ends the dive.
            const float u = std::clamp(clock_ / std::max(data->dive_time, MIN_FLIGHT), 0.0f, 1.0f);
            const Vec2 p = dive_point(u);
            // Into a wall the dive halts at the last free point until the curve comes out again.
            if (!solid(p)) set_global_position(p);
            if (u >= 1.0f) {
                state = State::RETURN;
                clock_ = 0.0f;
            }
            break;
        }
        case State::RETURN: {
            clock_ += dt;
            const float u = std::clamp(clock_ / std::max(data->return_time, MIN_FLIGHT), 0.0f, 1.0f);
            // Straight back from the dive's end, wherever the parrot halted.
            const float s = u * u * (3.0f - 2.0f * u);
            // s eases in and out: at u = 0.25 the parrot has covered about 0.16 of the way, at 0.5
            // half of it. At u = 1 it is exactly on the anchor.
            set_global_position(dive_to + (anchor - dive_to) * s);
            if (u >= 1.0f) {
                state = State::PERCH;
                cooldown_ = data->cooldown;
            }
            break;
        }
    }
    // The warning holds the wings up and the dive holds them down. Elsewhere the pose changes five
    // times a second: at age 0.3 the product is 1.5, its floor 1 is odd, and the wings are down.
    const char* pose = WINGS_UP;
    if (state == State::DIVE)
        pose = WINGS_DOWN;
    else if (state != State::WARN && static_cast<int>(std::floor(FLAP_RATE * age_)) % 2 == 1)
        pose = WINGS_DOWN;
    show_pose(pose, facing_ > 0);
}

void LoroFauve::draw(Canvas& canvas) {
    if (state != State::WARN) return;
    const float p = warning_progress();
    const Vec2 here = global_position();
    std::vector<Vec2> path{Vec2{}};
    // dive_point gives level coordinates, while the canvas draws relative to the parrot, hence the
    // subtraction.
    for (int i = 1; i <= 12; ++i) path.push_back(dive_point(static_cast<float>(i) / 12.0f) - here);
    paint_kit::draw_every_other_segment(canvas, path, PATH, 1.6f);
    const Vec2 mark = target - here;
    canvas.draw_circle(mark, 4.0f + 3.0f * p, MARK_FILL, 16);
    canvas.draw_circle_outline(mark, 6.0f + 4.0f * p, MARK_RING, 1.5f, 20);
    const float f = static_cast<float>(facing_);
    const Vec2 beak{14.0f * f, -4.0f};
    // Grows from 0 to 5 and starts again. The arcs are 5 apart, so at the restart each takes up
    // the radius the next smaller one had just reached.
    const float pulse = reduce_motion() ? 0.0f : std::fmod(32.0f * age_, 5.0f);
    const float centre = f > 0.0f ? 0.0f : PI;
    for (int k = 0; k < 3; ++k) {
        const float r = 6.0f + 5.0f * static_cast<float>(k) + pulse;
        canvas.draw_arc(beak, r, centre - 0.75f, 1.5f, 10,
                        Color{SQUAWK.r, SQUAWK.g, SQUAWK.b, 0.95f - 0.25f * static_cast<float>(k)}, 1.6f);
    }
    const float half = 4.0f + 4.0f * std::sin(p * PI);
    const Vec2 star{0.0f, -14.0f};
    canvas.draw_line(star - Vec2{half, 0.0f}, star + Vec2{half, 0.0f}, TWINKLE, 1.6f);
    canvas.draw_line(star - Vec2{0.0f, half}, star + Vec2{0.0f, half}, TWINKLE, 1.6f);
}

EnemyReach LoroFauve::reach() const {
    EnemyReach r;
    const Vec2 at = global_position();
    // The same limits as hero_near, measured from the current position; keep the two in step.
    const float across = data->trigger_radius_tiles * units::TILE_F;
    r.add(EnemyReach::Kind::DIVE, Rect2{Vec2{at.x - across, at.y - ABOVE_SLACK},
                                        Vec2{2.0f * across, ABOVE_SLACK + data->look_range_tiles * units::TILE_F}});
    return r;
}

}  // namespace kelvo
