#pragma once
// ColosoData: the plaster colossus's tuning, the boss fields and those of its disc, stamp, pushing
// wall and falling fresco chunks.

#include <memory>
#include <string>

#include "game/records/boss_data.h"

namespace kelvo {

struct ColosoData : BossData {
    static constexpr const char* RECORD_TYPE = "ColosoData";
    // The packaged record, beside the colossus's code.
    static constexpr const char* PACKAGED = "game/cuadros/coloso_fresco/boss/coloso_data.json";

    // The thrown disc.
    float escudo_warning = 0.6f;
    float escudo_speed = 290.0f;
    int escudo_damage = 2;
    // The stamp and its floor cracks.
    float pisoton_warning = 0.5f;
    float pisoton_wave_speed = 175.0f;
    float pisoton_wave_height = 24.0f;
    int pisoton_damage = 2;
    // The pushing wall.
    float muro_warning = 0.5f;
    float muro_speed = 165.0f;
    Vec2 muro_size{26.0f, 58.0f};
    int muro_damage = 2;
    // The chunks of fresco that fall from the ceiling.
    float desprendimiento_warning = 0.6f;
    float desprendimiento_gravity = 1700.0f;
    int desprendimiento_damage = 2;
    int desprendimiento_blocks = 6;
    int desprendimiento_block_tiles = 2;
    int desprendimiento_hole_tiles = 3;

    // Its own fields of an open record, each held to the range its pattern can run on.
    void read_own(RecordReader& r);
};

}  // namespace kelvo
