#include "game/cuadros/fauvo/boss/fauvo_boss.h"

#include <cmath>

#include "engine/render/sprite2d.h"
#include "engine/scene/scene_tree.h"
#include "game/bosses/boss_record.h"
#include "game/cuadros/fauvo/boss/fauvo_chain.h"
#include "game/cuadros/fauvo/boss/fauvo_dash.h"
#include "game/cuadros/fauvo/boss/fauvo_pounce.h"
#include "game/cuadros/fauvo/boss/fauvo_roar.h"

namespace kelvo {

FauvoBoss::FauvoBoss() : ArenaBoss("FauvoBoss") { size = Vec2{36.0f, 58.0f}; }

std::shared_ptr<const BossData> FauvoBoss::default_data() const { return packaged_record<FauvoData>(this, FauvoData::PACKAGED); }

void FauvoBoss::setup() {
    if (!boss_data && !record_file.empty()) boss_data = load_boss_record<FauvoData>(record_file);
    ArenaBoss::setup();
    fd = record_as<FauvoData>(boss_data);
}

std::unique_ptr<Pattern> FauvoBoss::make_pattern(const std::string& id) {
    if (id == FauvoDash::ID) return std::make_unique<FauvoDash>();
    if (id == FauvoPounce::ID) return std::make_unique<FauvoPounce>();
    if (id == FauvoRoar::ID) return std::make_unique<FauvoRoar>();
    if (id == FauvoChain::ID) return std::make_unique<FauvoChain>();
    return nullptr;
}

std::vector<std::string> FauvoBoss::pattern_ids() const {
    return {FauvoDash::ID, FauvoPounce::ID, FauvoRoar::ID, FauvoChain::ID};
}

std::vector<std::string> FauvoBoss::pose_keys() const { return {POSE_IDLE, POSE_DASH, POSE_POUNCE, POSE_ROAR, POSE_HURT}; }

std::vector<std::string> FauvoBoss::cleanup_groups() const { return {FIRE_GROUP, RINGS_GROUP}; }

float FauvoBoss::rage() const { return phase_index >= 1 && fd ? fd->rage_speed : 1.0f; }

Rect2 FauvoBoss::rect() const {
    const Vec2 p = global_position();
    const float bottom = p.y + size.y / 2.0f;
    return Rect2{p.x - size.x / 2.0f - impact_half, bottom - CONTACT_HEIGHT, size.x + 2.0f * impact_half, CONTACT_HEIGHT};
}

void FauvoBoss::on_stunned() {
    impact_half = 0.0f;
    set_pose(POSE_HURT);
}

void FauvoBoss::after_reset() {
    impact_half = 0.0f;
    shake_amount = 0.0f;
    ArenaBoss::after_reset();
}

void FauvoBoss::free_spawned() {
    if (SceneTree* t = tree())
        for (const std::string& group : cleanup_groups())
            for (Node* n : t->nodes_in_group(group)) n->queue_free();
}

void FauvoBoss::die() {
    if (!alive()) return;
    impact_half = 0.0f;
    if (is_inside_tree()) free_spawned();
    ArenaBoss::die();
}

void FauvoBoss::tick(float dt) {
    ArenaBoss::tick(dt);
    if (pose == POSE_HURT && stun_t <= 0.0f) set_pose(idle_pose());
    if (!sprite || vanished) return;
    float x = 0.0f;
    if (shake_amount > 0.0f && !reduce_motion())
        x = static_cast<float>(std::sin(static_cast<double>(clock.msec(this)) * 0.09)) * 1.8f * shake_amount;
    sprite->set_position(Vec2{x, sprite->position().y});
}

}  // namespace kelvo
