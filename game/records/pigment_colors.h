#pragma once
// PigmentColors: the hero's suit colour per pigment, and the rule that decides which pixels of the
// suit take it. The hero's suit shader applies the same rule on the graphics card; the static
// helpers give it for single pixels. The game's table is the packaged record "pigment_colors",
// held by the game's packaged data.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/color.h"

namespace kelvo {

class Pigments;

struct PigmentColors {
    static constexpr const char* RECORD = "game/fx/pigment_colors.json";
    // The luma of the suit's reference blue: a pixel's brightness relative to it carries over.
    static constexpr float SHADER_LUMA_REF = 0.21f;
    // The suit's own blue, worn when nothing else is known.
    static constexpr Color FALLBACK = Color::from_rgba8(0x2a, 0x4b, 0xd0);

    // Pigment id -> suit colour.
    std::map<std::string, Color, std::less<>> colors;
    // The pigment records asked for pigments missing from the table (may be null: none).
    const Pigments* pigments = nullptr;

    // The table's colour, else the pigment record's suit colour, else the table's "base", else the
    // suit's own blue.
    Color color_of(std::string_view pigment_id) const;
    // Whether the pigment recolours the suit: never "base", always a table entry, else its record.
    bool tints(std::string_view pigment_id) const;

    static float luma(Color c);
    // How much a pixel belongs to the recolourable blue of the suit, 0..1.
    static float tint_weight(Color pixel);
    // The pixel carried toward `target`, keeping its brightness relative to the reference blue.
    static Color recolor(Color pixel, Color target);

    // Reads a table: {"colors": {"lavado": "#5fa8ff", ...}}. A missing or malformed file logs one
    // line and gives an empty table; a malformed colour is skipped with a line.
    static PigmentColors load(const std::string& path, const Pigments* pigments = nullptr);
};

}  // namespace kelvo
