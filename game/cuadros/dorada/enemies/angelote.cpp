/*
 * Drives a flying enemy through a loop of circling, warning, diving and returning, one state per
 * tick. start_warning fixes the dive's target and direction, and DIVE and draw read them without
 * looking at the hero again, so the hero can leave the marked spot. The cooldown that holds back
 * the next warning is set on arriving home. Positions are in level coordinates with y growing
 * downward; draw works in the enemy's own.
 */
#include "game/cuadros/dorada/enemies/angelote.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"

namespace kelvo {

namespace {
constexpr Color RING = Color::from_rgba8(0xff, 0xf2, 0x9c, 242);
constexpr Color INNER_RING = Color::from_rgba8(0xff, 0xca, 0x3a, 217);
constexpr Color AIM = Color::from_rgba8(0xff, 0xf2, 0x9c);
// The aim line is drawn at most this long.
constexpr float AIM_MAX = 120.0f;
}  // namespace

Angelote::Angelote() : EnemyBase("Angelote") {}

std::string Angelote::data_path() const { return std::string(CLASS_ID) + ".json"; }

void Angelote::setup() {
    EnemyBase::setup();
    telegraphs(MIN_WARNING);
    home = global_position();
    show_pose(POSE_UP, false);
}

void Angelote::show_wings(bool up) { show_pose(up ? POSE_UP : POSE_DOWN, facing_right); }

// Needs a hero: it uses hero() unchecked, and tick calls it only after testing for one.
void Angelote::start_warning() {
    state = State::WARN;
    begin_warning();
    dive_target = hero()->global_position() + Vec2{0.0f, 4.0f};
    const Vec2 to = dive_target - global_position();
    // With the target practically at its own position there is no direction to normalise, so it
    // falls back to left and slightly down.
    dive_dir = to.length() > 0.001f ? to.normalized() : Vec2{-1.0f, 0.4f}.normalized();
    facing_right = dive_dir.x > 0.0f;
    show_wings(true);
}

void Angelote::tick(float dt) {
    cooldown_ = std::max(0.0f, cooldown_ - dt);
    flap_clock_ += dt;
    switch (state) {
        case State::ORBIT: {
            orbit_clock_ += dt;
            const Vec2 to =
                home + Vec2{ORBIT_RX * std::cos(ORBIT_RATE * orbit_clock_), ORBIT_RY * std::sin(ORBIT_RATE * orbit_clock_)};
            facing_right = to.x > global_position().x;
            set_global_position(to);
            // Five wing poses a second, alternating: at 0.1 s the product floors to 0 and the
            // wings are up, at 0.3 s to 1 and they are down.
            show_wings(static_cast<int>(std::floor(flap_clock_ * 5.0f)) % 2 == 0);
            if (cooldown_ <= 0.0f && hero()) {
                const Vec2 d = hero()->global_position() - global_position();
                if (std::fabs(d.x) <= TRIGGER_X && d.y >= -TRIGGER_ABOVE && d.y <= TRIGGER_Y) start_warning();
            }
            break;
        }
        case State::WARN:
            show_wings(true);
            if (warning_ran(dt)) {
                state = State::DIVE;
                timer_ = 0.0f;
                show_wings(false);
            }
            break;
        case State::DIVE: {
            const Vec2 next = global_position() + dive_dir * (DIVE_SPEED * dt);
            // The next point is tested before moving there, so the dive stops short of solid
            // ground. The time limit caps its length at about 230 * 0.65 = 150 px, so a target
            // farther off is not reached.
            if (solid(next) || global_position().distance_to(dive_target) <= ARRIVE || timer_ >= DIVE_LIMIT) {
                state = State::RETURN;
                timer_ = 0.0f;
                break;
            }
            set_global_position(next);
            timer_ += dt;
            break;
        }
        case State::RETURN: {
            timer_ += dt;
            const Vec2 at = global_position();
            // Straight above or below home the old facing is kept.
            if (std::fabs(home.x - at.x) > 0.001f) facing_right = home.x > at.x;
            show_wings(static_cast<int>(std::floor(flap_clock_ * 6.0f)) % 2 == 0);
            // The margin is one step's travel plus 2 px, so it snaps home instead of overshooting
            // and turning back. Solid ground isn't tested on this flight, so nothing can block the
            // way home.
            if (at.distance_to(home) <= RETURN_SPEED * dt + 2.0f) {
                set_global_position(home);
                state = State::ORBIT;
                orbit_clock_ = 0.0f;
                cooldown_ = COOLDOWN;
            } else {
                set_global_position(at + (home - at).normalized() * (RETURN_SPEED * dt));
            }
            break;
        }
    }
    queue_redraw();
}

void Angelote::draw(Canvas& canvas) {
    if (state != State::WARN) return;
    const float p = warning_progress();
    const Vec2 head{0.0f, -size.y / 2.0f - 6.0f};
    canvas.draw_circle_outline(head, 7.0f + 6.0f * p, RING, 2.2f, 20);
    canvas.draw_circle_outline(head, 4.0f + 3.0f * p, INNER_RING, 1.6f, 16);
    const Vec2 to = to_local(dive_target);
    const float len = std::min(AIM_MAX, to.length());
    // Too short a line has no usable direction for the arrowhead.
    if (len < 0.5f) return;
    const Vec2 dir = to.normalized();
    const Vec2 end = dir * len;
    canvas.draw_dashed_line(Vec2{}, end, AIM, 1.8f, 5.0f, 5.0f);
    const Vec2 side{-dir.y, dir.x};
    canvas.draw_line(end, end - dir * 8.0f + side * 5.0f, AIM, 2.0f);
    canvas.draw_line(end, end - dir * 8.0f - side * 5.0f, AIM, 2.0f);
}

EnemyReach Angelote::reach() const {
    EnemyReach r;
    const Vec2 at = global_position();
    r.add(EnemyReach::Kind::DIVE,
          Rect2{Vec2{at.x - TRIGGER_X, at.y - TRIGGER_ABOVE}, Vec2{2.0f * TRIGGER_X, TRIGGER_ABOVE + TRIGGER_Y}});
    return r;
}

}  // namespace kelvo
