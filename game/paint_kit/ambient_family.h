#pragma once
// PaintingAmbientEffect: the frame shared by a painting's own backdrop effects. Each one gives a
// table row (id, scroll, depth, period, canvas name, blending), builds its fixed elements from
// formulas with no randomness, and paints them on one child canvas at the clock; frozen under
// reduced motion, the canvas keeps its last picture.

#include <string>

#include "engine/core/math.h"
#include "engine/render/canvas.h"
#include "game/fx/ambient/canvas_ambient_effect.h"

namespace kelvo {

struct AmbientFamilyFrame {
    std::string effect_id;
    Vec2 scroll;
    int order = 0;
    float period = 720.0f;
    std::string canvas_name;
    bool additive = false;
};

class PaintingAmbientEffect : public CanvasAmbientEffect {
public:
    // The clock the elements are drawn at, in seconds.
    float clock() const { return static_cast<float>(elapsed_time()); }

protected:
    virtual AmbientFamilyFrame frame() const = 0;
    // Builds the element list; runs once, before the canvas is made.
    virtual void build_elements() {}

    void set_up() final;
};

}  // namespace kelvo
