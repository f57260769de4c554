#pragma once
// ParallaxLayer: a canvas layer that moves with the camera of its pass by a scroll factor per axis
// (0 stays put, 1 moves with the world), optionally repeated along x every `period` pixels and
// mirrored on every other copy, so art that does not tile still joins seamlessly.

#include "engine/scene/canvas_layer.h"

namespace kelvo {

class ParallaxLayer : public CanvasLayer {
public:
    explicit ParallaxLayer(std::string name = "ParallaxLayer", int layer = -10) : CanvasLayer(std::move(name), layer) {}

    void set_scroll_factor(Vec2 f) { factor_ = f; }
    Vec2 scroll_factor() const { return factor_; }
    // Where the art sits when the camera is at the origin, in layer pixels.
    void set_scroll_offset(Vec2 o) { scroll_offset_ = o; }
    Vec2 scroll_offset() const { return scroll_offset_; }
    // Draws `count` copies side by side, `period` apart, starting from the copy at the screen's left
    // edge; 0 or 1 copies, or no period, draws the layer once.
    void set_repeat(float period, int count) { period_ = period, count_ = count; }
    float repeat_period() const { return period_; }
    int repeat_count() const { return count_; }
    // Flips every other copy horizontally.
    void set_mirroring(bool m) { mirror_ = m; }
    bool mirroring() const { return mirror_; }

    int copy_count() const { return period_ > 0.0f && count_ > 1 ? count_ : 1; }
    // Screen transform of copy `i` (0 <= i < copy_count()) for a view centred on `center`.
    Transform2D copy_transform(int i, Vec2 center, Vec2 zoom, Vec2 viewport) const;

private:
    Vec2 factor_{1.0f, 1.0f};
    Vec2 scroll_offset_;
    float period_ = 0.0f;
    int count_ = 1;
    bool mirror_ = false;
};

}  // namespace kelvo
