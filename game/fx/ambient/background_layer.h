#pragma once
// BackgroundLayerSpec: one layer of a painting's backdrop as its look record describes it: a
// texture or a procedural drawing, its place in depth, how it scrolls and how the brush shader
// grades it. The record keeps what the data says; nothing is clamped on load, and the authoring
// ranges in the comments are what the packaged looks keep to.

#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "game/core/draw_order.h"

namespace kelvo {

struct BackgroundLayerSpec {
    // The id of the layer the backdrop draws itself; every other id is an extra parallax layer.
    static constexpr const char* MIDDLE_ID = "medio";

    std::string id = MIDDLE_ID;
    // Packaged texture; for the middle layer a layered picture that replaces the painting's own.
    std::string texture_path;
    // Used when texture_path is empty or missing; for the middle layer, when the painting names none.
    std::string fallback_texture_path;
    // Procedural art drawn when the layer has no texture; neither texture nor kind: no layer.
    std::string procedural_kind;
    Rect2 uv_rect{0.0f, 0.0f, 1.0f, 1.0f};      // the part of the texture used, in fractions
    Vec2 scroll{0.35f, 0.25f};                  // parallax factor against the camera's motion
    int z_index = draw_order::ambient::MIDDLE;  // absolute order, on the ambient effects' scale
    float target_height = 440.0f;               // px the picture (or procedural art) is shown at
    float y_offset = -16.0f;
    float bake_scale = 0.5f;
    float bake_radius_texels = 1.0f;
    float flow_strength_texels = 1.8f;
    float flow_speed = 0.25f;  // per second
    Color tint = Color::white();
    Color haze_color{0.5f, 0.5f, 0.5f};
    float haze_amount = 0.0f;  // 0 to 1
    float saturation = 1.0f;   // 0 to 2
    float contrast = 1.0f;     // 0.2 to 1.6
    float brightness = 1.0f;   // 0.15 to 1.6
    Color shadow_floor{0.0f, 0.0f, 0.0f};
    float silhouette_cap = 1.0f;  // 0.15 to 1
    Color bottom_rim_color{0.0f, 0.0f, 0.0f};
    float bottom_rim_strength = 0.0f;  // 0 to 0.8
    float lower_warmth = 0.0f;         // 0 to 1
    float play_band_haze = 0.0f;       // 0 to 0.8
    float play_band_desat = 0.0f;      // 0 to 0.9
    Vec2 play_band_y{0.42f, 0.88f};    // upper and lower bound, as fractions of the height
    float bottom_fade = 0.0f;          // 0 to 0.45
    bool has_alpha = false;            // the texture has transparent areas
    bool mirror_repeat = true;         // repeat as a picture and its mirror image
    float sparse_period = 0.0f;        // px; above 0, a single picture at least this far apart
    // The least sparse period a record may ask for: the narrow span a sparse procedural picture is
    // painted over (ProceduralLayerArt::SPARSE_SPAN_WIDTH). Closer copies would overlap, and a
    // period near 0 would have the backdrop draw its copies by the ten thousand each frame.
    static constexpr float MIN_SPARSE_PERIOD = 220.0f;
    bool irregular_clusters = false;  // three clusters cut from the texture instead of repeats
    bool clip_water = false;          // the shader is told where the level's water lies

    bool is_middle() const { return id == MIDDLE_ID; }
};

}  // namespace kelvo
