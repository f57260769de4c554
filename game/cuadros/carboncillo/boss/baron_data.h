#pragma once
// BaronData: the charcoal boss's tuning, the boss fields and those of its lunge, strokes and teleport.

#include <memory>
#include <string>

#include "game/records/boss_data.h"

namespace kelvo {

struct BaronData : BossData {
    static constexpr const char* RECORD_TYPE = "BaronData";
    static constexpr const char* PACKAGED = "game/cuadros/carboncillo/boss/baron_data.json";

    float stab_warning = 0.5f;
    float stab_retreat = 26.0f;
    float stab_speed = 260.0f;
    // Longest lunge, as a fraction of the arena's width.
    float stab_fraction = 0.5f;
    float lance_length = 40.0f;
    float stab_recover = 0.55f;
    float trazos_draw_time = 0.6f;
    int trazos_count = 3;
    float trazos_fan_degrees = 14.0f;
    float trazos_speed = 210.0f;
    int trazos_damage = 2;
    // Extra level strokes while the hero waits on a raised platform.
    int trazos_sweep_count = 2;
    float teleport_scribble = 0.35f;
    float teleport_warning = 0.5f;
    float teleport_distance_tiles = 5.0f;
    float teleport_settle = 0.3f;

    // Its own fields of an open record, each held to the range its pattern can run on.
    void read_own(RecordReader& r);
};

}  // namespace kelvo
