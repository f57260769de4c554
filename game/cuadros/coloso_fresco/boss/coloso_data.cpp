/*
 * Loads the tuning of the disc, stamp, wall and falling chunks from an open record, naming a key,
 * the member to fill and an allowed range for each value.
 */
#include "game/cuadros/coloso_fresco/boss/coloso_data.h"

#include "game/records/record_reader.h"

namespace kelvo {

void ColosoData::read_own(RecordReader& r) {
    r.real("escudo_warning", escudo_warning, range::WARNING);
    // Speeds are stored at their first-phase value. The patterns multiply this one, the crack's
    // and the wall's by phase_speed() when they launch, so 290 becomes 324.8 in the second phase.
    r.real("escudo_speed", escudo_speed, range::SPEED);
    r.integer("escudo_damage", escudo_damage, range::DAMAGE);
    r.real("pisoton_warning", pisoton_warning, range::WARNING);
    r.real("pisoton_wave_speed", pisoton_wave_speed, range::SPEED);
    r.real("pisoton_wave_height", pisoton_wave_height, range::SIZE);
    r.integer("pisoton_damage", pisoton_damage, range::DAMAGE);
    r.real("muro_warning", muro_warning, range::WARNING);
    r.real("muro_speed", muro_speed, range::SPEED);
    r.vec2("muro_size", muro_size, range::SIZE);
    r.integer("muro_damage", muro_damage, range::DAMAGE);
    r.real("desprendimiento_warning", desprendimiento_warning, range::WARNING);
    r.real("desprendimiento_gravity", desprendimiento_gravity, range::GRAVITY);
    r.integer("desprendimiento_damage", desprendimiento_damage, range::DAMAGE);
    r.integer("desprendimiento_blocks", desprendimiento_blocks, range::COUNT);
    r.integer("desprendimiento_block_tiles", desprendimiento_block_tiles, range::COUNT);
    r.integer("desprendimiento_hole_tiles", desprendimiento_hole_tiles, range::TILES);
}

}  // namespace kelvo
