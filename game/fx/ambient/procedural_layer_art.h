#pragma once
// ProceduralLayerArt: the picture of a backdrop layer that has no texture (a sky, a near layer or a
// foreground of the workshop, the charcoal painting or the watercolour), painted in code from
// gradient bands, brush clouds and organic beams. Each painting registers a painter per kind of its
// own in the class registry (add_painter); the backdrop looks the layer's kind up, sets the fields
// and places it. It is drawn once, on its first draw, and kept as a cached draw list: it never
// animates, and later changes to its fields show only after queue_redraw(). Without a painter it
// draws nothing.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/node2d.h"

namespace kelvo {

class ClassRegistry;
class ProceduralBrush;
class Texture;

class ProceduralLayerArt : public Node2D {
public:
    // How a painting paints one kind of layer: the picture in a span of w × h, through the brush.
    using Painter = void(ProceduralBrush& brush, float w, float h);
    // The registry hook a painter is kept under, at the id "procedural_layer_art/<kind>".
    static constexpr const char* PAINT_HOOK = "paint";
    // The span of the art: the full width, or the narrow one of a sparsely repeated layer.
    static constexpr float SPAN_WIDTH = 960.0f;
    static constexpr float SPARSE_SPAN_WIDTH = 220.0f;
    static constexpr float SPAN_HEIGHT = 420.0f;

    ProceduralLayerArt();

    // Registers `painter` for `kind` (a duplicate kind fails at start-up like any duplicate id).
    static void add_painter(ClassRegistry& registry, std::string_view kind, Painter* painter);
    // The painter registered for `kind`, matched exactly, or null.
    static const std::function<Painter>* painter_for(const ClassRegistry& registry, std::string_view kind);
    // Every kind a painter is registered for, sorted.
    static std::vector<std::string> kinds(const ClassRegistry& registry);

    // Set by the backdrop from the layer's record before the first draw: the kind, its painter, the span (the
    // full width, or the narrow one for a sparse layer, by the record's target height), and the tint
    // and haze every colour passes through.
    std::string kind;
    std::function<Painter> painter;
    float span_width = SPAN_WIDTH;
    float span_height = SPAN_HEIGHT;
    Color tint_color = Color::white();
    Color haze_color{0.5f, 0.5f, 0.5f};
    float haze_amount = 0.0f;
    // The backdrop's shared soft dot; without it brush clouds are plain circles.
    std::shared_ptr<Texture> dot_tex;

    // Paints the picture once; the renderer keeps it until queue_redraw().
    void draw(Canvas& canvas) override;
};

}  // namespace kelvo
