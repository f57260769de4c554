/*
 * Reads the boss's own tuning from an open record, pairing each key with the field of the same
 * name and a named range. Fields of the BossData base are not read here. The patterns still put
 * their own minimums on values they divide by or count with.
 */
#include "game/cuadros/carboncillo/boss/baron_data.h"

#include "game/records/record_reader.h"

namespace kelvo {

void BaronData::read_own(RecordReader& r) {
    r.real("stab_warning", stab_warning, range::WARNING);
    r.real("stab_retreat", stab_retreat, range::LENGTH);
    r.real("stab_speed", stab_speed, range::SPEED);
    r.real("stab_fraction", stab_fraction, range::FRACTION);
    r.real("lance_length", lance_length, range::LENGTH);
    r.real("stab_recover", stab_recover, range::PAUSE);
    r.real("trazos_draw_time", trazos_draw_time, range::WARNING);
    r.integer("trazos_count", trazos_count, range::COUNT);
    r.real("trazos_fan_degrees", trazos_fan_degrees, range::DEGREES);
    r.real("trazos_speed", trazos_speed, range::SPEED);
    r.integer("trazos_damage", trazos_damage, range::DAMAGE);
    // Zero is a usable value for the strokes pattern: it then adds no level strokes.
    r.integer("trazos_sweep_count", trazos_sweep_count, range::SOME);
    r.real("teleport_scribble", teleport_scribble, range::TIME);
    r.real("teleport_warning", teleport_warning, range::WARNING);
    r.real("teleport_distance_tiles", teleport_distance_tiles, range::TILES);
    r.real("teleport_settle", teleport_settle, range::PAUSE);
}

}  // namespace kelvo
