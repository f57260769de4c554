// The hero's state as a search saves and restores it: the body's motion, every timer and flag the
// fixed step reads, health, and the swing and charge under way. Read back in the order written.

#include "game/player/player.h"

namespace kelvo {

// The calls pass no name for what they store, so their sequence is the whole format. load_state
// must read the same types in the same order, and a field added here needs its read at the
// matching place there, or every value after it lands in the wrong member.
void Player::save_state(RewindTape& tape) const {
    const MotionState m = motion_state();
    tape.put(m.position);
    tape.put(m.velocity);
    tape.put(m.on_floor);
    tape.put(m.on_wall);
    tape.put(m.on_ceiling);
    tape.put(m.floor_normal);
    tape.put(m.wall_normal);
    tape.put(m.last_motion);
    tape.put(m.previous_position);
    // Objects go on the tape as weak references to the base type. load_state asks for
    // CollisionObject2D when it reads them back.
    tape.put_ref(WeakRef<Object>(m.platform));
    tape.put(m.platform_anchor);
    // The count goes first because the list has no fixed length: two bodies write 2 and then two
    // references, an empty list writes 0 and nothing more.
    tape.put(static_cast<int>(m.dropping.size()));
    for (const auto& d : m.dropping) tape.put_ref(WeakRef<Object>(d));

    tape.put(facing);
    tape.put(frozen);
    tape.put(checkpoint);
    tape.put(room_bottom);
    tape.put(deaths);

    tape.put(static_cast<int>(state));
    tape.put(move_scale);
    tape.put(gravity_scale);
    tape.put(air_dashes_left);
    tape.put(dash_momentum);
    tape.put(charging);
    tape.put(charge_t);
    tape.put(swing_active);
    tape.put(swing_index);
    tape.put(swing_t);
    tape.put(swing_air);
    tape.put(health);
    tape.put(iframes);
    tape.put(rescue_used);
    tape.put(last_safe_pos);

    tape.put(floor_);
    tape.put(wall_);
    tape.put(dir_);
    tape.put(coyote_);
    tape.put(jump_buf_);
    tape.put(wall_t_);
    tape.put(wall_dir_);
    tape.put(wall_lock_);
    tape.put(dash_t_);
    tape.put(dash_cd_);
    tape.put(dash_dir_);
    tape.put(momentum_dir_);
    tape.put(swing_queued_);
    tape.put(combo_t_);
    tape.put(combo_next_);
    tape.put(swing_shockwave_emitted_);
    tape.put(dodge_iframes_);
    tape.put(dodge_cd_);
    tape.put(hurt_t_);
    tape.put(safe_known_);
}

// Motion is gathered in a local MotionState and applied in one call, while the remaining members
// are assigned directly as they are read.
void Player::load_state(RewindTape::Reader& in) {
    MotionState m;
    m.position = in.vec2();
    m.velocity = in.vec2();
    m.on_floor = in.flag();
    m.on_wall = in.flag();
    m.on_ceiling = in.flag();
    m.floor_normal = in.vec2();
    m.wall_normal = in.vec2();
    m.last_motion = in.vec2();
    m.previous_position = in.vec2();
    m.platform = WeakRef<CollisionObject2D>(in.ref<CollisionObject2D>());
    m.platform_anchor = in.vec2();
    const int dropping = in.integer();
    // The loop must consume exactly as many references as were written, since the read of facing
    // follows straight after them.
    for (int i = 0; i < dropping; ++i) m.dropping.emplace_back(in.ref<CollisionObject2D>());
    // Waits until the dropping list is filled, so the body receives the complete motion at once.
    restore_motion(m);

    facing = in.integer();
    frozen = in.flag();
    checkpoint = in.vec2();
    room_bottom = in.real();
    deaths = in.integer();

    // The enum travels as an int and the cast accepts any number, so it relies on save_state
    // having written a real State.
    state = static_cast<State>(in.integer());
    move_scale = in.real();
    gravity_scale = in.real();
    air_dashes_left = in.integer();
    dash_momentum = in.flag();
    charging = in.flag();
    charge_t = in.real();
    swing_active = in.flag();
    swing_index = in.integer();
    swing_t = in.real();
    swing_air = in.flag();
    health = in.integer();
    iframes = in.real();
    rescue_used = in.flag();
    last_safe_pos = in.vec2();

    floor_ = in.flag();
    wall_ = in.flag();
    dir_ = in.real();
    coyote_ = in.real();
    jump_buf_ = in.real();
    wall_t_ = in.real();
    wall_dir_ = in.integer();
    wall_lock_ = in.real();
    dash_t_ = in.real();
    dash_cd_ = in.real();
    dash_dir_ = in.integer();
    momentum_dir_ = in.integer();
    swing_queued_ = in.flag();
    combo_t_ = in.real();
    combo_next_ = in.integer();
    swing_shockwave_emitted_ = in.flag();
    dodge_iframes_ = in.real();
    dodge_cd_ = in.real();
    hurt_t_ = in.real();
    safe_known_ = in.flag();
}

}  // namespace kelvo
