#pragma once
// A tileable painted-canvas texture made in code: umber ground with short brush strokes and canvas
// weave. Stands in for a painting's tile texture that has not been packaged.

#include <cstdint>

#include "engine/render/image.h"

namespace kelvo {

// 128x128, seamless when repeated; the same seed always paints the same picture.
Image paint_canvas_texture(uint32_t seed);

}  // namespace kelvo
