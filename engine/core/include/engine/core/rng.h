#pragma once
// Seedable random numbers with a fixed, documented algorithm so seeded placement is the same on every
// build and platform: PCG32 (PCG-XSH-RR, 64-bit LCG state, 32-bit output) with multiplier
// 6364136223846793005 and stream increment 1442695040888963407. Reals are built from the top 24 bits
// of one draw; ranges use integer arithmetic only, never the standard library's distributions.

#include <cstdint>

namespace kelvo {

class Rng {
public:
    explicit Rng(uint64_t seed = 0) { set_seed(seed); }

    void set_seed(uint64_t seed);
    uint64_t seed() const { return seed_; }
    // The raw state, so a generator can be resumed exactly.
    uint64_t state() const { return state_; }
    void set_state(uint64_t s) { state_ = s; }

    uint32_t next_u32();
    // Uniform in [0, 1).
    float randf();
    // Inclusive on both ends; from > to swaps them.
    int64_t randi_range(int64_t from, int64_t to);
    float randf_range(float from, float to);
    // Unbiased in [0, bound); bound 0 returns 0.
    uint32_t bounded(uint32_t bound);
    bool chance(float probability) { return randf() < probability; }

private:
    uint64_t seed_ = 0;
    uint64_t state_ = 0;
};

}  // namespace kelvo
