#pragma once
// MusaRotaBoss, "La Musa Rota": the cathedral's boss, a broken muse of coloured glass. She fans out
// shards, fires a slanted beam, shatters to re-form beside the hero and rains glass from the rose
// window; a weakness hit stuns her into her hurt pose.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/rng.h"
#include "game/bosses/arena_boss.h"
#include "game/cuadros/musa_rota/boss/musa_rota_data.h"

namespace kelvo {

class MusaRotaBoss : public ArenaBoss {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/musa_rota/boss/musa_rota_boss";
    static constexpr const char* IDLE = "musa_rota/idle";
    static constexpr const char* HURT = "musa_rota/hurt";

    MusaRotaBoss();

    // The record as her own kind; set on entering the tree, the defaults when the record is another kind.
    std::shared_ptr<const MusaRotaData> md;

    // The rain's columns between the arena's floor columns `first` and `last`: the hero's column,
    // then up to count − 1 others drawn from every second column, away from the hero and from a safe
    // gap of `safe_gap` columns beside the hero; sorted.
    static std::vector<int> choose_roseton_cols(int first, int last, int count, int safe_gap, int player_col, Rng& rng);
    // Seconds of the spin clock: the uptime, standing at 0 under reduced motion.
    float spin_seconds() const;
    // Her left-hand room edge in level x, for the rain's columns.
    float room_left() const { return room_x(); }

protected:
    std::shared_ptr<const BossData> default_data() const override;
    std::unique_ptr<Pattern> make_pattern(const std::string& id) override;
    std::vector<std::string> pattern_ids() const override;
    std::string idle_pose() const override { return IDLE; }
    std::vector<std::string> pose_keys() const override;
    std::vector<std::string> cleanup_groups() const override;
    void on_stunned() override { set_pose(HURT); }
    void setup() override;
    void tick(float dt) override;
};

}  // namespace kelvo
