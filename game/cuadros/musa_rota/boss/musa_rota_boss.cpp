/*
 * Gives ArenaBoss what is particular to this boss: her record, four attacks made by id, poses and
 * the groups of her projectiles. setup stores the typed record in md, which the fan and beam read
 * as soon as they start, so it must run before any attack.
 */
#include "game/cuadros/musa_rota/boss/musa_rota_boss.h"

#include <algorithm>

#include "game/bosses/boss_record.h"
#include "game/cuadros/musa_rota/boss/musa_fan_beam.h"
#include "game/cuadros/musa_rota/boss/musa_shatter_rain.h"
#include "game/paint_kit/shuffle.h"

namespace kelvo {

MusaRotaBoss::MusaRotaBoss() : ArenaBoss("MusaRotaBoss") { size = Vec2{36.0f, 76.0f}; }

std::shared_ptr<const BossData> MusaRotaBoss::default_data() const {
    return packaged_record<MusaRotaData>(this, MusaRotaData::PACKAGED);
}

void MusaRotaBoss::setup() {
    ArenaBoss::setup();
    md = record_as<MusaRotaData>(boss_data);
}

std::unique_ptr<Pattern> MusaRotaBoss::make_pattern(const std::string& id) {
    if (id == MusaShardsPattern::ID) return std::make_unique<MusaShardsPattern>();
    if (id == MusaBeamPattern::ID) return std::make_unique<MusaBeamPattern>();
    if (id == MusaShatterPattern::ID) return std::make_unique<MusaShatterPattern>();
    if (id == MusaRainPattern::ID) return std::make_unique<MusaRainPattern>();
    return nullptr;
}

std::vector<std::string> MusaRotaBoss::pattern_ids() const {
    return {MusaShardsPattern::ID, MusaBeamPattern::ID, MusaShatterPattern::ID, MusaRainPattern::ID};
}

std::vector<std::string> MusaRotaBoss::pose_keys() const {
    return {IDLE, "musa_rota/shards", "musa_rota/beam", "musa_rota/shatter", HURT};
}

std::vector<std::string> MusaRotaBoss::cleanup_groups() const { return {MusaShardProj::GROUP, MusaFallingShard::GROUP}; }

void MusaRotaBoss::tick(float dt) {
    ArenaBoss::tick(dt);
    // Checked after the base tick, and only for HURT, so an attack's pose is not replaced.
    if (pose == HURT && stun_t <= 0.0f) set_pose(IDLE);
}

float MusaRotaBoss::spin_seconds() const { return reduce_motion() ? 0.0f : static_cast<float>(clock.seconds(this)); }

std::vector<int> MusaRotaBoss::choose_roseton_cols(int first, int last, int count, int safe_gap, int player_col, Rng& rng) {
    const int p = std::clamp(player_col, first, std::max(first, last));
    int gap_start = p + 2;
    // The safe gap begins two columns past the player, or moves to the other side if it would
    // overrun last. With columns 0 to 19 and a gap of 3, column 8 leaves 10 to 12 free and column
    // 18 leaves 14 to 16.
    if (gap_start + safe_gap - 1 > last) gap_start = std::max(first, p - 1 - safe_gap);
    const int gap_end = gap_start + safe_gap - 1;
    std::vector<int> out{p};
    std::vector<int> pool;
    for (int c = first + 1; c <= last - 1; c += 2) {
        if (c >= gap_start && c <= gap_end) continue;
        if (std::abs(c - p) < 3) continue;
        pool.push_back(c);
    }
    paint_kit::shuffle_from_end(pool, rng);
    // The player's column is already in, so count - 1 remain; a small pool yields fewer.
    const size_t take = std::min(static_cast<size_t>(std::max(0, count - 1)), pool.size());
    out.insert(out.end(), pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(take));
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace kelvo
