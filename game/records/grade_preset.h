#pragma once
// GradePreset: one colour grade of the oil post-process, the eleven values its shader reads. The
// member defaults are the built-in grade, the last step of every fallback; a preset written in
// data names each value by its key.

#include <array>
#include <string>

#include "engine/core/value.h"

namespace kelvo {

struct GradePreset {
    // Red, green and blue factors; above 1 pushes a channel up.
    using Tint = std::array<float, 3>;

    // The eleven keys of a written preset.
    static constexpr std::array<const char*, 11> KEYS{
        "shadow_tint",     "highlight_tint", "contrast",     "saturation",        "impasto_sat",  "lift",
        "bloom_threshold", "bloom_strength", "bloom_radius", "vignette_strength", "vignette_tint"};

    Tint shadow_tint{0.76f, 0.84f, 1.15f};
    Tint highlight_tint{1.12f, 0.99f, 0.82f};
    float contrast = 1.18f;
    float saturation = 1.26f;
    float impasto_sat = 0.3f;  // extra saturation where the paint is thick (strong local edges)
    float lift = 1.05f;        // above 1 opens up the dark and middle tones
    float bloom_threshold = 0.7f;
    float bloom_strength = 0.4f;
    float bloom_radius = 2.8f;  // logical pixels
    float vignette_strength = 0.24f;
    Tint vignette_tint{0.06f, 0.08f, 0.2f};

    bool operator==(const GradePreset&) const = default;

    // Reads a preset written as a map of the eleven keys; tints are lists of three numbers (or
    // "#rrggbb"). Keys that are missing keep the built-in value with one warning naming the preset
    // (`where`) and all of them; a key of the wrong kind does the same with a warning of its own;
    // unknown keys are reported. Anything but a map gives the built-in grade with one warning.
    static GradePreset from_value(const Value& preset, const std::string& where);
};

}  // namespace kelvo
