#pragma once
// The shuffle every boss chooser starts from: from the last entry down to the second, entry i
// swaps with entry (next 32-bit draw modulo i + 1). Bosses keep their own rules around it; the
// fixed order of draws lets a room with the same seed replay the same attacks.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/rng.h"

namespace kelvo::paint_kit {

// `draw` answers the next unsigned 32-bit value: an Rng, or a script of values in tests.
template <typename T, typename Draw>
void shuffle_from_end(std::vector<T>& pool, Draw&& draw) {
    for (size_t i = pool.size(); i-- > 1;) {
        const size_t j = static_cast<size_t>(draw()) % (i + 1);
        std::swap(pool[i], pool[j]);
    }
}

template <typename T>
void shuffle_from_end(std::vector<T>& pool, Rng& rng) {
    shuffle_from_end(pool, [&rng]() -> uint32_t { return rng.next_u32(); });
}

}  // namespace kelvo::paint_kit
