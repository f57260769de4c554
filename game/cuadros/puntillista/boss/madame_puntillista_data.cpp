/*
 * Fills the boss's own tuning fields from an open record, pairing a key with a member and the
 * range constant that bounds it. The inherited boss fields are not read here.
 */
#include "game/cuadros/puntillista/boss/madame_puntillista_data.h"

#include "game/records/record_reader.h"

namespace kelvo {

// Keys and member names match one for one, so a field added to the struct needs its own read here,
// with a range its attack can run on.
void MadamePuntillistaData::read_own(RecordReader& r) {
    r.integer("homing_count", homing_count, range::COUNT);
    r.real("homing_warning", homing_warning, range::WARNING);
    r.real("homing_stagger", homing_stagger, range::PAUSE);
    r.real("homing_speed", homing_speed, range::SPEED);
    // Radians per second: the default 1.05, held for the default 1.05 seconds of homing, lets a
    // dot turn about 1.1 radians, or 63 degrees.
    r.real("homing_turn_rate", homing_turn_rate, range::FACTOR);
    r.real("homing_duration", homing_duration, range::TIME);
    r.integer("homing_damage", homing_damage, range::DAMAGE);
    r.real("homing_settle", homing_settle, range::PAUSE);
    r.real("parasol_warning", parasol_warning, range::WARNING);
    r.integer("parasol_count_p1", parasol_count_p1, range::COUNT);
    r.integer("parasol_count_p2", parasol_count_p2, range::COUNT);
    r.real("parasol_speed", parasol_speed, range::SPEED);
    r.integer("parasol_damage", parasol_damage, range::DAMAGE);
    r.real("parasol_settle", parasol_settle, range::PAUSE);
    r.real("dissolve_fade", dissolve_fade, range::TIME);
    r.real("dissolve_warning", dissolve_warning, range::WARNING);
    r.real("dissolve_burst_time", dissolve_burst_time, range::TIME);
    r.real("dissolve_burst_radius", dissolve_burst_radius, range::SIZE);
    r.real("dissolve_settle", dissolve_settle, range::PAUSE);
    r.integer("dissolve_damage", dissolve_damage, range::DAMAGE);
    r.integer("sky_count", sky_count, range::COUNT);
    r.real("sky_warning", sky_warning, range::WARNING);
    r.real("sky_fall_speed", sky_fall_speed, range::SPEED);
    r.integer("sky_damage", sky_damage, range::DAMAGE);
    r.integer("sky_safe_gap_tiles", sky_safe_gap_tiles, range::TILES);
}

}  // namespace kelvo
