/*
 * Binds the captain's record keys to the fields of the same name, each with the range handed to
 * the reader.
 */
#include "game/cuadros/grisalla/boss/capitan_data.h"

#include "game/records/record_reader.h"

namespace kelvo {

void CapitanData::read_own(RecordReader& r) {
    r.real("tajo_warning", tajo_warning, range::WARNING);
    r.real("tajo_range", tajo_range, range::LENGTH);
    r.integer("tajo_damage", tajo_damage, range::DAMAGE);
    r.real("niebla_warning", niebla_warning, range::WARNING);
    r.real("niebla_radius", niebla_radius, range::SIZE);
    r.real("niebla_duration", niebla_duration, range::TIME);
    r.real("niebla_slow", niebla_slow, range::FRACTION);
    r.real("ancla_warning", ancla_warning, range::WARNING);
    r.real("ancla_speed", ancla_speed, range::SPEED);
    r.integer("ancla_damage", ancla_damage, range::DAMAGE);
    r.real("relampago_warning", relampago_warning, range::WARNING);
    r.integer("relampago_damage", relampago_damage, range::DAMAGE);
    r.integer("relampago_blocks", relampago_blocks, range::COUNT);
    // choose_ray_blocks() steps by this width, so it must be at least 1; the captain raises
    // smaller values before using it.
    r.integer("relampago_block_tiles", relampago_block_tiles, range::COUNT);
    // A hole of 0 leaves no column free on purpose.
    r.integer("relampago_hole_tiles", relampago_hole_tiles, range::TILES);
}

}  // namespace kelvo
