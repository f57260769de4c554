#pragma once
// Turns a described figure into a painted image: brush-stroke fills with light from the upper
// left, the painting's own way of laying colour, inner and outer ink, and canvas grain.
#include "tools/sprites/canvas.h"
#include "tools/sprites/figure.h"

namespace kelvo::paint {

// Paints `fig` at `texels` image pixels per display pixel, inside `pad` empty pixels on every side
// (room for the outline, and a clean edge for renderers that sample past the image).
Canvas paint_figure(const Figure& fig, int texels, int pad = 0);

// Colour of one point of a volume; shared with the scenery painter so both hands match.
struct ShadeInput {
    Col base;
    float light = 0.5f;                   // 0 (turned away from the light) to 1 (facing it)
    float edge = 9.0f;                    // distance to the volume's edge, display px
    float x = 0, y = 0;                   // display px
    float stroke = 0.5f, bristle = 0.5f;  // brush jitter, 0 to 1
    bool glow = false;
    uint32_t seed = 1;
};
Col shade(const Look& look, Style style, const ShadeInput& in, float& alpha);

// Canvas weave and grain for one image pixel.
float canvas_grain(int x, int y, uint32_t seed);

}  // namespace kelvo::paint
