/*
 * Sets up the fresco boss with its record, patterns and poses, and drops chunks of ceiling on the
 * arena. Its tick lets the base class go first, then settles the pose and sprite position from
 * what the stun and the patterns left. For the chunks, spawn_phase2_chunks() gathers arena and
 * hero columns, and choose_chunk_blocks() picks the blocks from those numbers and the random
 * stream alone.
 */
#include "game/cuadros/coloso_fresco/boss/coloso.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/sprite2d.h"
#include "game/bosses/boss_record.h"
#include "game/bosses/viruta.h"
#include "game/cuadros/coloso_fresco/boss/coloso_patterns.h"
#include "game/cuadros/coloso_fresco/boss/coloso_shots.h"
#include "game/paint_kit/shuffle.h"

namespace kelvo {

Coloso::Coloso() : ArenaBoss("Coloso") {
    size = Vec2{52.0f, 96.0f};
    sprite_scale = SPRITE_SCALE;
}

std::shared_ptr<const BossData> Coloso::default_data() const { return packaged_record<ColosoData>(this, ColosoData::PACKAGED); }

void Coloso::setup() {
    ArenaBoss::setup();
    cd = record_as<ColosoData>(boss_data);
}

std::unique_ptr<Pattern> Coloso::make_pattern(const std::string& id) {
    if (id == ColosoShieldPattern::ID) return std::make_unique<ColosoShieldPattern>();
    if (id == ColosoFallPattern::ID) return std::make_unique<ColosoFallPattern>();
    if (id == ColosoSlamPattern::ID) return std::make_unique<ColosoSlamPattern>();
    if (id == ColosoWallPattern::ID) return std::make_unique<ColosoWallPattern>();
    return nullptr;
}

std::vector<std::string> Coloso::pattern_ids() const {
    return {ColosoShieldPattern::ID, ColosoFallPattern::ID, ColosoSlamPattern::ID, ColosoWallPattern::ID};
}

std::vector<std::string> Coloso::pose_keys() const { return {IDLE, THROW, SLAM, WALL, HURT}; }

std::vector<std::string> Coloso::cleanup_groups() const {
    return {ColosoDisc::GROUP, EnemyWave::GROUP, MuroEmpuje::GROUP, Viruta::GROUP};
}

void Coloso::on_stunned() {
    shake_amount = 0.0f;
    set_pose(HURT);
}

void Coloso::after_reset() {
    shake_amount = 0.0f;
    ArenaBoss::after_reset();
}

void Coloso::tick(float dt) {
    ArenaBoss::tick(dt);
    // The hurt pose ends here once the stun has run out; while a pattern is active the pose is
    // left alone.
    if (pose == HURT && stun_t <= 0.0f && !pattern) set_pose(IDLE);
    if (sprite && !vanished) {
        float dx = 0.0f;
        if (shake_amount > 0.0f && !reduce_motion())
            dx = 1.8f * shake_amount * static_cast<float>(std::sin(0.085 * static_cast<double>(clock.msec(this))));
        // Reckoned afresh from the pose's pivot, so the shake cannot add up over time.
        sprite->set_position(pivot_position(pose) + Vec2{dx, 0.0f});
    }
}

std::vector<TrozoFresco*> Coloso::spawn_phase2_chunks(int count) {
    std::vector<TrozoFresco*> made;
    Node* host = parent();
    if (!cd || !host) return made;
    const auto [first, last] = floor_cols();
    const int tiles = cd->desprendimiento_block_tiles;
    int prefer = -1;
    if (const LevelHero* h = hero()) {
        prefer = static_cast<int>(std::floor((h->global_position().x - room_x()) / COLUMN));
        // Pulled back so that a whole block starting there fits: with columns 2 to 17 and blocks
        // of 3, the last start is 15.
        prefer = std::clamp(prefer, first, std::max(first, last - tiles + 1));
    }
    const std::vector<int> cols =
        choose_chunk_blocks(first, last, count, tiles, cd->desprendimiento_hole_tiles, pattern_rng, prefer);
    for (int c : cols) {
        auto chunk = std::make_unique<TrozoFresco>();
        chunk->warning_time = cd->desprendimiento_warning;
        chunk->gravity = cd->desprendimiento_gravity;
        chunk->damage = cd->desprendimiento_damage;
        chunk->floor_y = floor_top;
        chunk->player = player;
        chunk->services = services;
        chunk->block_width = static_cast<float>(tiles) * COLUMN;
        TrozoFresco* raw = host->add_child(std::move(chunk));
        // c is the block's leftmost column, so the middle lies 8 px further right for each extra
        // column, 16 px for a block of 3.
        raw->set_global_position(Vec2{col_center_x(c) + static_cast<float>(tiles - 1) * 8.0f, ceiling_y + CHUNK_DROP});
        made.push_back(raw);
    }
    return made;
}

std::vector<int> Coloso::choose_chunk_blocks(int first, int last, int count, int block_w, int hole, Rng& rng, int prefer_col) {
    std::vector<int> taken;
    // A width of zero would keep the pool loop below from ever advancing.
    if (block_w <= 0) return taken;
    const int n = last - first + 1;
    int hole_start = first + static_cast<int>(rng.next_u32() % static_cast<uint32_t>(std::max(1, n - hole + 1)));
    auto overlaps_hole = [&](int start) { return start < hole_start + hole && start + block_w > hole_start; };
    const bool prefer = prefer_col >= first && prefer_col + block_w - 1 <= last;
    // The hole must not spare the preferred column, so it moves next to the block there, right if
    // it fits, otherwise left. With columns 0 to 11, blocks and hole of 3, preferred column 4 and
    // the hole at 5, it moves to 7.
    if (prefer && overlaps_hole(prefer_col)) {
        if (prefer_col + block_w + hole - 1 <= last)
            hole_start = prefer_col + block_w;
        else if (prefer_col - hole >= first)
            hole_start = prefer_col - hole;
    }
    std::vector<int> pool;
    // Stepping by whole blocks keeps them from overlapping. In that example the pool is 0 and 3,
    // as 6 and 9 touch the hole.
    for (int s = first; s + block_w - 1 <= last; s += block_w)
        if (!overlaps_hole(s)) pool.push_back(s);
    paint_kit::shuffle_from_end(pool, rng);
    // The block nearest the preferred column goes in first, so even a count of 1 includes it;
    // erasing it prevents a second pick.
    if (prefer_col >= first && !pool.empty() && count > 0) {
        size_t best = 0;
        for (size_t i = 1; i < pool.size(); ++i)
            if (std::abs(pool[i] - prefer_col) < std::abs(pool[best] - prefer_col)) best = i;
        taken.push_back(pool[best]);
        pool.erase(pool.begin() + static_cast<long>(best));
    }
    // A short pool gives fewer blocks than asked for, since the hole is kept clear.
    for (size_t i = 0; i < pool.size() && static_cast<int>(taken.size()) < count; ++i) taken.push_back(pool[i]);
    std::sort(taken.begin(), taken.end());
    return taken;
}

}  // namespace kelvo
