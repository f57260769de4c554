/*
 * Fills the muse's own tuning from an open record, handing the reader each field together with its
 * key and the range it is held to.
 */
#include "game/cuadros/musa_rota/boss/musa_rota_data.h"

#include "game/records/record_reader.h"

namespace kelvo {

// Each key is spelled like the field it fills, so renaming one here means renaming it in the JSON
// record too. Counts, damages and the gap in tiles are read as integers, the rest as reals.
void MusaRotaData::read_own(RecordReader& r) {
    r.integer("shards_count", shards_count, range::COUNT);
    r.real("shards_warning", shards_warning, range::WARNING);
    r.real("shards_fan_degrees", shards_fan_degrees, range::DEGREES);
    r.real("shards_speed", shards_speed, range::SPEED);
    r.integer("shards_damage", shards_damage, range::DAMAGE);
    r.real("beam_warning", beam_warning, range::WARNING);
    r.real("beam_duration", beam_duration, range::TIME);
    r.real("beam_half_width", beam_half_width, range::SIZE);
    r.integer("beam_damage", beam_damage, range::DAMAGE);
    r.real("shatter_dissolve", shatter_dissolve, range::TIME);
    r.real("shatter_warning", shatter_warning, range::WARNING);
    r.real("shatter_burst_time", shatter_burst_time, range::TIME);
    r.real("shatter_burst_radius", shatter_burst_radius, range::SIZE);
    r.real("shatter_settle", shatter_settle, range::PAUSE);
    r.integer("shatter_damage", shatter_damage, range::DAMAGE);
    r.integer("rain_count", rain_count, range::COUNT);
    r.real("rain_warning", rain_warning, range::WARNING);
    r.real("rain_gravity", rain_gravity, range::GRAVITY);
    r.integer("rain_damage", rain_damage, range::DAMAGE);
    r.integer("rain_safe_gap_tiles", rain_safe_gap_tiles, range::TILES);
}

}  // namespace kelvo
