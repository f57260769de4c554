// The hero's health: damage and its mitigation, the hurt state, healing, death and respawn, and the
// world poll that ends each step (checkpoints, spikes, the last safe floor, pits).

#include <algorithm>

#include "engine/physics/physics_world.h"
#include "game/core/hit_info.h"
#include "game/core/settings.h"
#include "game/levels/player_contacts.h"
#include "game/player/barniz_node.h"
#include "game/player/player.h"

namespace kelvo {

namespace {

// Most checkpoints or spike strips the poll looks at in one step.
constexpr int POLL_RESULTS = 4;

}  // namespace

int Player::mitigate(int amount) const {
    // A negative amount from a caller or a record would heal past the maximum; it hurts nothing.
    amount = std::max(0, amount);
    if (const Settings* s = Settings::of(this)) amount = s->scale_damage(amount);
    if (has_capa_piece("impasto_cuerpo") && amount >= 2) amount -= 1;
    return amount;
}

bool Player::take_damage(int amount, float from_x) {
    if (is_invulnerable() || frozen) return false;
    amount = mitigate(amount);
    health = std::max(0, health - amount);
    health_changed.emit(health, max_health());
    hurt_taken.emit(amount);
    if (health == 0) {
        die();
        return true;
    }
    iframes = t().iframes_time + effects_sum(&BarnizNode::hit_iframes_bonus);
    hurt_t_ = t().hurt_time * effects_product(&BarnizNode::hurt_time_scale);
    state = State::HURT;
    // An attacker at the hero's own x pushes it right.
    const float away = from_x > global_position().x ? -1.0f : 1.0f;
    const float scale = effects_product(&BarnizNode::knockback_scale);
    set_velocity(Vec2{away * t().hurt_knockback.x * scale, -t().hurt_knockback.y * scale});
    cancel_actions();
    return true;
}

bool Player::take_hit(const HitInfo& info) {
    if (const auto* src = dynamic_cast<const Node2D*>(info.source.get()))
        return take_damage(info.damage, src->global_position().x);
    // No attacker to push away from: the hero is pushed along the hit's direction.
    return take_damage(info.damage, global_position().x - info.direction);
}

int Player::heal(int amount) {
    const int before = health;
    health = std::min(max_health(), health + std::max(0, amount));
    if (health != before) health_changed.emit(health, max_health());
    return health - before;
}

void Player::cancel_actions() {
    charging = false;
    charge_t = 0.0f;
    swing_active = false;
    swing_queued_ = false;
    combo_t_ = 0.0f;
    combo_next_ = 0;
    dash_momentum = false;
    wall_lock_ = 0.0f;
}

void Player::forget_inputs() {
    // Windows opened before a death or a pit must not act at the new place: a buffered jump would
    // hop on landing, the wall's coyote time would kick off empty air.
    jump_buf_ = 0.0f;
    coyote_ = 0.0f;
    wall_t_ = 0.0f;
    wall_dir_ = 0;
    wall_ = false;
    wall_lock_ = 0.0f;
    dash_t_ = 0.0f;
    dash_momentum = false;
    swing_queued_ = false;
    combo_t_ = 0.0f;
    combo_next_ = 0;
}

void Player::die() {
    ++deaths;
    rescue_used = false;
    died.emit();
    health = max_health();
    respawn();
}

void Player::respawn() {
    cancel_actions();
    forget_inputs();
    place_at(checkpoint);
    set_velocity(Vec2{});
    state = State::AIR;
    floor_ = false;
    hurt_t_ = 0.0f;
    iframes = t().respawn_iframes + effects_sum(&BarnizNode::respawn_iframes_bonus);
    health_changed.emit(health, max_health());
    respawned.emit();
}

bool Player::firm_floor() const {
    for (const KinematicCollision& c : last_collisions()) {
        if (c.normal != floor_normal()) continue;
        if ((c.object && c.object->is_in_group(UNSAFE_FLOOR_GROUP)) ||
            (c.collider && c.collider->is_in_group(UNSAFE_FLOOR_GROUP)))
            return false;
    }
    return true;
}

bool Player::try_pit_rescue() {
    const Settings* s = Settings::of(this);
    if (!s || !s->rescue_enabled() || rescue_used || !safe_known_) return false;
    rescue_used = true;
    forget_inputs();
    place_at(last_safe_pos);
    set_velocity(Vec2{});
    state = State::AIR;
    floor_ = false;
    hurt_t_ = 0.0f;
    iframes = std::max(iframes, t().respawn_iframes);
    pit_rescued.emit();
    return true;
}

void Player::restart_rescue_at(Vec2 level_point) {
    last_safe_pos = level_point;
    safe_known_ = true;
}

void Player::world_poll() {
    if (const PhysicsWorld* w = PhysicsWorld::of(*this)) {
        const Rect2 box{global_position() - POLL_SIZE * 0.5f, POLL_SIZE};
        for (const QueryHit& hit : w->intersect_box(box, QueryParams::areas_on(MASK_CHECKPOINTS, POLL_RESULTS))) {
            auto* cp = dynamic_cast<CheckpointContact*>(hit.object);
            auto* node = dynamic_cast<Node2D*>(hit.object);
            if (!cp || !node) continue;
            const bool was_reached = cp->reached();
            checkpoint = node->global_position() + Vec2{0.0f, cp->size().y * 0.5f - SIZE.y * 0.5f};
            cp->mark_reached();
            if (const int bonus = effects_sum(&BarnizNode::checkpoint_paint); !was_reached && bonus > 0) add_paint(bonus);
        }
        for (const QueryHit& hit : w->intersect_box(box, QueryParams::areas_on(MASK_HAZARDS, POLL_RESULTS))) {
            auto* hazard = dynamic_cast<HazardContact*>(hit.object);
            auto* node = dynamic_cast<Node2D*>(hit.object);
            if (!hazard || !node) continue;
            if (take_damage(hazard->damage(), node->global_position().x)) break;
        }
    }
    if (floor_ && state != State::HURT && firm_floor()) {
        last_safe_pos = global_position();
        safe_known_ = true;
    }
    if (global_position().y > room_bottom + t().pit_depth) {
        if (try_pit_rescue()) return;
        // A pit is not a hit: invulnerability does not refuse it and there is no knockback.
        const int amount = mitigate(t().pit_damage);
        health = std::max(0, health - amount);
        health_changed.emit(health, max_health());
        hurt_taken.emit(amount);
        if (health == 0)
            die();
        else
            respawn();
    }
}

}  // namespace kelvo
