#pragma once
// AcuarelaData: the watercolour boss's tuning, the boss fields and those of its wave, rain and dive.

#include <memory>
#include <string>

#include "game/records/boss_data.h"

namespace kelvo {

struct AcuarelaData : BossData {
    static constexpr const char* RECORD_TYPE = "AcuarelaData";
    static constexpr const char* PACKAGED = "game/cuadros/acuarela/boss/acuarela_data.json";

    float ola_warning = 0.6f;
    float ola_speed = 150.0f;
    float ola_height = 20.0f;
    int ola_damage = 2;
    float lluvia_warning = 0.6f;
    int lluvia_blocks = 6;
    int lluvia_block_tiles = 2;
    int lluvia_hole_tiles = 3;
    float lluvia_gravity = 1800.0f;
    int lluvia_damage = 2;
    float dive_sink = 0.3f;
    float dive_warning = 0.7f;
    float dive_emerge = 0.45f;
    float dive_puddle_radius = 30.0f;

    // Its own fields of an open record, each held to the range its pattern can run on.
    void read_own(RecordReader& r);
};

}  // namespace kelvo
