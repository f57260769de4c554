#pragma once
// BorronData: the tuning of Difuso, the gallery's final boss: the boss fields, the body of each of
// its three forms, the warnings, speeds and damages of its eight patterns, and its rotating weakness.

#include <memory>
#include <string>

#include "game/records/boss_data.h"

namespace kelvo {

struct BorronData : BossData {
    static constexpr const char* RECORD_TYPE = "BorronData";
    // The packaged record, beside the boss's code.
    static constexpr const char* PACKAGED = "game/cuadros/galeria/boss/borron_data.json";

    // The body of each form; form 1's also after a reset.
    Vec2 form1_size{44.0f, 92.0f};
    Vec2 form2_size{58.0f, 66.0f};
    Vec2 form3_size{42.0f, 62.0f};
    // "barrido": a charge along the floor.
    float sweep_warning = 0.55f;
    float sweep_speed = 340.0f;
    // "columnas": ink columns erupting from floor to ceiling, one under the hero, a safe gap kept.
    float columns_warning = 0.6f;
    int columns_count = 5;
    int columns_safe_gap = 3;
    int columns_damage = 2;
    // "charco_teletransporte": the melt and the eruption under the hero.
    float melt_warning = 0.55f;
    // "zarpazo": the leaping lunge.
    float lunge_warning = 0.5f;
    // "ola_tinta": the twin waves.
    float wave_warning = 0.55f;
    float wave_speed = 250.0f;
    int wave_damage = 2;
    // "goteo_muros": four drips from the ceiling.
    float wall_drip_warning = 0.6f;
    int wall_drip_damage = 2;
    // "anillos_pulso": two widening rings.
    float pulse_warning = 0.6f;
    int pulse_damage = 2;
    // "chispa_expuesta": the drift with three aimed tears.
    float spark_warning = 0.6f;
    int spark_damage = 2;
    // The damage factor of the pigment that is weak now, and how many patterns start between two
    // changes of that pigment.
    float weakness_multiplier = 2.0f;
    int weakness_rotate_patterns = 2;

    // Its own fields of an open record, each held to the range its pattern can run on.
    void read_own(RecordReader& r);
};

}  // namespace kelvo
