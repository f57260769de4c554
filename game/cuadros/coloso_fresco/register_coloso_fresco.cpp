#include "game/cuadros/painting_registrations.h"

#include "engine/app/class_registry.h"
#include "game/cuadros/coloso_fresco/barniz_temple_cal.h"

namespace kelvo {

void register_coloso_fresco(ClassRegistry& registry) { registry.add<BarnizTempleCal>(BarnizTempleCal::CLASS_ID); }

}  // namespace kelvo
