#pragma once
// FauvoData: the jungle beast's tuning, the boss fields and those of its charge, pounce, roar and
// chain, with the rage that speeds them up from its second phase on.

#include <memory>
#include <string>

#include "game/records/boss_data.h"

namespace kelvo {

struct FauvoData : BossData {
    static constexpr const char* RECORD_TYPE = "FauvoData";
    // The packaged record, beside the boss's code.
    static constexpr const char* PACKAGED = "game/cuadros/fauvo/boss/fauvo_data.json";

    // The charge "embestida_fuego", and the fire it leaves behind.
    float dash_warning = 0.5f;
    float dash_speed = 300.0f;
    float dash_recover = 0.6f;
    float trail_interval = 0.12f;
    float trail_ember = 0.3f;
    float trail_burn = 0.7f;
    // The pounce "salto_feroz"; the landing widens the contact band by impact_half on each side.
    float pounce_warning = 0.5f;
    float pounce_air_time = 0.55f;
    float pounce_height = 96.0f;
    float pounce_impact_half = 30.0f;
    float pounce_recover = 0.7f;
    // The roar "rugido_color": pairs of rings rolling out to both sides.
    float roar_warning = 0.6f;
    int roar_rings = 3;
    float roar_ring_gap = 0.6f;
    float roar_ring_speed = 135.0f;
    int roar_ring_damage = 2;
    float roar_recover = 0.5f;
    // The speed-up of every pattern from the second phase on, and always in the chain.
    float rage_speed = 1.25f;
    // The chain "cadena_salvaje": a charge, a short gap, a pounce.
    float chain_warning = 0.42f;
    float chain_gap = 0.15f;

    // Its own fields of an open record, each held to the range its pattern can run on.
    void read_own(RecordReader& r);
};

}  // namespace kelvo
