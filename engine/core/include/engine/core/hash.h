#pragma once
// A stable 32-bit text hash (FNV-1a), the same on every build: used for seeds derived from names.

#include <cstdint>
#include <string_view>

namespace kelvo {

constexpr uint32_t hash32(std::string_view text) {
    uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

}  // namespace kelvo
