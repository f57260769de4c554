/*
 * Enters the charcoal painting's boss class, its packaged tuning record and its procedural layer
 * painters in the class registry that the caller passes in.
 */
#include "engine/app/class_registry.h"
#include "game/cuadros/carboncillo/ambient/procedural_carboncillo.h"
#include "game/cuadros/carboncillo/boss/baron.h"
#include "game/cuadros/carboncillo/boss/baron_data.h"
#include "game/cuadros/painting_registrations.h"
#include "game/records/boss_records.h"

namespace kelvo {

void register_carboncillo(ClassRegistry& registry) {
    registry.add<Baron>(Baron::CLASS_ID);
    BossRecords::add<BaronData>(registry, BaronData::PACKAGED);
    add_procedural_carboncillo(registry);
}

}  // namespace kelvo
