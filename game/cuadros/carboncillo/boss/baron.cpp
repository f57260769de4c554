/*
 * Puts the boss together: it casts its record to BaronData, makes pattern objects by id, and fits
 * its body to what those patterns set on it. The lunge writes lance_out and shake_amount, while
 * rect() and tick() only read them, so the pattern has to put both back when it stops.
 */
#include "game/cuadros/carboncillo/boss/baron.h"

#include <cmath>

#include "engine/render/sprite2d.h"
#include "engine/scene/scene_tree.h"
#include "game/bosses/boss_record.h"
#include "game/cuadros/carboncillo/boss/baron_patterns.h"

namespace kelvo {

Baron::Baron() : ArenaBoss("Baron") { size = Vec2{31.0f, 76.0f}; }

std::shared_ptr<const BossData> Baron::default_data() const { return packaged_record<BaronData>(this, BaronData::PACKAGED); }

void Baron::setup() {
    ArenaBoss::setup();
    bd = record_as<BaronData>(boss_data);
}

std::unique_ptr<Pattern> Baron::make_pattern(const std::string& id) {
    if (id == BaronStab::ID) return std::make_unique<BaronStab>();
    if (id == BaronTrazos::ID) return std::make_unique<BaronTrazos>();
    if (id == BaronTeleport::ID) return std::make_unique<BaronTeleport>();
    return nullptr;
}

std::vector<std::string> Baron::pattern_ids() const { return {BaronStab::ID, BaronTrazos::ID, BaronTeleport::ID}; }

std::vector<std::string> Baron::pose_keys() const {
    // The hurt pose is listed with the others though the stun shows the idle one.
    return {"carboncillo/idle", "carboncillo/lunge", "carboncillo/cast", "carboncillo/teleport", "carboncillo/hurt"};
}

std::vector<std::string> Baron::cleanup_groups() const { return {TrazoLine::GROUP}; }

void Baron::after_reset() {
    lance_out = false;
    shake_amount = 0.0f;
    ArenaBoss::after_reset();
}

Rect2 Baron::rect() const {
    const Vec2 p = global_position();
    // Position is the middle of the body, so with y = 100 the feet are at 138 and the box covers
    // 98 to 138.
    Rect2 box{p.x - size.x / 2.0f, p.y + size.y / 2.0f - CONTACT_HEIGHT, size.x, CONTACT_HEIGHT};
    if (lance_out) {
        const float reach = bd ? bd->lance_length : 0.0f;
        box.size.x += reach;
        // Facing left, the left edge moves out as far as the width grew, so the box lengthens
        // ahead of him and not behind.
        if (facing < 0) box.position.x -= reach;
    }
    return box;
}

void Baron::tick(float dt) {
    ArenaBoss::tick(dt);
    if (!sprite || vanished) return;
    float x = 0.0f;
    if (shake_amount > 0.0f && !reduce_motion()) x = static_cast<float>(std::sin(uptime_ms() * 0.09)) * 1.8f * shake_amount;
    // The lunge offset goes against the facing: facing right gives -18 px, facing left +18.
    if (pose == "carboncillo/lunge") x += -static_cast<float>(facing) * LUNGE_SPRITE_BACK;
    sprite->set_position(Vec2{x, sprite->position().y});
}

}  // namespace kelvo
