#pragma once
// MadamePuntillistaBoss: the lady of dots, the pointillist garden's boss. She stands at rest on
// her arena's floor and throws homing dots, opens a parasol ring of dots, dissolves and bursts back
// beside the hero, and from half health on rains columns of dots from the sky.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/rng.h"
#include "game/bosses/arena_boss.h"
#include "game/cuadros/puntillista/boss/madame_puntillista_data.h"

namespace kelvo {

class MadamePuntillistaBoss : public ArenaBoss {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/puntillista/boss/madame_puntillista";
    static constexpr const char* IDLE = "puntillista/idle";
    static constexpr const char* CAST = "puntillista/cast";
    static constexpr const char* PARASOL = "puntillista/parasol";
    static constexpr const char* DISSOLVE = "puntillista/dissolve";
    static constexpr const char* HURT = "puntillista/hurt";

    MadamePuntillistaBoss();

    // Her record as her attacks read it; set on entering the tree, never null after.
    std::shared_ptr<const MadamePuntillistaData> pd;

    // The columns where sky columns fall, ascending: always the hero's, a gap left free beside it.
    static std::vector<int> choose_sky_cols(int first, int last, int count, int safe_gap, int player_col, Rng& rng);
    // The same with the shuffle's draws from `draw`.
    static std::vector<int> choose_sky_cols(int first, int last, int count, int safe_gap, int player_col,
                                            const std::function<uint32_t()>& draw);

    // --- what her attacks use ---
    LevelHero* target() const { return hero(); }
    float room_left() const { return room_x(); }
    bool calm() const { return reduce_motion(); }
    // Seconds for spinning marks: 0 under reduced motion.
    float now() const;
    void play(const std::string& sfx) const { services->sfx(sfx); }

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
