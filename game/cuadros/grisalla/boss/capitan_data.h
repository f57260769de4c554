#pragma once
// CapitanData: the ghost ship captain's tuning, the boss fields and those of his slash, fog, anchor
// and lightning.

#include <memory>
#include <string>

#include "game/records/boss_data.h"

namespace kelvo {

struct CapitanData : BossData {
    static constexpr const char* RECORD_TYPE = "CapitanData";
    static constexpr const char* PACKAGED = "game/cuadros/grisalla/boss/capitan_data.json";

    float tajo_warning = 0.5f;
    // Reach beyond the captain's half width.
    float tajo_range = 78.0f;
    int tajo_damage = 2;
    float niebla_warning = 0.6f;
    float niebla_radius = 60.0f;
    float niebla_duration = 4.0f;
    // Factor on the hero's running speed inside the fog.
    float niebla_slow = 0.55f;
    float ancla_warning = 0.6f;
    float ancla_speed = 260.0f;
    int ancla_damage = 3;
    float relampago_warning = 0.6f;
    int relampago_damage = 2;
    int relampago_blocks = 6;
    // Columns of 16 px under one strike, and the columns the volley always leaves free.
    int relampago_block_tiles = 2;
    int relampago_hole_tiles = 3;

    // Its own fields of an open record, each held to the range its pattern can run on.
    void read_own(RecordReader& r);
};

}  // namespace kelvo
