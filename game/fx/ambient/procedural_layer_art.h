#pragma once
// ProceduralLayerArt: the picture of a backdrop layer that has no texture: a sky, a near layer or
// a foreground of the workshop, the charcoal painting or the watercolour, painted in code from
// gradient bands, brush clouds and organic beams. The backdrop sets the fields and places it; it
// is drawn once, on its first draw, and kept as a cached draw list: it never animates, and later
// changes to its fields show only after queue_redraw(). Any other kind draws nothing.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/scene/node2d.h"

namespace kelvo {

class ProceduralBrush;
class Texture;

class ProceduralLayerArt : public Node2D {
public:
    // The nine kinds: a sky, a near layer and a foreground for each of three paintings.
    static constexpr std::array<const char*, 9> KINDS = {
        "sky_taller",       "near_taller",  "fore_taller",   "sky_carboncillo", "near_carboncillo",
        "fore_carboncillo", "sky_acuarela", "near_acuarela", "fore_acuarela",
    };
    // The span of the art: the full width, or the narrow one of a sparsely repeated layer.
    static constexpr float SPAN_WIDTH = 960.0f;
    static constexpr float SPARSE_SPAN_WIDTH = 220.0f;
    static constexpr float SPAN_HEIGHT = 420.0f;

    ProceduralLayerArt();

    // One of KINDS, matched exactly.
    static bool is_kind(std::string_view kind);

    // Set by the backdrop from the layer's record before the first draw: the kind, the span (the
    // full width, or the narrow one for a sparse layer, by the record's target height), and the tint
    // and haze every colour passes through.
    std::string kind;
    float span_width = SPAN_WIDTH;
    float span_height = SPAN_HEIGHT;
    Color tint_color = Color::white();
    Color haze_color{0.5f, 0.5f, 0.5f};
    float haze_amount = 0.0f;
    // The backdrop's shared soft dot; without it brush clouds are plain circles.
    std::shared_ptr<Texture> dot_tex;

    // Paints the picture once; the renderer keeps it until queue_redraw().
    void draw(Canvas& canvas) override;
    // The picture of `kind` in a span of w × h, through `brush`.
    static void paint(ProceduralBrush& brush, std::string_view kind, float w, float h);
};

// The kinds of each painting, one file each.
void paint_sky_taller(ProceduralBrush& b, float w, float h);
void paint_near_taller(ProceduralBrush& b, float w, float h);
void paint_fore_taller(ProceduralBrush& b, float w, float h);
void paint_sky_carboncillo(ProceduralBrush& b, float w, float h);
void paint_near_carboncillo(ProceduralBrush& b, float w, float h);
void paint_fore_carboncillo(ProceduralBrush& b, float w, float h);
void paint_sky_acuarela(ProceduralBrush& b, float w, float h);
void paint_near_acuarela(ProceduralBrush& b, float w, float h);
void paint_fore_acuarela(ProceduralBrush& b, float w, float h);

}  // namespace kelvo
