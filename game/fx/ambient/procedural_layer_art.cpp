#include "game/fx/ambient/procedural_layer_art.h"

#include <algorithm>

#include "game/fx/ambient/procedural_brush.h"

namespace kelvo {

ProceduralLayerArt::ProceduralLayerArt() : Node2D("ProceduralLayerArt") {}

bool ProceduralLayerArt::is_kind(std::string_view k) { return std::find(KINDS.begin(), KINDS.end(), k) != KINDS.end(); }

void ProceduralLayerArt::paint(ProceduralBrush& b, std::string_view k, float w, float h) {
    using Painter = void (*)(ProceduralBrush&, float, float);
    static constexpr Painter PAINTERS[KINDS.size()] = {
        paint_sky_taller,       paint_near_taller,  paint_fore_taller,   paint_sky_carboncillo, paint_near_carboncillo,
        paint_fore_carboncillo, paint_sky_acuarela, paint_near_acuarela, paint_fore_acuarela,
    };
    for (size_t i = 0; i < KINDS.size(); ++i)
        if (k == KINDS[i]) PAINTERS[i](b, w, h);
}

void ProceduralLayerArt::draw(Canvas& canvas) {
    ProceduralBrush brush(canvas, tint_color, haze_color, haze_amount, dot_tex);
    paint(brush, kind, span_width, span_height);
}

}  // namespace kelvo
