#include "game/cuadros/painting_registrations.h"

#include "engine/app/class_registry.h"
#include "game/cuadros/puntillista/barniz_pulso_luz.h"

namespace kelvo {

void register_puntillista(ClassRegistry& registry) { registry.add<BarnizPulsoLuz>(BarnizPulsoLuz::CLASS_ID); }

}  // namespace kelvo
