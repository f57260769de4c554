// The hero's weapons step: pigment switching, then shooting, then the melee swing. The paint gun
// fires an uncharged drop on every press and a charged shot on release; other pigments spend paint
// and make their weapon node. The spatula chains three ground swings, or spins once in the air.

#include <algorithm>

#include "engine/app/class_registry.h"
#include "engine/physics/physics_world.h"
#include "game/core/game_data.h"
#include "game/core/hit_info.h"
#include "game/player/barniz_node.h"
#include "game/player/player.h"
#include "game/records/pigments.h"
#include "game/weapons/impasto_shockwave.h"
#include "game/weapons/pigment_weapon.h"
#include "game/weapons/projectile.h"

namespace kelvo {

namespace {

// Swing times accumulate in 1/60 s steps; this keeps 18 steps equal to 0.3 s.
constexpr float TIME_EPS = 1e-5f;
// Upper limit handed to the box query on how many bodies one swing check may return.
constexpr int MAX_SWING_RESULTS = 16;
// These offsets are written for a hero facing right. The x part is multiplied by facing and y is
// used as it is, so with facing -1 a shot starts 16 to the left and 4 up.
constexpr Vec2 SHOT_MUZZLE{16.0f, -4.0f};
constexpr Vec2 WEAPON_MUZZLE{14.0f, 2.0f};
constexpr Vec2 SHOCKWAVE_MUZZLE{20.0f, -2.0f};

}  // namespace

// Tests the higher threshold first, since a charge past charge_t2 is also past charge_t1. It reads
// 0 as soon as charging is cleared, whatever charge_t holds.
int Player::charge_level() const {
    if (!charging) return 0;
    if (charge_t >= t().charge_t2) return 2;
    if (charge_t >= t().charge_t1) return 1;
    return 0;
}

// Counts only uncharged shots still alive: an expired reference yields null, which the cast passes
// through as null. Charged shots in flight therefore take no place under max_active_shots.
int Player::active_drops() const {
    int n = 0;
    for (const auto& ref : shots_)
        if (auto* p = dynamic_cast<const Projectile*>(ref.get()); p && p->clamped_level() == 0) ++n;
    return n;
}

// The clamp keeps the index within the three ground swings; an air swing has a single entry of its
// own and ignores the index.
Vec2 Player::swing_hitbox_size() const {
    return swing_air ? t().air_melee_hitbox_size : t().melee_hitbox_size[static_cast<size_t>(std::clamp(swing_index, 0, 2))];
}

Vec2 Player::swing_hitbox_offset() const {
    return swing_air ? t().air_melee_hitbox_offset : t().melee_hitbox_offset[static_cast<size_t>(std::clamp(swing_index, 0, 2))];
}

float Player::swing_duration() const {
    return swing_air ? t().air_melee_duration : t().melee_duration[static_cast<size_t>(std::clamp(swing_index, 0, 2))];
}

bool Player::swing_is_heavy() const { return has_capa_piece("impasto_piernas") && (swing_air || swing_index == 2); }

// Both ends of the window count as active. The epsilon widens it slightly, so a step that should
// land exactly on a bound is not lost to float rounding.
bool Player::swing_hitbox_active() const {
    if (!swing_active) return false;
    const size_t i = static_cast<size_t>(std::clamp(swing_index, 0, 2));
    const float from = swing_air ? t().air_melee_active_from : t().melee_active_from[i];
    const float to = swing_air ? t().air_melee_active_to : t().melee_active_to[i];
    return swing_t >= from - TIME_EPS && swing_t <= to + TIME_EPS;
}

// The floor of 0.001 avoids a division by zero when a tuning record gives a swing no duration.
float Player::swing_progress() const { return std::clamp(swing_t / std::max(0.001f, swing_duration()), 0.0f, 1.0f); }

// An empty id means the current pigment. The result is null when the hero has no game data to ask.
std::shared_ptr<const PigmentData> Player::pigment_data(std::string_view id) const {
    const GameData* data = GameData::of(this);
    return data ? data->pigments().get_data(id.empty() ? std::string_view(current_pigment) : id) : nullptr;
}

// The discount lowers a price but never removes it: with the piece, a cost of 3 becomes 2 and a
// cost of 1 stays 1. A pigment that costs nothing stays free.
int Player::effective_paint_cost(const PigmentData* data) const {
    if (!data || data->paint_cost <= 0) return 0;
    const int cost = data->paint_cost - (has_capa_piece("impasto_cabeza") ? 1 : 0);
    return std::max(1, cost);
}

// Switching comes first so that a shoot press in the same step uses the new pigment. Shooting
// precedes melee, so a drop pressed together with a swing still leaves before swing_active blocks
// it.
void Player::weapons_step(float dt) {
    if (input) {
        if (input->just_pressed("weapon_next"))
            cycle_pigment(1);
        else if (input->just_pressed("weapon_prev"))
            cycle_pigment(-1);
    }
    shooting_step(dt);
    melee_step(dt);
}

void Player::shooting_step(float dt) {
    // A swing or a hurt throws the charge away. Releasing the button afterwards fires nothing, and
    // holding it on does not resume: a new press is needed.
    if (swing_active || state == State::HURT) {
        charging = false;
        charge_t = 0.0f;
        return;
    }
    const bool pressed = input && input->just_pressed("shoot");
    // Other pigments act on the press alone and never reach the charge code below.
    if (current_pigment != BASE_PIGMENT) {
        if (pressed) fire_pigment_weapon();
        return;
    }
    if (pressed) {
        // The charge starts even when the drop is refused.
        charging = true;
        charge_t = 0.0f;
        if (active_drops() < t().max_active_shots) fire_shot(0);
        return;
    }
    if (!charging) return;
    if (input && input->is_pressed("shoot")) {
        // The bonus speeds up the clock and leaves the thresholds alone: with a bonus of 0.5, a
        // 0.9 s threshold is reached after 0.6 s of holding.
        charge_t += dt * (1.0f + effects_sum(&BarnizNode::charge_rate_bonus));
        return;
    }
    // Read before charging is cleared, because charge_level() would then return 0. A missing input
    // also ends up here and counts as a release.
    const int level = charge_level();
    charging = false;
    charge_t = 0.0f;
    // A release below the first threshold fires nothing, as the press has already had its drop.
    if (level > 0) fire_shot(level);
}

void Player::fire_shot(int level) {
    Node* world = parent();
    if (!world) return;
    auto shot = std::make_unique<Projectile>();
    shot->direction = Vec2{static_cast<float>(facing), 0.0f};
    shot->speed = t().shot_speed;
    shot->damage = t().shot_damage[static_cast<size_t>(std::clamp(level, 0, 2))];
    shot->level = level;
    shot->lifespan = t().shot_lifetime * effects_product(&BarnizNode::shot_lifespan_scale);
    shot->shooter = WeakRef<Node>(this);
    shot->spawn_impasto_puddle = level >= 1 && has_capa_piece("impasto_brazos");
    // The shot becomes a child of the hero's parent, so it does not move along with the hero.
    // Ownership passes to the tree and the returned pointer is used from here on.
    Projectile* p = world->add_child(std::move(shot));
    p->set_global_position(global_position() + Vec2{facing * SHOT_MUZZLE.x, SHOT_MUZZLE.y});
    // Expired references are swept on each shot, which keeps the list from growing over a long
    // level.
    std::erase_if(shots_, [](const WeakRef<Node>& r) { return r.get() == nullptr; });
    shots_.push_back(WeakRef<Node>(p));
    shot_fired.emit(level);
}

void Player::fire_pigment_weapon() {
    const auto data = pigment_data();
    const GameData* game = GameData::of(this);
    if (!data || !parent() || !game) return;
    const auto* def = dynamic_cast<const PigmentDef*>(data.get());
    // A pigment with neither a scene nor a script has no weapon: the press costs no paint and
    // raises no empty_shot.
    if (data->projectile_scene.empty() && (!def || def->weapon_script.empty())) return;
    const int cost = effective_paint_cost(data.get());
    const int have = paint_of(current_pigment);
    if (have < cost) {
        empty_shot.emit(current_pigment);
        return;
    }
    // Paid before the weapon exists, so a weapon that returns paint sees the spent amount.
    if (cost > 0) set_paint(current_pigment, have - cost);
    std::unique_ptr<Node> node = instantiate_pigment_shot(*data, game->classes());
    if (!node) return;
    // Shooter and facing are filled in before the node joins the tree, so they are already set
    // when it enters.
    if (auto* w = dynamic_cast<PigmentWeapon*>(node.get())) {
        w->shooter = WeakRef<Node>(this);
        w->facing = facing;
    }
    Node* raw = node.get();
    parent()->add_child_node(std::move(node));
    if (auto* n2 = dynamic_cast<Node2D*>(raw))
        n2->set_global_position(global_position() + Vec2{facing * WEAPON_MUZZLE.x, WEAPON_MUZZLE.y});
    shot_fired.emit(0);
}

void Player::melee_step(float dt) {
    const bool pressed = input && input->just_pressed("melee");
    if (swing_active) {
        swing_t += dt;
        // One press during a ground swing is remembered until its end. Presses in an air swing or
        // the third ground swing are not, as nothing follows those.
        if (pressed && !swing_air && swing_index < 2) swing_queued_ = true;
        // Checked before the end test, so a window that reaches the end of the swing still strikes
        // on the last step.
        if (swing_hitbox_active()) swing_hit_check();
        if (swing_t >= swing_duration() - TIME_EPS) {
            const bool queued = swing_queued_;
            const bool ground = !swing_air;
            const int index = swing_index;
            swing_active = false;
            swing_queued_ = false;
            // A queued press chains in this same step, with no gap. Without one, the next index is
            // kept for combo_window: after swing 0, a press in time starts swing 1, a later one
            // starts swing 0 again.
            if (ground && index < 2 && queued) {
                start_swing(index + 1, false);
            } else if (ground && index < 2) {
                combo_next_ = index + 1;
                combo_t_ = t().combo_window;
            } else {
                combo_next_ = 0;
                combo_t_ = 0.0f;
            }
        }
        return;
    }
    combo_t_ = std::max(0.0f, combo_t_ - dt);
    if (combo_t_ <= 0.0f) combo_next_ = 0;
    // A press during a dash is dropped, while the combo window above keeps running down.
    if (!pressed || state == State::DASH) return;
    if (on_floor())
        start_swing(combo_t_ > 0.0f ? combo_next_ : 0, false);
    else
        start_swing(0, true);
}

void Player::start_swing(int index, bool air) {
    swing_active = true;
    swing_index = index;
    swing_air = air;
    swing_t = 0.0f;
    // One id covers the whole swing although the hit check runs on several steps; the hit list is
    // emptied with it, so the next swing starts with no targets recorded.
    swing_id = HitInfo::next_attack_id();
    swing_hits_.clear();
    swing_queued_ = false;
    swing_shockwave_emitted_ = false;
    combo_t_ = 0.0f;
    charging = false;
    charge_t = 0.0f;
    if (!air) {
        Vec2 v = velocity();
        // The lunge replaces the horizontal speed and keeps the vertical one. An air swing leaves
        // the velocity untouched.
        v.x = static_cast<float>(facing) * t().melee_lunge[static_cast<size_t>(std::clamp(index, 0, 2))];
        set_velocity(v);
    }
    swing_started.emit(index, air);
}

// Runs on every step of the active window, so whatever must happen once per swing needs its own
// guard, as the shockwave has.
void Player::swing_hit_check() {
    const bool heavy = swing_is_heavy();
    int damage = swing_air ? t().air_melee_damage : t().melee_damage[static_cast<size_t>(std::clamp(swing_index, 0, 2))];
    if (heavy) {
        ++damage;
        // The wave leaves on the first active step, whether or not the swing touches a target.
        if (!swing_shockwave_emitted_ && parent()) {
            swing_shockwave_emitted_ = true;
            auto wave = std::make_unique<ImpastoShockwave>();
            wave->direction = facing;
            wave->shooter = WeakRef<Node>(this);
            ImpastoShockwave* w = parent()->add_child(std::move(wave));
            w->set_global_position(global_position() + Vec2{facing * SHOCKWAVE_MUZZLE.x, SHOCKWAVE_MUZZLE.y});
        }
    }
    const PhysicsWorld* world = PhysicsWorld::of(*this);
    if (!world) return;
    const Vec2 off = swing_hitbox_offset();
    const Vec2 centre = global_position() + Vec2{off.x * static_cast<float>(facing), off.y};
    HitInfo hit;
    hit.kind = "melee";
    hit.damage = damage;
    // Ground swings report 1 to 3, which leaves 0 to mark the air swing.
    hit.combo_index = swing_air ? 0 : swing_index + 1;
    hit.attack_id = swing_id;
    hit.source = WeakRef<Node>(this);
    hit.direction = static_cast<float>(facing);
    strike_all(world->intersect_box(centre, swing_hitbox_size(), 0.0f, QueryParams::bodies_on(MASK_TARGETS, MAX_SWING_RESULTS)),
               swing_hits_, hit);
}

}  // namespace kelvo
