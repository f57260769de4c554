#include "game/fx/ambient/effects/pigment_blooms_effect.h"

#include "game/core/draw_order.h"

namespace kelvo {

PigmentBloomsEffect::PigmentBloomsEffect()
    : ShaderSheetEffect(Sheet{ID,
                              {0.16f, 0.1f},
                              draw_order::ambient::PIGMENT_BLOOMS,
                              draw_order::ambient::PIGMENT_BLOOMS_BEHIND,
                              PERIOD,
                              SHADER,
                              INTENSITY,
                              Rect2{0, -20, 780, 245},
                              "PigmentBloomsRect",
                              BLOOM_RENDER_SCALE}) {}

}  // namespace kelvo
