/*
 * Hooks this painting's own pieces into the caller's registry: the boss class under its class id,
 * the boss's packaged data record and the procedural set.
 */
#include "engine/app/class_registry.h"
#include "game/cuadros/painting_registrations.h"
#include "game/cuadros/taller/ambient/procedural_taller.h"
#include "game/cuadros/taller/boss/goma.h"
#include "game/cuadros/taller/boss/goma_data.h"
#include "game/records/boss_records.h"

namespace kelvo {

void register_taller(ClassRegistry& registry) {
    registry.add<Goma>(Goma::CLASS_ID);
    BossRecords::add<GomaData>(registry, GomaData::PACKAGED);
    add_procedural_taller(registry);
}

}  // namespace kelvo
