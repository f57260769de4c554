#pragma once
// Coloso, "Coloso Fresco": the ruined fresco's boss, a plaster colossus that throws a returning
// disc, stamps cracks along the floor, pushes a wall across the arena and brings chunks of fresco
// down from the ceiling. Touching its body never hurts; only what it throws and brings down does.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/rng.h"
#include "game/bosses/arena_boss.h"
#include "game/cuadros/coloso_fresco/boss/coloso_data.h"

namespace kelvo {

class TrozoFresco;

class Coloso : public ArenaBoss {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/coloso_fresco/boss/coloso";
    static constexpr const char* IDLE = "coloso_fresco/idle";
    static constexpr const char* THROW = "coloso_fresco/throw";
    static constexpr const char* SLAM = "coloso_fresco/slam";
    static constexpr const char* WALL = "coloso_fresco/wall";
    static constexpr const char* HURT = "coloso_fresco/hurt";
    static constexpr float SPRITE_SCALE = 0.85f;
    // The second phase speeds up the disc, the cracks and the wall by this.
    static constexpr float PHASE2_SPEED = 1.12f;
    static constexpr int PHASE2_CHUNKS = 2;
    // Chunks hang this far below the ceiling line.
    static constexpr float CHUNK_DROP = 16.0f;

    Coloso();

    // The record as the colossus's own kind; set on entering the tree.
    std::shared_ptr<const ColosoData> cd;
    // How strongly the sprite trembles; the patterns raise it while they warn.
    float shake_amount = 0.0f;

    // Drops `count` chunks over the arena, one of them over the hero; the chunks made, by column.
    std::vector<TrozoFresco*> spawn_phase2_chunks(int count = PHASE2_CHUNKS);
    // First columns of up to `count` blocks of `block_w` columns over first..last, none covering a
    // hole of `hole` columns; with `prefer_col` at or after `first`, the block nearest it is taken
    // first and never lies in the hole. Sorted.
    static std::vector<int> choose_chunk_blocks(int first, int last, int count, int block_w, int hole, Rng& rng,
                                                int prefer_col = -1);
    // The speed factor of the current phase.
    float phase_speed() const { return phase_index >= 1 ? PHASE2_SPEED : 1.0f; }
    // Touching the colossus never hurts, whatever the record says.
    bool contact_active() const override { return false; }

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
