/*
 * Reads the eraser's own tuning from an open record into GomaData, giving the reader a range with
 * every value.
 */
#include "game/cuadros/taller/boss/goma_data.h"

#include "game/records/record_reader.h"

namespace kelvo {

void GomaData::read_own(RecordReader& r) {
    r.real("charge_warning", charge_warning, range::WARNING);
    // A distance, not a speed: the charge divides it by charge_warning, so 28 pixels over 0.5
    // seconds is 56 pixels per second.
    r.real("charge_retreat", charge_retreat, range::LENGTH);
    r.real("charge_speed", charge_speed, range::SPEED);
    r.real("bump_stun", bump_stun, range::PAUSE);
    r.real("crouch_time", crouch_time, range::TIME);
    r.real("jump_time", jump_time, range::TIME);
    r.real("jump_height", jump_height, range::LENGTH);
    r.integer("stripe_count", stripe_count, range::COUNT);
    // Counted in 16-pixel columns, so 3 makes a stripe 48 pixels wide.
    r.integer("stripe_width_tiles", stripe_width_tiles, range::COUNT);
    r.real("repaint_after", repaint_after, range::TIME);
    r.real("landing_settle", landing_settle, range::PAUSE);
    r.integer("shavings_count", shavings_count, range::COUNT);
    r.integer("shavings_hole_tiles", shavings_hole_tiles, range::TILES);
    r.real("shavings_warning", shavings_warning, range::WARNING);
    r.real("shavings_gravity", shavings_gravity, range::GRAVITY);
    r.integer("shavings_damage", shavings_damage, range::DAMAGE);
}

}  // namespace kelvo
