/*
 * Ties the attacks to the boss and decides what a hit does. setup picks the tuning, make_pattern
 * builds attacks by id, and take_hit either passes a hit to ArenaBoss or, when shield_blocks says
 * so, flashes and sends a bolt back through answer_block. The shield pattern sets shield_up from
 * outside; a stun or a reset clears it here.
 */
#include "game/cuadros/dorada/boss/la_dorada.h"

#include <cmath>

#include "engine/render/canvas.h"
#include "game/bosses/boss_record.h"
#include "game/cuadros/dorada/boss/dorada_reflected_shot.h"
#include "game/cuadros/dorada/boss/halo_shield_patterns.h"
#include "game/cuadros/dorada/boss/light_patterns.h"
#include "game/cuadros/dorada/dorada_palette.h"

namespace kelvo {

using dorada::ink;

namespace {

// The bolt leaves the shield's face this far out of her side and this far above her centre; it
// aims from a point 2 px nearer her.
constexpr float BOLT_OUT = 10.0f;
constexpr float AIM_OUT = 8.0f;
constexpr float BOLT_RISE = 6.0f;
// A hero nearer the aiming point than this gets the bolt straight ahead.
constexpr float AIM_MIN = 4.0f;
constexpr float FLASH_RADIUS = 16.0f;
constexpr float FLASH_RISE = 4.0f;

}  // namespace

LaDoradaBoss::LaDoradaBoss() : ArenaBoss("LaDorada") { size = Vec2{40.0f, 82.0f}; }

std::shared_ptr<const BossData> LaDoradaBoss::default_data() const { return packaged_record<DoradaData>(this, record_path); }

void LaDoradaBoss::setup() {
    ArenaBoss::setup();
    // A record of another kind casts to null, and tuning() then serves the defaults.
    dd = std::dynamic_pointer_cast<const DoradaData>(boss_data);
}

std::unique_ptr<Pattern> LaDoradaBoss::make_pattern(const std::string& id) {
    // pattern_ids lists the same four ids; a new attack has to be added in both.
    if (id == DoradaHaloPattern::ID) return std::make_unique<DoradaHaloPattern>();
    if (id == DoradaShieldPattern::ID) return std::make_unique<DoradaShieldPattern>();
    if (id == DoradaRaysPattern::ID) return std::make_unique<DoradaRaysPattern>();
    if (id == DoradaRetabloPattern::ID) return std::make_unique<DoradaRetabloPattern>();
    return nullptr;
}

std::vector<std::string> LaDoradaBoss::pattern_ids() const {
    return {DoradaHaloPattern::ID, DoradaShieldPattern::ID, DoradaRaysPattern::ID, DoradaRetabloPattern::ID};
}

std::vector<std::string> LaDoradaBoss::pose_keys() const { return {POSE_IDLE, POSE_THROW, POSE_SHIELD, POSE_RAYS, POSE_HURT}; }

std::vector<std::string> LaDoradaBoss::cleanup_groups() const { return {FX_GROUP, HALO_GROUP, BOLT_GROUP}; }

// floor, not a bare cast, keeps columns left of the room negative: half a column out gives -1
// rather than 0.
int LaDoradaBoss::column_of(float x) const { return static_cast<int>(std::floor((x - room_x()) / COLUMN)); }

void LaDoradaBoss::on_stunned() {
    shield_up = false;
    set_pose(POSE_HURT);
}

void LaDoradaBoss::after_reset() {
    shield_up = false;
    retablo_angle = 0.0f;
    shield_flash_t = 0.0f;
    ArenaBoss::after_reset();
}

void LaDoradaBoss::tick(float dt) {
    shield_flash_t = std::max(0.0f, shield_flash_t - dt);
    ArenaBoss::tick(dt);
    // A running pattern keeps the pose as it is; otherwise the end of the stun brings idle back.
    if (pose == POSE_HURT && stun_t <= 0.0f && !pattern) set_pose(POSE_IDLE);
}

bool LaDoradaBoss::shield_blocks(const HitInfo& hit) const {
    if (!shield_up) return false;
    const Vec2 me = global_position();
    const float f = static_cast<float>(facing);
    if (const auto* source = dynamic_cast<const Node2D*>(hit.source.get())) {
        const Vec2 s = source->global_position();
        const bool above = s.y < me.y - OVER_SHIELD;
        // Multiplying by the facing puts the front on the positive side. Facing left at x 200, a
        // source at 203 gives -3 and counts as in front, one at 205 gives -5 and counts as behind.
        const bool front = (s.x - me.x) * f >= -FRONT_SLACK;
        return front && !above;
    }
    // With no source node the hit is blocked when it travels against her facing; a direction of
    // zero gets through.
    return hit.direction * f < 0.0f;
}

bool LaDoradaBoss::take_hit(const HitInfo& hit) {
    // Tested before the shield, so a boss who cannot be hurt neither flashes nor answers.
    if (!alive() || !can_be_hurt()) return false;
    if (shield_blocks(hit)) {
        // No damage, no hurt flash, no marker, no phase check: only the answer.
        shield_flash_t = SHIELD_FLASH_TIME;
        services->sfx("hit_enemy");
        answer_block();
        return false;
    }
    return ArenaBoss::take_hit(hit);
}

void LaDoradaBoss::answer_block() {
    Node* host = parent();
    if (!host) return;
    const DoradaData& t = tuning();
    const float f = static_cast<float>(facing);
    const Vec2 me = global_position();
    Vec2 dir{f, 0.0f};
    if (const LevelHero* h = hero()) {
        const Vec2 to = h->global_position() - (me + Vec2{f * (half_width() + AIM_OUT), -BOLT_RISE});
        // A hero behind the aiming point or within 4 px of it leaves the bolt straight. Facing
        // right, an offset of (30, 40) has length 50 and gives (0.6, 0.8), or (186, 248) px/s at
        // speed 310.
        if (to.x * f > 0.0f && to.length() > AIM_MIN) dir = to.normalized();
    }
    auto bolt = std::make_unique<DoradaReflectedShot>();
    bolt->velocity = dir * t.escudo_reflect_speed;
    bolt->damage = t.escudo_damage;
    bolt->player = player;
    bolt->arena_left = arena_left;
    bolt->arena_right = arena_right;
    DoradaReflectedShot* added = host->add_child(std::move(bolt));
    added->set_global_position(me + Vec2{f * (half_width() + BOLT_OUT), -BOLT_RISE});
}

void LaDoradaBoss::draw(Canvas& canvas) {
    ArenaBoss::draw(canvas);
    if (shield_flash_t <= 0.0f || !alive() || vanished) return;
    const float f = static_cast<float>(facing);
    canvas.draw_circle(Vec2{f * (half_width() + AIM_OUT), -FLASH_RISE}, FLASH_RADIUS, ink(0xfffbe0, 0.72f));
}

}  // namespace kelvo
