#pragma once
// How well one thing of the play reads against what lies behind it, from two pictures of the same
// moment: one with the thing drawn, one without. The pixels that differ are the thing as the player
// sees it (its outline, its body, whatever the painted filter made of them), and the picture without
// it says what was behind each of them. Pure arithmetic on images: no window, no tree.

#include <optional>

#include "engine/core/color.h"
#include "engine/io/image.h"

namespace kelvo::legibility {

// A box of picture pixels; x, y the top-left corner.
struct PixelBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// What one thing measured.
struct ThingContrast {
    // Pixels that changed when the thing was drawn.
    int pixels = 0;
    // The luminance contrast ratio of its edge (the pixels within EDGE_PX of its silhouette, each
    // against what lay behind it: the ratio that a quarter of them reach, EDGE_SHARE) and of its body
    // (its inner pixels' mean luminance against the mean of what lay behind them); `ratio` is the
    // better of the two, since either a contrasting outline or a contrasting body makes the shape
    // read.
    float edge_ratio = 1.0f;
    float body_ratio = 1.0f;
    float ratio = 1.0f;
    // CIE 1976 colour difference between the thing's mean colour and the mean colour behind it.
    float delta_e = 0.0f;
    // Where it was seen: the centre of its changed pixels, in picture pixels.
    float cx = 0.0f;
    float cy = 0.0f;
};

// A pixel counts as part of the thing when one of its channels changed by more than this: about 13
// of 255 levels, above the flicker a painted filter leaves around a change.
inline constexpr float DIFF_MIN = 0.05f;
// Fewer changed pixels than this and the thing is taken as not seen at all.
inline constexpr int MIN_PIXELS = 6;
// How deep into the silhouette the edge reaches, in pixels: an outline of the game's inks is one to
// three logical pixels wide.
inline constexpr int EDGE_PX = 2;
// The edge's ratio is the one reached by the best quarter of its pixels: a silhouette reads when a
// good stretch of its outline stands out, even where the rest runs over something of its own tone
// (a dark post behind half of it), and the soft rim the painted filter leaves around every outline
// does not drag the figure down.
inline constexpr double EDGE_SHARE = 0.75;

// WCAG relative luminance of an sRGB colour (alpha ignored).
float relative_luminance(Color c);
// (lighter + 0.05) / (darker + 0.05): 1 for equal luminances, 21 for black on white.
float contrast_ratio(float l1, float l2);
// CIE 1976 ΔE between two sRGB colours (D65 white), alpha ignored.
float delta_e76(Color a, Color b);

// Measures the thing that `shown` has and `hidden` lacks, within `box` (the whole picture when
// none). The pictures must be of one size.
ThingContrast measure_thing(const Image& shown, const Image& hidden, std::optional<PixelBox> box = std::nullopt);

}  // namespace kelvo::legibility
