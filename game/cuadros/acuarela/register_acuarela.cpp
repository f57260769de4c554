#include "engine/app/class_registry.h"
#include "game/cuadros/acuarela/ambient/procedural_acuarela.h"
#include "game/cuadros/acuarela/boss/acuarela.h"
#include "game/cuadros/painting_registrations.h"

namespace kelvo {

void register_acuarela(ClassRegistry& registry) {
    registry.add<Acuarela>(Acuarela::CLASS_ID);
    add_procedural_acuarela(registry);
}

}  // namespace kelvo
