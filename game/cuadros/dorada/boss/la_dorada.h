#pragma once
// La Dorada: the golden altarpiece's boss. She stands on the arena floor and throws a boomerang
// halo, walks behind a raised shield that blocks hits from the front and answers each block with a
// bolt, burns columns of light around one safe lane, and fires paired columns under three turning
// panels. The column choosers are hers: one beam (or pair) always on the hero's column, a safe lane
// beside it, the rest shuffled by the pattern generator.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/bosses/arena_boss.h"
#include "game/cuadros/dorada/boss/dorada_data.h"
#include "game/paint_kit/shuffle.h"

namespace kelvo {

class LaDoradaBoss : public ArenaBoss {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/dorada/boss/la_dorada";
    // Everything her patterns spawn is in the first group; halos and bolts also in their own.
    static constexpr const char* FX_GROUP = "dorada_boss_fx";
    static constexpr const char* HALO_GROUP = "dorada_halos";
    static constexpr const char* BOLT_GROUP = "dorada_reflected_boss";
    static constexpr const char* POSE_IDLE = "dorada/idle";
    static constexpr const char* POSE_THROW = "dorada/throw";
    static constexpr const char* POSE_SHIELD = "dorada/shield";
    static constexpr const char* POSE_RAYS = "dorada/rays";
    static constexpr const char* POSE_HURT = "dorada/hurt";
    // A source more than this far above her centre strikes over the shield.
    static constexpr float OVER_SHIELD = 26.0f;
    // A source up to this far behind her centre line still counts as in front of the shield.
    static constexpr float FRONT_SLACK = 4.0f;
    static constexpr float SHIELD_FLASH_TIME = 0.25f;
    // The second phase speeds the halo and the shielded walk up by these.
    static constexpr float HALO_PHASE_FACTOR = 1.14f;
    static constexpr float SHIELD_PHASE_FACTOR = 1.18f;

    LaDoradaBoss();

    // The record read as her own kind; null when the boss was given a plain one.
    std::shared_ptr<const DoradaData> dd;
    // Where she reads her record from, under the game's data root.
    std::string record_path = DoradaData::PACKAGED;
    // Raised only while the shield pattern holds.
    bool shield_up = false;
    // Turn of the three altarpiece panels, in radians.
    float retablo_angle = 0.0f;
    // Seconds left of the white flash at the shield after a block.
    float shield_flash_t = 0.0f;

    // The attack tuning: her record's, or the defaults when it is not of her kind.
    const DoradaData& tuning() const { return dd ? *dd : defaults_; }
    bool second_phase() const { return phase_index >= 1; }
    // Whether the raised shield stops `hit`: judged by where its source stands now, else by its
    // travel.
    bool shield_blocks(const HitInfo& hit) const;
    // The hero she fights, while it exists.
    LevelHero* target() const { return hero(); }
    // The room column under level x `x`.
    int column_of(float x) const;

    // `rng` answers next_u32: the pattern generator, or a script in tests.
    // Sorted room columns of one ray volley over first..last: the hero's column, and up to count - 1
    // of every second column from `first` outside the safe lane and at least 3 from the hero's.
    template <class Draws>
    static std::vector<int> choose_ray_cols(int first, int last, int count, int safe_gap, int player_col, Draws& rng);
    // Sorted columns of one altarpiece wave: the hero's pair, and up to pair_count - 1 pairs starting
    // every fourth column from `first`, clear of the safe lane and more than 3 from the hero's.
    template <class Draws>
    static std::vector<int> choose_paired_cols(int first, int last, int pair_count, int safe_gap, int player_col, Draws& rng);

    bool take_hit(const HitInfo& hit) override;
    void draw(Canvas& canvas) override;

protected:
    std::shared_ptr<const BossData> default_data() const override;
    std::unique_ptr<Pattern> make_pattern(const std::string& id) override;
    std::vector<std::string> pattern_ids() const override;
    std::string idle_pose() const override { return POSE_IDLE; }
    std::vector<std::string> pose_keys() const override;
    std::vector<std::string> cleanup_groups() const override;
    void on_stunned() override;
    void after_reset() override;
    void setup() override;
    void tick(float dt) override;

private:
    void answer_block();

    DoradaData defaults_;
};

template <class Draws>
std::vector<int> LaDoradaBoss::choose_ray_cols(int first, int last, int count, int safe_gap, int player_col, Draws& rng) {
    const int p = std::max(first, std::min(player_col, last));
    int lane = p + 2;
    if (lane + safe_gap - 1 > last) lane = std::max(first, p - 1 - safe_gap);
    const int lane_end = lane + safe_gap - 1;
    std::vector<int> candidates;
    for (int c = first; c <= last; c += 2) {
        if (c >= lane && c <= lane_end) continue;
        if (std::abs(c - p) < 3) continue;
        candidates.push_back(c);
    }
    paint_kit::shuffle_from_end(candidates, [&rng] { return rng.next_u32(); });
    std::vector<int> out{p};
    const size_t take = std::min(static_cast<size_t>(std::max(0, count - 1)), candidates.size());
    out.insert(out.end(), candidates.begin(), candidates.begin() + static_cast<long>(take));
    std::sort(out.begin(), out.end());
    return out;
}

template <class Draws>
std::vector<int> LaDoradaBoss::choose_paired_cols(int first, int last, int pair_count, int safe_gap, int player_col, Draws& rng) {
    const int p = std::max(first, std::min(player_col, last - 1));
    int lane = p + 2;
    if (lane + safe_gap - 1 > last) lane = std::max(first, p - safe_gap);
    const int lane_end = lane + safe_gap - 1;
    std::vector<int> starts;
    for (int c = first; c <= last - 1; c += 4) {
        if (safe_gap > 0 && c + 1 >= lane && c <= lane_end) continue;
        if (std::abs(c - p) <= 3) continue;
        starts.push_back(c);
    }
    paint_kit::shuffle_from_end(starts, [&rng] { return rng.next_u32(); });
    std::vector<int> out{p, p + 1};
    const size_t take = std::min(static_cast<size_t>(std::max(0, pair_count - 1)), starts.size());
    for (size_t i = 0; i < take; ++i) {
        out.push_back(starts[i]);
        out.push_back(starts[i] + 1);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace kelvo
