/*
 * Gives the effect a child canvas whose drawing callback is paint, and asks that canvas to redraw
 * on each ambient tick.
 */
#include "game/fx/ambient/canvas_ambient_effect.h"

namespace kelvo {

void CanvasAmbientEffect::add_canvas(std::string name, BlendMode blend) {
    canvas_ = add<AmbientCanvas>(
        std::move(name), [this](Canvas& c) { paint(c); }, blend);
}

void CanvasAmbientEffect::tick_ambient(double /*dt*/) {
    if (AmbientCanvas* c = canvas_.get()) c->queue_redraw();
}

}  // namespace kelvo
