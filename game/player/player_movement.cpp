// The hero's movement: timers, running, jumps, wall slide and wall jump, dashes, the corner and
// ledge assists, the hurt fall and the state after each move.

#include <algorithm>
#include <cmath>

#include "game/player/barniz_node.h"
#include "game/player/player.h"

namespace kelvo {

namespace {

// Timers are set from decimal seconds and fall by 1/60 each step; a window of exactly six steps
// would otherwise last six or seven depending on float rounding. Within this of zero a timer is out.
constexpr float TIMER_EPS = 1e-4f;
// Inputs and speeds smaller than this count as none.
constexpr float DEAD = 0.01f;

void fall(float& timer, float dt) {
    timer -= dt;
    if (timer < TIMER_EPS) timer = 0.0f;
}

int sign_of(float v) { return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0); }

}  // namespace

int Player::max_air_dashes() const {
    const bool legs = has_capa_piece("veladura_piernas") || (tuning && tuning->air_dash_enabled);
    const bool head = has_capa_piece("veladura_cabeza");
    return (legs ? 1 : 0) + (head ? 1 : 0);
}

void Player::timers(float dt) {
    fall(iframes, dt);
    fall(dodge_iframes_, dt);
    fall(dodge_cd_, dt);
    fall(dash_cd_, dt);
    fall(jump_buf_, dt);
    fall(wall_t_, dt);
    fall(wall_lock_, dt);
    if (floor_)
        coyote_ = t().coyote_time + effects_sum(&BarnizNode::coyote_bonus);
    else
        fall(coyote_, dt);
    if (input && input->just_pressed("jump")) jump_buf_ = t().jump_buffer + effects_sum(&BarnizNode::jump_buffer_bonus);
}

void Player::control_step(float dt) {
    const PlayerTuning& k = t();
    Vec2 v = velocity();
    // A ground swing plants the feet: no run input while it lasts.
    const bool rooted = swing_active && !swing_air && floor_;
    const float dir = rooted ? 0.0f : dir_;

    // Sliding, the hero pushes into the wall but looks into the room: shots and dashes go there.
    if (state == State::WALL_SLIDE)
        facing = -wall_dir_;
    else if (state != State::DASH && !rooted && std::fabs(dir) > DEAD && wall_lock_ <= 0.0f)
        facing = sign_of(dir);

    if (input && input->just_pressed("dash") && state != State::DASH && dash_cd_ <= 0.0f && !swing_active &&
        (floor_ || (can_air_dash() && air_dashes_left > 0))) {
        if (!floor_) --air_dashes_left;
        start_dash(v, dir);
    }

    if (state == State::DASH) {
        v.x = static_cast<float>(dash_dir_) * k.dash_speed;
        dash_t_ -= dt;
        if (dash_t_ < TIMER_EPS) {
            dash_t_ = 0.0f;
            state = floor_ ? State::GROUND : State::AIR;
        }
    } else if (wall_lock_ > 0.0f) {
        // The kick's speed stands until the lock is over.
    } else if (dash_momentum) {
        if (std::fabs(dir) > DEAD && sign_of(dir) != momentum_dir_)
            dash_momentum = false;
        else
            v.x = static_cast<float>(momentum_dir_) * k.dash_speed;
    }
    // A dash that ended above is braked in the same step.
    if (state != State::DASH && wall_lock_ <= 0.0f && !dash_momentum) run_and_brake(v, dir, dt);

    float g = k.gravity * gravity_scale;
    if (v.y > 0.0f) g *= k.fall_gravity_multiplier;
    v.y = std::min(v.y + g * dt, k.max_fall_speed);
    if (state == State::WALL_SLIDE) {
        const float cap = k.wall_slide_speed * (has_capa_piece("veladura_brazos") ? VELADURA_WALL_SLIDE_SCALE : 1.0f);
        v.y = std::min(v.y, cap);
    }

    if (jump_buf_ > 0.0f) {
        if (floor_ || coyote_ > 0.0f)
            floor_jump(v);
        else if (wall_t_ > 0.0f && !floor_)
            wall_jump(v);
    }
    if (input && input->just_released("jump") && v.y < 0.0f && wall_lock_ <= 0.0f) v.y *= k.jump_cut_multiplier;
    set_velocity(v);
}

void Player::run_and_brake(Vec2& v, float dir, float dt) const {
    const PlayerTuning& k = t();
    const float target = dir * k.run_speed * move_scale;
    const float accel = floor_ ? k.ground_accel : k.air_accel;
    const float friction = floor_ ? k.ground_friction : k.air_friction;
    const bool idle = std::fabs(dir) < DEAD;
    // Friction with no input or above the input's speed; acceleration to speed up or turn round.
    const bool braking = idle || (sign_of(v.x) == sign_of(target) && std::fabs(v.x) > std::fabs(target));
    v.x = move_toward(v.x, idle ? 0.0f : target, (braking ? friction : accel) * dt);
}

