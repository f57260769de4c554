#pragma once
// ParallaxLayer: a canvas layer that moves with the camera of its pass by a scroll factor per axis
// (0 stays put, 1 moves with the world), optionally repeated along x every `period` pixels and
// mirrored on every other copy, so art that does not tile still joins seamlessly.
//
// The layer's origin is the view's top-left corner: with the camera's view at the world's origin
// the art sits where it was placed, and as the view moves by d the art moves by d × factor.

#include <utility>

#include "engine/core/object.h"
#include "engine/scene/canvas_layer.h"

namespace kelvo {

class ParallaxLayer : public CanvasLayer {
public:
    explicit ParallaxLayer(std::string name = "ParallaxLayer", int layer = -10) : CanvasLayer(std::move(name), layer) {}

    void set_scroll_factor(Vec2 f) { factor_ = f; }
    Vec2 scroll_factor() const { return factor_; }
    // Where the art sits when the view's top-left corner is at the origin, in layer pixels.
    void set_scroll_offset(Vec2 o) { scroll_offset_ = o; }
    Vec2 scroll_offset() const { return scroll_offset_; }
    // Repeats the art along x every `period` pixels, wrapping with the view: copies start with the
    // one under the view's left edge, and `count` is the least number drawn; there are always
    // enough to span the view, so a count of 1 still wraps. No period draws the layer once.
    void set_repeat(float period, int count) { period_ = period, count_ = count; }
    float repeat_period() const { return period_; }
    int repeat_count() const { return count_; }
    // Flips every other copy horizontally.
    void set_mirroring(bool m) { mirror_ = m; }
    bool mirroring() const { return mirror_; }
    // The rows the art covers, in layer pixels. When set and at least as tall as the view, the
    // layer's vertical travel stops where those rows would leave the view, so a tall room never
    // shows what lies above or below the art.
    void set_vertical_span(float top, float bottom) { span_top_ = top, span_bottom_ = bottom, has_span_ = true; }
    void clear_vertical_span() { has_span_ = false; }
    bool has_vertical_span() const { return has_span_; }

    // Says that `cover`, a layer drawn over this one, is opaque across its whole width from its
    // row `top` down to `bottom` (its own layer pixels): wherever those rows land on screen this
    // layer cannot be seen, so it is not drawn there. Only a cover with a higher layer index that
    // is visible counts; null clears it.
    void set_covered_by(const ParallaxLayer* cover, float top, float bottom);
    const ParallaxLayer* cover() const { return cover_.get(); }
    // The screen rows of this layer left to draw for the view, as (top, bottom) in canvas pixels:
    // the whole view without a cover, empty (top >= bottom) when the cover hides all of it. A
    // cover band in the middle of the view leaves the whole view (one band of rows is drawn).
    std::pair<float, float> visible_rows(Vec2 center, Vec2 zoom, Vec2 viewport) const;

    // Copies drawn for a view of `viewport` canvas pixels at `zoom`.
    int copy_count(Vec2 zoom, Vec2 viewport) const;
    // Screen transform of copy `i` (0 <= i < copy_count()) for a view centred on `center`.
    Transform2D copy_transform(int i, Vec2 center, Vec2 zoom, Vec2 viewport) const;

private:
    // How far the art has moved, in layer pixels, for a view centred on `center`.
    Vec2 travel(Vec2 center, Vec2 zoom, Vec2 viewport) const;

    Vec2 factor_{1.0f, 1.0f};
    Vec2 scroll_offset_;
    float period_ = 0.0f;
    int count_ = 1;
    bool mirror_ = false;
    bool has_span_ = false;
    float span_top_ = 0.0f;
    float span_bottom_ = 0.0f;
    WeakRef<const ParallaxLayer> cover_;
    float cover_top_ = 0.0f;
    float cover_bottom_ = 0.0f;
};

}  // namespace kelvo
