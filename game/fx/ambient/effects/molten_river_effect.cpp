/*
 * Describes one shader-painted strip and hands it to ShaderSheetEffect, adding no behaviour of its
 * own.
 */
#include "game/fx/ambient/effects/molten_river_effect.h"

#include "game/core/draw_order.h"

namespace kelvo {

// Both draw orders are the same, so the strip keeps one depth whichever is used.
MoltenRiverEffect::MoltenRiverEffect()
    : ShaderSheetEffect(Sheet{ID,
                              {0.35f, 0.25f},
                              draw_order::ambient::MOLTEN_RIVER,
                              draw_order::ambient::MOLTEN_RIVER,
                              PERIOD,
                              SHADER,
                              INTENSITY,
                              Rect2{0, 236, 760, 155},
                              "GlowStrip"}) {}

}  // namespace kelvo