void Player::floor_jump(Vec2& v) {
    v.y = -t().jump_velocity;
    coyote_ = 0.0f;
    jump_buf_ = 0.0f;
    floor_ = false;
    if (state == State::DASH) {
        dash_momentum = true;
        momentum_dir_ = dash_dir_;
        dash_t_ = 0.0f;
    }
    state = State::AIR;
    jumped.emit();
}

void Player::wall_jump(Vec2& v) {
    const Vec2 kick = t().wall_jump_velocity;
    v.x = -static_cast<float>(wall_dir_) * kick.x;
    v.y = -kick.y;
    wall_lock_ = t().wall_kick_lock;
    wall_t_ = 0.0f;
    jump_buf_ = 0.0f;
    facing = -wall_dir_;
    dash_momentum = false;
    dash_t_ = 0.0f;
    state = State::AIR;
    wall_jumped.emit();
}

void Player::start_dash(Vec2& v, float dir) {
    // Off a wall slide the input points into the wall: the dash leaves it instead.
    if (state == State::WALL_SLIDE)
        dash_dir_ = -wall_dir_;
    else
        dash_dir_ = std::fabs(dir) > DEAD ? sign_of(dir) : facing;
    facing = dash_dir_;
    state = State::DASH;
    dash_t_ = t().dash_time;
    // The cooldown counts from the start of the dash.
    dash_cd_ = t().dash_time + t().dash_cooldown;
    dash_momentum = false;
    v.x = static_cast<float>(dash_dir_) * t().dash_speed;
    if (has_capa_piece("veladura_cuerpo") && dodge_cd_ <= 0.0f) {
        dodge_iframes_ = VELADURA_DODGE_TIME;
        dodge_cd_ = VELADURA_DODGE_CD;
    }
    dashed.emit();
}

void Player::assists(float dt) {
    if (floor_) return;
    Vec2 v = velocity();
    const Vec2 step = v * dt;
    const Vec2 here = world_position();

    const int corner = static_cast<int>(std::floor(t().corner_correction));
    if (v.y < 0.0f && corner > 0 && test_move(Vec2{0.0f, step.y}).collided) {
        const int first = v.x >= 0.0f ? 1 : -1;
        for (int i = 1; i <= corner; ++i) {
            for (int side : {first, -first}) {
                const Vec2 shift{static_cast<float>(i * side), 0.0f};
                if (!test_move(shift).collided && !test_move_from(here + shift, Vec2{0.0f, step.y}).collided) {
                    translate(shift);
                    return;
                }
            }
        }
    }

    const int ledge = static_cast<int>(std::floor(t().ledge_assist));
    if (std::fabs(v.x) > DEAD && ledge > 0) {
        const Vec2 side{static_cast<float>(sign_of(v.x)) * std::max(std::fabs(step.x), 1.0f), 0.0f};
        if (!test_move(side).collided) return;
        for (int i = 1; i <= ledge; ++i) {
            const Vec2 up{0.0f, -static_cast<float>(i)};
            if (!test_move(up).collided && !test_move_from(here + up, side).collided) {
                translate(up);
                v.y = std::min(v.y, 0.0f);
                set_velocity(v);
                return;
            }
        }
    }
}

void Player::hurt_step(float dt) {
    // Plain gravity and an unbraked knockback: no control until the hurt is over.
    Vec2 v = velocity();
    v.y = std::min(v.y + t().gravity * dt, t().max_fall_speed);
    set_velocity(v);
    hurt_t_ -= dt;
    if (hurt_t_ < TIMER_EPS) {
        hurt_t_ = 0.0f;
        state = floor_ ? State::GROUND : State::AIR;
    }
}

void Player::after_move() {
    const bool was_on_floor = floor_;
    floor_ = is_on_floor();
    wall_ = is_on_wall();
    if (wall_ && !floor_) {
        wall_t_ = t().wall_coyote + (has_capa_piece("veladura_brazos") ? VELADURA_WALL_COYOTE_BONUS : 0.0f);
        wall_dir_ = wall_normal().x > 0.0f ? -1 : 1;
    }
    if (floor_ || wall_) {
        air_dashes_left = std::max(AIR_DASHES, max_air_dashes());
        dash_momentum = false;
    }
    if (state == State::DASH || state == State::HURT) return;
    if (floor_) {
        state = State::GROUND;
        if (!was_on_floor && jump_buf_ > 0.0f) {
            Vec2 v = velocity();
            floor_jump(v);
            set_velocity(v);
        }
        return;
    }
    const bool into_wall = sign_of(dir_) != 0 && sign_of(dir_) == wall_dir_;
    state = wall_ && velocity().y >= 0.0f && into_wall ? State::WALL_SLIDE : State::AIR;
    if (state == State::WALL_SLIDE) facing = -wall_dir_;
}

}  // namespace kelvo
