/*
 * Supplies the fixed settings of one shader sheet; the base class ShaderSheetEffect does the
 * set-up and animation.
 */
#include "game/fx/ambient/effects/sea_shimmer_effect.h"

#include "game/core/draw_order.h"

namespace kelvo {

// The rectangle is 780 wide, equal to PERIOD, so neighbouring repeats meet edge to edge.
SeaShimmerEffect::SeaShimmerEffect()
    : ShaderSheetEffect(Sheet{ID,
                              {0.4f, 0.26f},
                              draw_order::ambient::SEA_SHIMMER,
                              draw_order::ambient::SEA_SHIMMER,
                              PERIOD,
                              SHADER,
                              INTENSITY,
                              Rect2{0, 212, 780, 170},
                              "SeaStrip"}) {}

}  // namespace kelvo
