#pragma once
// MadamePuntillistaData: the lady of dots' tuning: the boss fields and those of her four attacks.

#include <memory>
#include <string>

#include "game/records/boss_data.h"

namespace kelvo {

struct MadamePuntillistaData : BossData {
    static constexpr const char* RECORD_TYPE = "MadamePuntillistaData";
    // The packaged record, beside her code.
    static constexpr const char* PACKAGED = "game/cuadros/puntillista/boss/madame_puntillista_data.json";

    // Homing dots: a staggered fan that steers toward the hero for a while.
    int homing_count = 3;
    float homing_warning = 0.5f;
    float homing_stagger = 0.22f;
    float homing_speed = 128.0f;
    float homing_turn_rate = 1.05f;
    float homing_duration = 1.05f;
    int homing_damage = 2;
    float homing_settle = 0.6f;
    // The parasol: a ring of dots thrown every way.
    float parasol_warning = 0.6f;
    int parasol_count_p1 = 8;
    int parasol_count_p2 = 10;
    float parasol_speed = 126.0f;
    int parasol_damage = 2;
    float parasol_settle = 0.6f;
    // The dissolve: fade, hide, burst back beside the hero.
    float dissolve_fade = 0.3f;
    float dissolve_warning = 0.5f;
    float dissolve_burst_time = 0.24f;
    float dissolve_burst_radius = 42.0f;
    float dissolve_settle = 0.38f;
    int dissolve_damage = 2;
    // The sky columns, with a gap left free near the hero.
    int sky_count = 6;
    float sky_warning = 0.6f;
    float sky_fall_speed = 290.0f;
    int sky_damage = 2;
    int sky_safe_gap_tiles = 4;

    // Its own fields of an open record, each held to the range its pattern can run on.
    void read_own(RecordReader& r);
};

}  // namespace kelvo
