#pragma once
// CanvasAmbientEffect: an ambient effect that paints all its items on one drawing canvas, redrawn
// once per unfrozen frame from the clock; frozen, the canvas keeps its last picture.

#include <string>

#include "engine/core/object.h"
#include "game/fx/ambient/ambient_canvas.h"
#include "game/fx/ambient/ambient_effect.h"

namespace kelvo {

class CanvasAmbientEffect : public AmbientEffect {
public:
    // The drawing canvas, once the effect is set up.
    AmbientCanvas* canvas() const { return canvas_.get(); }
    // Paints every item at the current clock; the canvas calls it whenever it redraws.
    virtual void paint(Canvas& canvas) const = 0;

protected:
    // Adds the canvas as the effect's child; it asks for its first drawing at once.
    void add_canvas(std::string name, BlendMode blend = BlendMode::Mix);
    void tick_ambient(double dt) override;

private:
    WeakRef<AmbientCanvas> canvas_;
};

}  // namespace kelvo
