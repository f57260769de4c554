#pragma once
// Capitan, "Capitán Grisalla": the ghost ship's boss, a spectral captain on the deck of his arena.
// He slashes with his cutlass, casts a fog that slows the hero, throws an anchor along the deck and
// calls down lightning; from his second phase on the slash and the anchor bring two strikes each.
// His sprite trembles while he winds up.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/rng.h"
#include "game/bosses/arena_boss.h"
#include "game/cuadros/grisalla/boss/capitan_data.h"

namespace kelvo {

class RayoGrisalla;

class Capitan : public ArenaBoss {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/grisalla/boss/capitan";
    static constexpr Vec2 MADE_SIZE{52.0f, 92.0f};
    static constexpr const char* IDLE = "grisalla/idle";
    static constexpr const char* HURT = "grisalla/hurt";
    // Tremor: TREMOR_PX x shake_amount x sin(TREMOR_RATE x milliseconds since start-up).
    static constexpr float TREMOR_PX = 1.8f;
    static constexpr double TREMOR_RATE = 0.085;
    // Strikes hang this far under the arena's ceiling.
    static constexpr float RAY_DROP = 16.0f;
    // Strikes the slash and the anchor call down from the second phase on.
    static constexpr int PHASE2_RAYS = 2;

    // A source of unsigned 32-bit draws: a generator, or a script in tests.
    using Draw = std::function<uint32_t()>;

    Capitan();

    // The record as this kind's, set on entering the tree.
    std::shared_ptr<const CapitanData> cd;
    // The sprite's tremor, 1.0 while a pattern warns.
    float shake_amount = 0.0f;

    // Lightning strikes over `count` blocks of the arena floor, the hero's block among them.
    std::vector<RayoGrisalla*> spawn_phase2_rays(int count = PHASE2_RAYS);
    // Sorted start columns of up to `count` blocks of `block_w` columns over first..last, aligned to
    // `first`, none touching a hole of `hole` columns, the block nearest `prefer_col` (>= first)
    // always among them.
    static std::vector<int> choose_ray_blocks(int first, int last, int count, int block_w, int hole, const Draw& draw,
                                              int prefer_col = -1);
    static std::vector<int> choose_ray_blocks(int first, int last, int count, int block_w, int hole, Rng& rng,
                                              int prefer_col = -1);

protected:
    std::shared_ptr<const BossData> default_data() const override;
    std::unique_ptr<Pattern> make_pattern(const std::string& id) override;
    std::vector<std::string> pattern_ids() const override;
    std::string idle_pose() const override { return IDLE; }
    std::vector<std::string> pose_keys() const override;
    std::vector<std::string> cleanup_groups() const override;
    void on_stunned() override;
    void after_reset() override;
    void setup() override;
    void tick(float dt) override;
};

}  // namespace kelvo
