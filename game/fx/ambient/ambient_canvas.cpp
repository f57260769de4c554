/*
 * Sets the blend mode, then hands the canvas to the paint function; an empty function paints
 * nothing.
 */
#include "game/fx/ambient/ambient_canvas.h"

#include "engine/render/canvas.h"

namespace kelvo {

AmbientCanvas::AmbientCanvas(std::string name, Paint paint, BlendMode blend)
    : Node2D(std::move(name)), paint_(std::move(paint)), blend_(blend) {}

void AmbientCanvas::draw(Canvas& canvas) {
    canvas.set_blend_mode(blend_);
    if (paint_) paint_(canvas);
}

}  // namespace kelvo
