/*
 * Sets up a shader-painted sheet for ShaderSheetEffect, which does the rest.
 */
#include "game/fx/ambient/effects/paper_shimmer_effect.h"

#include "game/core/draw_order.h"

namespace kelvo {

// The two draw orders differ, unlike the river's, and the sheet is as wide as PERIOD and starts 20
// px above the layer's top.
PaperShimmerEffect::PaperShimmerEffect()
    : ShaderSheetEffect(Sheet{ID,
                              {0.15f, 0.1f},
                              draw_order::ambient::PAPER_SHIMMER,
                              draw_order::ambient::PAPER_SHIMMER_BEHIND,
                              PERIOD,
                              SHADER,
                              INTENSITY,
                              Rect2{0, -20, 720, 280},
                              "PaperShimmerRect"}) {}

}  // namespace kelvo
