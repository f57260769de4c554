/*
 * Loads the wave, rain and dive numbers from a record, each key spelled like the field it fills
 * and passed with a range.
 */
#include "game/cuadros/acuarela/boss/acuarela_data.h"

#include "game/records/record_reader.h"

namespace kelvo {

void AcuarelaData::read_own(RecordReader& r) {
    r.real("ola_warning", ola_warning, range::WARNING);
    r.real("ola_speed", ola_speed, range::SPEED);
    r.real("ola_height", ola_height, range::SIZE);
    r.integer("ola_damage", ola_damage, range::DAMAGE);
    r.real("lluvia_warning", lluvia_warning, range::WARNING);
    r.integer("lluvia_blocks", lluvia_blocks, range::COUNT);
    // Measured in whole columns: choose_rain_blocks lays blocks this wide side by side, and
    // returns none for a width below 1.
    r.integer("lluvia_block_tiles", lluvia_block_tiles, range::COUNT);
    r.integer("lluvia_hole_tiles", lluvia_hole_tiles, range::TILES);
    r.real("lluvia_gravity", lluvia_gravity, range::GRAVITY);
    r.integer("lluvia_damage", lluvia_damage, range::DAMAGE);
    r.real("dive_sink", dive_sink, range::TIME);
    r.real("dive_warning", dive_warning, range::WARNING);
    r.real("dive_emerge", dive_emerge, range::TIME);
    r.real("dive_puddle_radius", dive_puddle_radius, range::SIZE);
}

}  // namespace kelvo
