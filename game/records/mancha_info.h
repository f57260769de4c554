#pragma once
// ManchaInfo: the resolved stain state of one painting, as the level scene, the stage cards and the
// post-process light read it. The defaults are the dry painting: level 0 in daylight, no tint.

#include <array>
#include <string>
#include <string_view>

#include "engine/core/color.h"

namespace kelvo {

struct ManchaInfo {
    // Level names by level 0 to 3.
    static constexpr std::array<std::string_view, 4> NAMES = {"Seco", "Escurre", "Corrido", "Empapado"};

    int level = 0;
    std::string hour = "dia";
    Color tint = Color::white();
    float tint_amount = 0.0f;
    float brightness = 1.0f;

    // The name of the level, the level clamped to 0 .. 3.
    std::string level_name() const;
    // "Tarde", "Noche", "A la luz de una vela" for "tarde", "noche", "vela"; "Día" for anything else.
    std::string hour_name() const;

    bool operator==(const ManchaInfo&) const = default;
};

}  // namespace kelvo
