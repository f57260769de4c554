/*
 * Registers the boss class, its tuning record type and the three backdrop painters, so that the
 * painting's records can refer to them.
 */
#include "engine/app/class_registry.h"
#include "game/cuadros/acuarela/ambient/procedural_acuarela.h"
#include "game/cuadros/acuarela/boss/acuarela.h"
#include "game/cuadros/acuarela/boss/acuarela_data.h"
#include "game/cuadros/painting_registrations.h"
#include "game/records/boss_records.h"

namespace kelvo {

void register_acuarela(ClassRegistry& registry) {
    registry.add<Acuarela>(Acuarela::CLASS_ID);
    BossRecords::add<AcuarelaData>(registry, AcuarelaData::PACKAGED);
    add_procedural_acuarela(registry);
}

}  // namespace kelvo
