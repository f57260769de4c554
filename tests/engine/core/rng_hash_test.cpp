// Seeded placement must come out the same on every build: these tables pin the algorithms.
#include <gtest/gtest.h>

#include "engine/core/hash.h"
#include "engine/core/rng.h"

using namespace kelvo;

TEST(Rng, KnownOutputsPerSeed) {
    struct Case {
        uint64_t seed;
        uint32_t first[5];
    };
    // Computed by an independent implementation of the documented PCG32 seeding and output step.
    const Case cases[] = {
        {0, {0xe823a24eu, 0x7a7ecbd9u, 0x89fd6c06u, 0xae646aa8u, 0xcd3cf945u}},
        {42, {0xc2f57bd6u, 0x6b07c4a9u, 0x72b7b29bu, 0x44215383u, 0xf5af5eadu}},
        {0xdeadbeefULL, {0xc3b00ccbu, 0xe7cc54a7u, 0x20d2f15au, 0x968ee6ddu, 0xd1d281fbu}},
    };
    for (const Case& c : cases) {
        // A fresh generator per seed, as the table lists the first five draws in order.
        Rng r(c.seed);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(r.next_u32(), c.first[i]) << "seed " << c.seed << " draw " << i;
    }
}

TEST(Rng, RangesStayInsideAndCoverEnds) {
    // The fixed seed makes the 2000 draws the same on each run, so the check that both ends turn
    // up cannot fail by chance.
    Rng r(7);
    bool saw_lo = false, saw_hi = false;
    for (int i = 0; i < 2000; ++i) {
        int64_t v = r.randi_range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
        saw_lo |= v == -3;
        saw_hi |= v == 3;
        float f = r.randf();
        // randf may return 0 but not 1, while randi_range includes both of its ends.
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
    EXPECT_TRUE(saw_lo && saw_hi);
    EXPECT_EQ(r.randi_range(5, 5), 5);
    // Reversed bounds are accepted and still give a value between the two.
    int64_t swapped = r.randi_range(9, 2);
    EXPECT_TRUE(swapped >= 2 && swapped <= 9);
}

TEST(Rng, StateResumesExactly) {
    Rng a(99);
    // Drawing once first moves the state away from its seeded start, so b has to continue from the
    // middle of the sequence. b starts from the default seed, and set_state must replace that
    // entirely.
    a.next_u32();
    Rng b;
    b.set_state(a.state());
    EXPECT_EQ(a.next_u32(), b.next_u32());
}

TEST(Hash, KnownValues) {
    struct Case {
        const char* text;
        uint32_t hash;
    };
    // FNV-1a 32-bit reference values.
    const Case cases[] = {
        {"", 0x811c9dc5u}, {"a", 0xe40c292cu}, {"foobar", 0xbf9cf968u}, {"taller", 0xb2085c21u}, {"pañuelo", 0xb9b5e47du},
    };
    for (const Case& c : cases) EXPECT_EQ(hash32(c.text), c.hash) << c.text;
}
