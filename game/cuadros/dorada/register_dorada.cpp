#include "game/cuadros/painting_registrations.h"

#include "engine/app/class_registry.h"
#include "game/cuadros/dorada/ambient/candle_flicker_effect.h"
#include "game/cuadros/dorada/ambient/gold_glints_effect.h"
#include "game/cuadros/dorada/ambient/incense_smoke_effect.h"
#include "game/cuadros/dorada/barniz_pan_de_oro.h"

namespace kelvo {

void register_dorada(ClassRegistry& registry) {
    registry.add<BarnizPanDeOro>(BarnizPanDeOro::CLASS_ID);
    registry.add<CandleFlickerEffect>(CandleFlickerEffect::CLASS_ID);
    registry.add<GoldGlintsEffect>(GoldGlintsEffect::CLASS_ID);
    registry.add<IncenseSmokeEffect>(IncenseSmokeEffect::CLASS_ID);
}

}  // namespace kelvo
