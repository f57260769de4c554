/*
 * Runs a floor enemy whose whole motion hangs on one number, `extension`. The state switch in tick
 * sets it from the time spent in the state, and the code after the switch turns it into body
 * height and sprite stretch, so that part must stay behind the switch. rect derives the contact
 * box from the same number, measured from base_y, the height stored in setup.
 */
#include "game/cuadros/dorada/enemies/columna_salomonica.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/sprite2d.h"

namespace kelvo {

namespace {
constexpr Color MARK = Color::from_rgba8(0xff, 0xf0, 0xa0, 242);
// As a share of the spring's rise: 0.08 * 36 moves the body by about 3 px either way.
constexpr float QUIVER = 0.08f;
constexpr float QUIVER_RATE = 28.0f;
constexpr float SHAKE = 2.2f;
constexpr float SHAKE_RATE = 62.0f;
}  // namespace

ColumnaSalomonica::ColumnaSalomonica() : EnemyBase("ColumnaSalomonica") {}

std::string ColumnaSalomonica::data_path() const { return std::string(CLASS_ID) + ".json"; }

void ColumnaSalomonica::setup() {
    EnemyBase::setup();
    telegraphs(MIN_WARNING);
    base_y = global_position().y;
    // Anchored at its feet, so it grows upward from the floor.
    setup_sprite(POSE, Vec2{0.0f, size.y / 2.0f});
    // tick rewrites the sprite's scale from this stored value; multiplying the current scale
    // instead would compound step after step.
    if (sprite) start_scale_y_ = sprite->scale().y;
}

Rect2 ColumnaSalomonica::rect() const {
    // The quiver takes extension below 0, which must not shrink the box.
    const float e = std::clamp(extension, 0.0f, 1.0f);
    const float h = COILED_SHARE * size.y + (size.y - COILED_SHARE * size.y) * e;
    // Worked from base_y because the node itself moves with the spring. With size.y = 100, coiled,
    // the box is 52 tall with its foot 50 below base_y; sprung, it is 100 tall and its foot has
    // risen 0.35 * 36 = 12.6.
    const float bottom = base_y + size.y / 2.0f - FOOT_LIFT * SPRING_RISE * e;
    return Rect2{global_position().x - size.x / 2.0f, bottom - h, size.x, h};
}

// State changes in tick go through here, since the timings in the switch count from a timer that
// starts at 0.
void ColumnaSalomonica::set_state(State s) {
    state = s;
    timer_ = 0.0f;
    if (s == State::WARN) begin_warning();
}

void ColumnaSalomonica::tick(float dt) {
    cooldown_ = std::max(0.0f, cooldown_ - dt);
    if (state != State::COILED) timer_ += dt;
    switch (state) {
        case State::COILED:
            extension = 0.0f;
            if (cooldown_ <= 0.0f && hero()) {
                const Vec2 h = hero()->global_position();
                if (std::fabs(h.x - global_position().x) <= TRIGGER_X && std::fabs(h.y - base_y) <= TRIGGER_Y) {
                    faces_right_ = h.x > global_position().x;
                    face_sprite(faces_right_);
                    set_state(State::WARN);
                }
            }
            break;
        case State::WARN:
            extension = QUIVER * std::sin(QUIVER_RATE * timer_);
            if (warning_ran(dt)) {
                set_state(State::SPRING_UP);
                services->sfx("hit_enemy");
            }
            break;
        case State::SPRING_UP:
            extension = std::min(1.0f, timer_ / SPRING_TIME);
            if (timer_ >= SPRING_TIME) {
                extension = 1.0f;
                set_state(State::HOLD);
            }
            break;
        case State::HOLD:
            extension = 1.0f;
            if (timer_ >= HOLD_TIME) set_state(State::RECOIL);
            break;
        case State::RECOIL:
            extension = std::max(0.0f, 1.0f - timer_ / RECOIL_TIME);
            if (timer_ >= RECOIL_TIME) {
                extension = 0.0f;
                set_state(State::COILED);
                // Set after the recoil has ended, so the full 1.25 s is spent coiled before it can
                // trigger again.
                cooldown_ = COOLDOWN;
            }
            break;
    }
    Vec2 at = global_position();
    at.y = base_y - extension * SPRING_RISE;
    set_global_position(at);
    if (sprite) {
        Vec2 scale = sprite->scale();
        // Half height when coiled, 1.04 times when sprung, a slight overstretch. The clamp keeps
        // the quiver out of the stretch.
        scale.y = start_scale_y_ * (0.5f + 0.54f * std::clamp(extension, 0.0f, 1.0f));
        sprite->set_scale(scale);
        // Reduced motion drops this sideways shake, but the small quiver in height remains.
        // Outside WARN the offset is 0, which puts the sprite back in place.
        const float shake = state == State::WARN && !reduce_motion() ? std::sin(SHAKE_RATE * timer_) * SHAKE : 0.0f;
        sprite->set_position(Vec2{shake, size.y / 2.0f});
    }
    queue_redraw();
}

void ColumnaSalomonica::draw(Canvas& canvas) {
    if (state != State::WARN) return;
    const float p = warning_progress();
    const float feet = size.y / 2.0f;
    canvas.draw_arc(Vec2{0.0f, feet - 2.0f}, 10.0f + 7.0f * p, PI, PI, 16, MARK, 1.8f);
    canvas.draw_dashed_line(Vec2{0.0f, feet - 16.0f}, Vec2{0.0f, -feet - 36.0f}, MARK, 1.8f, 4.0f, 4.0f);
    // The arrows climb 36 px over the warning, the same distance as SPRING_RISE.
    const float tip = -0.45f * size.y - 36.0f * p;
    for (float y : {tip, tip - 10.0f}) {
        canvas.draw_line(Vec2{-6.0f, y + 6.0f}, Vec2{0.0f, y}, MARK, 2.0f);
        canvas.draw_line(Vec2{0.0f, y}, Vec2{6.0f, y + 6.0f}, MARK, 2.0f);
    }
}

EnemyReach ColumnaSalomonica::reach() const {
    EnemyReach r;
    const Rect2 body = rect();
    r.add(EnemyReach::Kind::BODY, Rect2{body.position - Vec2{0.0f, SPRING_RISE}, body.size + Vec2{0.0f, SPRING_RISE}});
    return r;
}

}  // namespace kelvo
