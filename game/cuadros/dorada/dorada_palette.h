#pragma once
// La Dorada's colours are written as 0xRRGGBB with an opacity, as the altarpiece was painted.

#include <cstdint>

#include "engine/core/color.h"

namespace kelvo::dorada {

constexpr Color ink(uint32_t rgb, float alpha = 1.0f) {
    Color c = Color::from_rgba8(static_cast<int>((rgb >> 16) & 0xffu), static_cast<int>((rgb >> 8) & 0xffu),
                                static_cast<int>(rgb & 0xffu));
    c.a = alpha;
    return c;
}

}  // namespace kelvo::dorada
