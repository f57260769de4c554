#include "game/core/hit_info.h"

#include <atomic>

namespace kelvo {

int64_t HitInfo::next_attack_id() {
    // The one counter of the game: never reset, so ids of different attacks never meet.
    static std::atomic<int64_t> counter{0};
    return ++counter;
}

}  // namespace kelvo
