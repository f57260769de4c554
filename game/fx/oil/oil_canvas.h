#pragma once
// The still part of the oil filter: the canvas weave and the vignette's ramp, painted once for a
// render size so that the shader reads one texel where it would work them out per pixel every
// frame. Red holds the weave's shading as (weave + 0.6) / 1.4, green the vignette's ramp (0 in
// the middle, 1 in the corners); rows run from the picture's top, as the render targets' do.

#include "engine/render/image.h"

namespace kelvo {

// The weave and ramp for a target of width by height pixels over the logical 640 x 360 screen.
Image paint_oil_canvas(int width, int height);

}  // namespace kelvo
