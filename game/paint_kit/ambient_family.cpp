/*
 * Reads the subclass's frame once and feeds its values to the layer settings and the canvas.
 */
#include "game/paint_kit/ambient_family.h"

namespace kelvo {

void PaintingAmbientEffect::set_up() {
    AmbientFamilyFrame f = frame();
    set_layer_settings(f.effect_id, f.scroll, f.order, f.period);
    build_elements();
    add_canvas(f.canvas_name, f.additive ? BlendMode::Add : BlendMode::Mix);
}

}  // namespace kelvo
