#pragma once
// AmbientCanvas: the drawing child of an ambient effect. Its picture comes from the effect's own
// paint function and stays cached until the effect asks for a redraw (once per unfrozen frame).
// Glow effects draw it with additive blending, so it adds light to what lies behind.

#include <functional>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/scene/node2d.h"

namespace kelvo {

class AmbientCanvas : public Node2D {
public:
    using Paint = std::function<void(Canvas&)>;

    // A canvas painted by `paint`, blended over what lies behind as `blend` says.
    AmbientCanvas(std::string name, Paint paint, BlendMode blend = BlendMode::Mix);

    BlendMode blend_mode() const { return blend_; }
    void draw(Canvas& canvas) override;

private:
    Paint paint_;
    BlendMode blend_;
};

}  // namespace kelvo
