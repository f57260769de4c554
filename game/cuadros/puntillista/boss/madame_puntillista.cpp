/*
 * Supplies the arena boss with this painting's record, patterns, poses and cleanup groups, while
 * the base class runs the fight. The pattern ids listed here are the ones make_pattern can build,
 * so the two must change together. choose_sky_cols stands apart from her state: its result depends
 * only on its arguments and the numbers drawn.
 */
#include "game/cuadros/puntillista/boss/madame_puntillista.h"

#include <algorithm>

#include "game/bosses/boss_record.h"
#include "game/cuadros/puntillista/boss/puntillista_dots.h"
#include "game/cuadros/puntillista/boss/puntillista_patterns.h"
#include "game/cuadros/puntillista/boss/puntillista_sky_column.h"
#include "game/paint_kit/shuffle.h"

namespace kelvo {

MadamePuntillistaBoss::MadamePuntillistaBoss() : ArenaBoss("MadamePuntillista") { size = Vec2{36.0f, 78.0f}; }

std::shared_ptr<const BossData> MadamePuntillistaBoss::default_data() const {
    return packaged_record<MadamePuntillistaData>(this, MadamePuntillistaData::PACKAGED);
}

void MadamePuntillistaBoss::setup() {
    // Her attacks read her own fields: a record of another kind gives way to hers.
    if (!std::dynamic_pointer_cast<const MadamePuntillistaData>(boss_data)) boss_data = default_data();
    // The record is settled before the base setup runs, and pd is taken afterwards, so it refers
    // to the record that is in place at the end.
    ArenaBoss::setup();
    pd = record_as<MadamePuntillistaData>(boss_data);
}

// While calm, time stands at zero, so whatever is posed from it holds still.
float MadamePuntillistaBoss::now() const { return calm() ? 0.0f : static_cast<float>(clock.seconds(this)); }

std::unique_ptr<Pattern> MadamePuntillistaBoss::make_pattern(const std::string& id) {
    if (id == PuntillistaHomingPattern::ID) return std::make_unique<PuntillistaHomingPattern>();
    if (id == PuntillistaParasolPattern::ID) return std::make_unique<PuntillistaParasolPattern>();
    if (id == PuntillistaDissolvePattern::ID) return std::make_unique<PuntillistaDissolvePattern>();
    if (id == PuntillistaSkyPattern::ID) return std::make_unique<PuntillistaSkyPattern>();
    return nullptr;
}

std::vector<std::string> MadamePuntillistaBoss::pattern_ids() const {
    return {PuntillistaHomingPattern::ID, PuntillistaParasolPattern::ID, PuntillistaDissolvePattern::ID,
            PuntillistaSkyPattern::ID};
}

std::vector<std::string> MadamePuntillistaBoss::pose_keys() const { return {IDLE, CAST, PARASOL, DISSOLVE, HURT}; }

std::vector<std::string> MadamePuntillistaBoss::cleanup_groups() const {
    return {PuntillistaHomingDot::GROUP, PuntillistaRingDot::GROUP, PuntillistaSkyColumn::GROUP};
}

void MadamePuntillistaBoss::tick(float dt) {
    ArenaBoss::tick(dt);
    // Only the hurt pose is cleared here; a pose set by a pattern stays.
    if (pose == HURT && stun_t <= 0.0f) set_pose(IDLE);
}

std::vector<int> MadamePuntillistaBoss::choose_sky_cols(int first, int last, int count, int safe_gap, int player_col, Rng& rng) {
    return choose_sky_cols(first, last, count, safe_gap, player_col, [&rng] { return rng.next_u32(); });
}

std::vector<int> MadamePuntillistaBoss::choose_sky_cols(int first, int last, int count, int safe_gap, int player_col,
                                                        const std::function<uint32_t()>& draw) {
    // The inner max keeps the clamp's bounds in order even when last is below first.
    const int p = std::clamp(player_col, first, std::max(first, last));
    int start = p + 2;
    // The safe gap normally starts two columns right of the player. With columns 0 to 9, a gap of
    // 2 and the player at 8, it would not fit, so it moves left to columns 5 and 6.
    if (start + safe_gap - 1 > last) start = std::max(first, p - 1 - safe_gap);
    const int gap_end = start + safe_gap - 1;
    std::vector<int> out{p};
    std::vector<int> candidates;
    // Stepping by two keeps candidates from being neighbours. With columns 0 to 9, the player at 3
    // and a gap of 5 to 6, only 7 qualifies, so the result is 3 and 7 even for a count of 4.
    for (int c = first + 1; c <= last - 1; c += 2) {
        const bool in_gap = c >= start && c <= gap_end;
        if (!in_gap && std::abs(c - p) >= 3) candidates.push_back(c);
    }
    paint_kit::shuffle_from_end(candidates, draw);
    // The player's column is already in, so one fewer is taken; a count of zero or less must not
    // reach the unsigned cast.
    const size_t take = count <= 1 ? 0 : std::min(candidates.size(), static_cast<size_t>(count - 1));
    out.insert(out.end(), candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(take));
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace kelvo
