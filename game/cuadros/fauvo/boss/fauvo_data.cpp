#include "game/cuadros/fauvo/boss/fauvo_data.h"

#include "game/records/record_reader.h"

namespace kelvo {

void FauvoData::read_own(RecordReader& r) {
    r.real("dash_warning", dash_warning, range::WARNING);
    r.real("dash_speed", dash_speed, range::SPEED);
    r.real("dash_recover", dash_recover, range::PAUSE);
    r.real("trail_interval", trail_interval, range::TIME);
    r.real("trail_ember", trail_ember, range::TIME);
    r.real("trail_burn", trail_burn, range::TIME);
    r.real("pounce_warning", pounce_warning, range::WARNING);
    r.real("pounce_air_time", pounce_air_time, range::TIME);
    r.real("pounce_height", pounce_height, range::LENGTH);
    r.real("pounce_impact_half", pounce_impact_half, range::SIZE);
    r.real("pounce_recover", pounce_recover, range::PAUSE);
    r.real("roar_warning", roar_warning, range::WARNING);
    r.integer("roar_rings", roar_rings, range::COUNT);
    r.real("roar_ring_gap", roar_ring_gap, range::TIME);
    r.real("roar_ring_speed", roar_ring_speed, range::SPEED);
    r.integer("roar_ring_damage", roar_ring_damage, range::DAMAGE);
    r.real("roar_recover", roar_recover, range::PAUSE);
    r.real("rage_speed", rage_speed, range::FACTOR);
    r.real("chain_warning", chain_warning, range::WARNING);
    r.real("chain_gap", chain_gap, range::PAUSE);
}

}  // namespace kelvo
