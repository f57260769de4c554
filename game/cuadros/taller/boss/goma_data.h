#pragma once
// GomaData: the eraser's tuning, the boss fields and those of its charge, erase and shavings.

#include <memory>
#include <string>

#include "game/records/boss_data.h"

namespace kelvo {

struct GomaData : BossData {
    static constexpr const char* RECORD_TYPE = "GomaData";
    // The packaged record, beside the eraser's code.
    static constexpr const char* PACKAGED = "game/cuadros/taller/boss/goma_data.json";

    // The charge: retreat, run, daze at the wall.
    float charge_warning = 0.5f;
    float charge_retreat = 28.0f;
    float charge_speed = 230.0f;
    float bump_stun = 0.9f;
    // The erase: crouch, jump, stripes erased on landing.
    float crouch_time = 0.2f;
    float jump_time = 0.6f;
    float jump_height = 70.0f;
    int stripe_count = 2;
    int stripe_width_tiles = 3;
    float repaint_after = 3.0f;
    float landing_settle = 0.35f;
    // The shavings from the ceiling, with a hole kept free.
    int shavings_count = 5;
    int shavings_hole_tiles = 3;
    float shavings_warning = 0.6f;
    float shavings_gravity = 1800.0f;
    int shavings_damage = 2;

    // Its own fields of an open record, each held to the range its pattern can run on.
    void read_own(RecordReader& r);
};

}  // namespace kelvo
