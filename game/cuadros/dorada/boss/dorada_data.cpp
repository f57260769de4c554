/*
 * Fills La Dorada's own attack fields from an open record, each call pairing a key with the member
 * of the same name and the range for its kind of value. Renaming a key here means renaming it in
 * the record too.
 */
#include "game/cuadros/dorada/boss/dorada_data.h"

#include "game/records/record_reader.h"

namespace kelvo {

void DoradaData::read_own(RecordReader& r) {
    r.real("aureola_warning", aureola_warning, range::WARNING);
    r.real("aureola_speed", aureola_speed, range::SPEED);
    r.integer("aureola_damage", aureola_damage, range::DAMAGE);
    r.real("escudo_warning", escudo_warning, range::WARNING);
    r.real("escudo_hold", escudo_hold, range::TIME);
    r.real("escudo_advance_speed", escudo_advance_speed, range::SPEED);
    r.real("escudo_reflect_speed", escudo_reflect_speed, range::SPEED);
    r.integer("escudo_damage", escudo_damage, range::DAMAGE);
    r.real("rayos_warning", rayos_warning, range::WARNING);
    r.real("rayos_active", rayos_active, range::TIME);
    r.integer("rayos_count", rayos_count, range::COUNT);
    // This gap is a width in columns, 4 spanning four neighbouring ones, so it takes the tile
    // range and not the count range.
    r.integer("rayos_safe_gap", rayos_safe_gap, range::TILES);
    r.integer("rayos_damage", rayos_damage, range::DAMAGE);
    r.real("retablo_warning", retablo_warning, range::WARNING);
    r.real("retablo_active", retablo_active, range::TIME);
    r.integer("retablo_waves", retablo_waves, range::COUNT);
    r.integer("retablo_pairs", retablo_pairs, range::COUNT);
    r.integer("retablo_safe_gap", retablo_safe_gap, range::TILES);
    r.integer("retablo_damage", retablo_damage, range::DAMAGE);
}

}  // namespace kelvo
