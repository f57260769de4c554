// The painting kit: the chooser's shuffle, the curve through a target, the clipped end of a path,
// shapes, manifest scales and the injectable clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>

#include "engine/core/rng.h"
#include "engine/scene/scene_tree.h"
#include "game/core/sprite_lib.h"
#include "game/paint_kit/curves.h"
#include "game/paint_kit/shapes.h"
#include "game/paint_kit/shuffle.h"
#include "game/paint_kit/sprite_scale.h"
#include "game/paint_kit/uptime_clock.h"

namespace kelvo {
namespace {

using paint_kit::shuffle_from_end;

TEST(PaintKitShuffle, SwapsFromTheEndWithTheScriptedDraws) {
    // i = 3 draws 5 % 4 = 1, i = 2 draws 7 % 3 = 1, i = 1 draws 2 % 2 = 0.
    std::vector<int> pool{10, 11, 12, 13};
    // Worked through: {10, 11, 12, 13} swaps slots 3 and 1 to give {10, 13, 12, 11}, then slots 2
    // and 1 to give {10, 12, 13, 11}, then slots 1 and 0 to give {12, 10, 13, 11}.
    std::vector<uint32_t> script{5, 7, 2};
    size_t next = 0;
    // A fourth draw would make at() throw, while the count checked below catches a draw too few.
    shuffle_from_end(pool, [&] { return script.at(next++); });
    EXPECT_EQ(next, 3u);
    EXPECT_EQ(pool, (std::vector<int>{12, 10, 13, 11}));
}

TEST(PaintKitShuffle, SeededRngReplaysTheSameOrderAndKeepsEveryEntry) {
    std::vector<int> a(12), b(12);
    std::iota(a.begin(), a.end(), 0);
    b = a;
    Rng r1(4099), r2(4099);
    shuffle_from_end(a, r1);
    shuffle_from_end(b, r2);
    EXPECT_EQ(a, b);
    // Sorted on a copy, since the shuffled order in a is compared again further down. Equality
    // with 0 to 11 shows that no entry was lost or doubled.
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(12);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    // The same seed by hand: the shuffle draws exactly once per entry from the last to the second.
    Rng r3(4099);
    std::vector<int> c(12);
    std::iota(c.begin(), c.end(), 0);
    // The remainder by i + 1 can be i itself, so an entry may stay where it is. Stopping at 1 also
    // keeps the unsigned index from wrapping below zero.
    for (size_t i = c.size() - 1; i >= 1; --i) std::swap(c[i], c[r3.next_u32() % (i + 1)]);
    EXPECT_EQ(a, c);
    // Pools of one or none draw nothing.
    std::vector<int> one{7}, none;
    int draws = 0;
    shuffle_from_end(one, [&] { return static_cast<uint32_t>(++draws); });
    shuffle_from_end(none, [&] { return static_cast<uint32_t>(++draws); });
    EXPECT_EQ(draws, 0);
}

TEST(PaintKitCurves, TheCurvePassesThroughTheTargetHalfWay) {
    struct Case {
        Vec2 start, through, end;
    };
    // The second case bends between unequal ends: its control point is (128, 228), and half way x
    // is 200/4 + 128/2 + 24/4 = 120. The third has all its points in one place, where the control
    // must fall too.
    const Case cases[] = {{{0, 0}, {50, 40}, {100, 0}}, {{200, 80}, {120, 150}, {24, 64}}, {{5, 5}, {5, 5}, {5, 5}}};
    for (const Case& c : cases) {
        const Vec2 q = paint_kit::control_through(c.start, c.through, c.end);
        const Vec2 mid = paint_kit::quad_point(c.start, q, c.end, 0.5f);
        EXPECT_NEAR(mid.x, c.through.x, 1e-4f);
        EXPECT_NEAR(mid.y, c.through.y, 1e-4f);
        EXPECT_NEAR(paint_kit::quad_point(c.start, q, c.end, 0.0f).x, c.start.x, 1e-4f);
        EXPECT_NEAR(paint_kit::quad_point(c.start, q, c.end, 1.0f).y, c.end.y, 1e-4f);
    }
    // 2 × (50, 40) − ((0, 0) + (100, 0)) / 2
    const Vec2 q = paint_kit::control_through({0, 0}, {50, 40}, {100, 0});
    // The control lies twice as high as the target because the curve gives it a weight of one half
    // at the middle: 80 / 2 = 40.
    EXPECT_FLOAT_EQ(q.x, 50.0f);
    EXPECT_FLOAT_EQ(q.y, 80.0f);
}

TEST(PaintKitCurves, ClippedEndStopsAtTheSampleBeforeTheFirstSolidOne) {
    const Vec2 from{0, 0}, to{240, 0};
    struct Case {
        const char* what;
        float wall_x;  // solid from here on; < 0 for none
        float expected_x;
    };
    const Case cases[] = {
        {"no wall", -1.0f, 240.0f},
        {"first sample solid gives the start", 5.0f, 0.0f},
        {"wall mid-way", 100.0f, 90.0f},  // samples every 10 px: 100 is solid, 90 is the end
        {"only the last sample", 240.0f, 230.0f},
    };
    for (const Case& c : cases) {
        // The sign check comes first because a wall at -1 would otherwise make every sample from 0
        // to 240 solid.
        auto solid = [&](Vec2 p) { return c.wall_x >= 0.0f && p.x >= c.wall_x; };
        // 24 steps over 240 px put the samples 10 px apart, so a wall at 5 already blocks the
        // first one, at 10, and the end falls back to the start.
        const Vec2 e = paint_kit::clipped_end(from, to, 24, solid);
        EXPECT_FLOAT_EQ(e.x, c.expected_x) << c.what;
        EXPECT_FLOAT_EQ(e.y, 0.0f) << c.what;
    }
    // With no solidity test given, the path keeps its full length.
    EXPECT_FLOAT_EQ(paint_kit::clipped_end(from, to, 24, nullptr).x, 240.0f);
}

TEST(PaintKitShapes, KitesPointAlongTheirDirectionAndDiamondsSitOnTheirCentre) {
    // The three lengths are the reach of the tip, half the width and the reach of the tail: 10 + 9
    // = 19, 2 × 3.8 = 7.6 and 10 - 7 = 3.
    const auto k = paint_kit::kite({10, 10}, {1, 0}, 9.0f, 3.8f, 7.0f);
    EXPECT_FLOAT_EQ(k[0].x, 19.0f);  // tip ahead
    EXPECT_FLOAT_EQ(k[2].x, 3.0f);   // tail behind
    // The absolute difference leaves open which side corner comes first.
    EXPECT_FLOAT_EQ(std::fabs(k[1].y - k[3].y), 7.6f);
    const auto up = paint_kit::kite({0, 0}, {0, -1}, 11.0f, 4.5f, 8.0f);
    EXPECT_FLOAT_EQ(up[0].y, -11.0f);
    EXPECT_FLOAT_EQ(std::fabs(up[1].x - up[3].x), 9.0f);
    // The half extents are 6 across and 10.4 down, and the corners run top, right, bottom, left.
    const auto d = paint_kit::diamond({4, 2}, 0.75f * 8.0f, 1.3f * 8.0f);
    EXPECT_FLOAT_EQ(d[0].y, 2.0f - 10.4f);
    EXPECT_FLOAT_EQ(d[1].x, 10.0f);
    EXPECT_FLOAT_EQ(d[2].y, 12.4f);
    EXPECT_FLOAT_EQ(d[3].x, -2.0f);
}

TEST(PaintKitSpriteScale, ManifestScaleOrTheDefault) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "kelvo_kit_scale";
    std::filesystem::create_directories(root / "assets/sprites");
    // The unnamed stream closes at the end of this statement, so the manifest is fully written
    // before SpriteLib reads it.
    std::ofstream(root / "assets/sprites/sprites.json")
        << R"({"sprites": {"con": {"path": "a.png", "size": [10, 10], "scale": 0.5},
                           "sin": {"path": "b.png", "size": [10, 10]}}})";
    const SpriteLib lib(root.string());
    EXPECT_FLOAT_EQ(paint_kit::manifest_scale(lib, "con"), 0.5f);
    EXPECT_FLOAT_EQ(paint_kit::manifest_scale(lib, "sin"), paint_kit::DEFAULT_SPRITE_SCALE);
    // A name absent from the manifest gets the default as well. The literal pins its value, which
    // the comparison with the constant above would not.
    EXPECT_FLOAT_EQ(paint_kit::manifest_scale(lib, "ninguno"), 0.3333f);
    std::filesystem::remove_all(root);
}

TEST(PaintKitClock, TheTreeClockOrASetSource) {
    UptimeClock clock;
    EXPECT_EQ(clock.seconds(nullptr), 0.0);
    SceneTree tree;
    EXPECT_GE(clock.seconds(tree.root()), 0.0);
    // A set source answers even without a node, and msec follows it too: 2.5 s gives 2500.
    clock.set_source([] { return 2.5; });
    EXPECT_EQ(clock.seconds(nullptr), 2.5);
    EXPECT_EQ(clock.msec(tree.root()), 2500);
    // An empty function removes the source, so the node's tree is asked again.
    clock.set_source({});
    EXPECT_LT(clock.seconds(tree.root()), 60.0);
}

}  // namespace
}  // namespace kelvo
