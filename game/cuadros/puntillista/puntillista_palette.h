#pragma once
// The garden's four dot colours, shared by every dot, platform and warning mark of the painting:
// blue, yellow, orange and violet, in that order.

#include <array>

#include "engine/core/color.h"

namespace kelvo::garden {

inline constexpr std::array<Color, 4> PALETTE = {
    Color::from_rgba8(0x28, 0x86, 0xe8),
    Color::from_rgba8(0xf6, 0xe8, 0x4c),
    Color::from_rgba8(0xf8, 0x8c, 0x28),
    Color::from_rgba8(0x8c, 0x48, 0xd8),
};

// The colour of variant `i`, wrapping (negative variants too).
inline Color color(int i) { return PALETTE[static_cast<size_t>(((i % 4) + 4) % 4)]; }

}  // namespace kelvo::garden
