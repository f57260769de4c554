#pragma once
// MusaRotaData: the broken muse's tuning, the boss fields and those of her shard fan, her slanted
// beam, her shatter and her rose-window rain.

#include <memory>
#include <string>

#include "game/records/boss_data.h"

namespace kelvo {

class RecordReader;

struct MusaRotaData : BossData {
    static constexpr const char* RECORD_TYPE = "MusaRotaData";
    static constexpr const char* PACKAGED = "game/cuadros/musa_rota/boss/musa_rota_data.json";

    int shards_count = 5;
    float shards_warning = 0.5f;
    // Degrees between neighbouring shards of the fan.
    float shards_fan_degrees = 15.0f;
    float shards_speed = 270.0f;
    int shards_damage = 2;
    float beam_warning = 0.6f;
    float beam_duration = 0.55f;
    float beam_half_width = 18.0f;
    int beam_damage = 2;
    float shatter_dissolve = 0.3f;
    float shatter_warning = 0.5f;
    float shatter_burst_time = 0.22f;
    float shatter_burst_radius = 40.0f;
    float shatter_settle = 0.35f;
    int shatter_damage = 2;
    int rain_count = 6;
    float rain_warning = 0.6f;
    float rain_gravity = 640.0f;
    int rain_damage = 2;
    // Columns of 16 px left free of rain beside the hero.
    int rain_safe_gap_tiles = 4;

    // Its own fields of an open record, each held to the range its pattern can run on.
    void read_own(RecordReader& r);
};

}  // namespace kelvo
