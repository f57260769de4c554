/*
 * Reads the boss's own tuning from a record, pairing each key with the field of the same name and
 * the range it is held to. A new tuning field needs its line here as well as its default in the
 * struct.
 */
#include "game/cuadros/galeria/boss/borron_data.h"

#include "game/records/record_reader.h"

namespace kelvo {

void BorronData::read_own(RecordReader& r) {
    r.vec2("form1_size", form1_size, range::SIZE);
    r.vec2("form2_size", form2_size, range::SIZE);
    r.vec2("form3_size", form3_size, range::SIZE);
    r.real("sweep_warning", sweep_warning, range::WARNING);
    r.real("sweep_speed", sweep_speed, range::SPEED);
    r.real("columns_warning", columns_warning, range::WARNING);
    // Counts the hero's column too: 5 means that one and up to four others.
    r.integer("columns_count", columns_count, range::COUNT);
    r.integer("columns_safe_gap", columns_safe_gap, range::TILES);
    r.integer("columns_damage", columns_damage, range::DAMAGE);
    r.real("melt_warning", melt_warning, range::WARNING);
    r.real("lunge_warning", lunge_warning, range::WARNING);
    r.real("wave_warning", wave_warning, range::WARNING);
    r.real("wave_speed", wave_speed, range::SPEED);
    r.integer("wave_damage", wave_damage, range::DAMAGE);
    r.real("wall_drip_warning", wall_drip_warning, range::WARNING);
    r.integer("wall_drip_damage", wall_drip_damage, range::DAMAGE);
    r.real("pulse_warning", pulse_warning, range::WARNING);
    r.integer("pulse_damage", pulse_damage, range::DAMAGE);
    r.real("spark_warning", spark_warning, range::WARNING);
    r.integer("spark_damage", spark_damage, range::DAMAGE);
    r.real("weakness_multiplier", weakness_multiplier, range::FACTOR);
    // The boss compares its count with >=, so 1 changes the weakness at every pattern started.
    r.integer("weakness_rotate_patterns", weakness_rotate_patterns, range::COUNT);
}

}  // namespace kelvo
