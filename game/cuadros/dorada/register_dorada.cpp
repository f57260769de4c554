#include "game/cuadros/painting_registrations.h"

#include "engine/app/class_registry.h"
#include "game/cuadros/dorada/barniz_pan_de_oro.h"

namespace kelvo {

void register_dorada(ClassRegistry& registry) { registry.add<BarnizPanDeOro>(BarnizPanDeOro::CLASS_ID); }

}  // namespace kelvo
