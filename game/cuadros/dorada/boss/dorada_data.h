#pragma once
// DoradaData: La Dorada's tuning, the boss fields and those of her four attacks: the halo, the
// shield, the rays and the double altarpiece.

#include <memory>
#include <string>

#include "game/records/boss_data.h"

namespace kelvo {

struct DoradaData : BossData {
    static constexpr const char* RECORD_TYPE = "DoradaData";
    static constexpr const char* PACKAGED = "game/cuadros/dorada/boss/dorada_data.json";

    // "aureola": the boomerang halo.
    float aureola_warning = 0.6f;
    float aureola_speed = 315.0f;
    int aureola_damage = 3;
    // "escudo_dorado": the raised shield she walks behind.
    float escudo_warning = 0.5f;
    float escudo_hold = 1.35f;
    float escudo_advance_speed = 82.0f;
    float escudo_reflect_speed = 310.0f;
    int escudo_damage = 2;
    // "rayos": one volley of light columns; the safe lane is counted in columns.
    float rayos_warning = 0.6f;
    float rayos_active = 0.55f;
    int rayos_count = 4;
    int rayos_safe_gap = 4;
    int rayos_damage = 3;
    // "retablo_doble": waves of paired columns under the turning panels.
    float retablo_warning = 0.6f;
    float retablo_active = 0.5f;
    int retablo_waves = 2;
    int retablo_pairs = 3;
    int retablo_safe_gap = 4;
    int retablo_damage = 3;

    // Its own fields of an open record, each held to the range its pattern can run on.
    void read_own(RecordReader& r);
};

}  // namespace kelvo
