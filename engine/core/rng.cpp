#include "engine/core/rng.h"

#include <utility>

namespace kelvo {

namespace {
constexpr uint64_t MULTIPLIER = 6364136223846793005ULL;
constexpr uint64_t INCREMENT = 1442695040888963407ULL;
}  // namespace

void Rng::set_seed(uint64_t seed) {
    // The reference PCG seeding: step once, add the seed, step again.
    seed_ = seed;
    state_ = 0;
    next_u32();
    state_ += seed;
    next_u32();
}

uint32_t Rng::next_u32() {
    uint64_t old = state_;
    state_ = old * MULTIPLIER + INCREMENT;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Rng::randf() { return static_cast<float>(next_u32() >> 8) * (1.0f / 16777216.0f); }

uint32_t Rng::bounded(uint32_t bound) {
    if (bound == 0) return 0;
    // Lemire-free classic rejection: threshold = 2^32 mod bound.
    uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
    for (;;) {
        uint32_t r = next_u32();
        if (r >= threshold) return r % bound;
    }
}

int64_t Rng::randi_range(int64_t from, int64_t to) {
    if (from > to) std::swap(from, to);
    uint64_t span = static_cast<uint64_t>(to - from) + 1;
    if (span == 0 || span > 0xffffffffULL) {
        uint64_t r = (static_cast<uint64_t>(next_u32()) << 32) | next_u32();
        return span == 0 ? static_cast<int64_t>(r) : from + static_cast<int64_t>(r % span);
    }
    return from + bounded(static_cast<uint32_t>(span));
}

float Rng::randf_range(float from, float to) { return from + (to - from) * randf(); }

}  // namespace kelvo
