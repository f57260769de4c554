#pragma once
// Acuarela, "Acuarela Ahogada": the watercolour painting's boss, a figure of water that sends a wave
// along the floor, rains water blocks from the ceiling with one dry gap, and dives into the floor
// to surge up under the hero.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/rng.h"
#include "game/bosses/arena_boss.h"
#include "game/cuadros/acuarela/boss/acuarela_data.h"

namespace kelvo {

class Acuarela : public ArenaBoss {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/acuarela/boss/acuarela";

    Acuarela();

    std::shared_ptr<const AcuarelaData> ad;

    // Ascending start columns of up to `count` blocks `block` columns wide over first..last, laid
    // from `first` on, none touching a gap of `hole` columns.
    static std::vector<int> choose_rain_blocks(int first, int last, int count, int block, int hole, Rng& rng);

protected:
    std::shared_ptr<const BossData> default_data() const override;
    std::unique_ptr<Pattern> make_pattern(const std::string& id) override;
    std::vector<std::string> pattern_ids() const override;
    std::string idle_pose() const override { return "acuarela/idle"; }
    std::vector<std::string> pose_keys() const override;
    std::vector<std::string> cleanup_groups() const override;
    void on_stunned() override { set_pose("acuarela/hurt"); }
    void setup() override;
    void tick(float dt) override;
};

}  // namespace kelvo
