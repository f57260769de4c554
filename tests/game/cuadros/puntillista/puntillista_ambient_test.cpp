// The garden's backdrop effects: fixed elements, fifteen redraws a second out of step, a still
// picture under reduced motion, and the sky dots wrapping within their band and period.

#include <gtest/gtest.h>

#include "engine/app/class_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/cuadros/painting_registrations.h"
#include "game/cuadros/puntillista/ambient/garden_ambient.h"
#include "game/fx/ambient/ambient_factory.h"

namespace kelvo {
namespace {

// Runs the garden's three backdrop effects in a bare SceneTree, with no hero, room or level around
// them. The frame-driven tests hang effects on the root, advance whole frames of FRAME seconds,
// then read redraw counts and elapsed time. Firefly glow and sky-dot positions are checked through
// static functions of an index and a time instead, so a late moment can be tested without stepping
// up to it.
constexpr double FRAME = 1.0 / 60.0;

// The tree owns the effect, so the returned pointer is good only while `tree` lives. `calm` is set
// before the effect joins the tree, so even its first frame runs under reduced motion.
template <class E>
E* add_effect(SceneTree& tree, bool calm) {
    auto e = std::make_unique<E>();
    e->configure(nullptr, false, calm);
    return tree.root()->add_child(std::move(e));
}

TEST(PuntillistaAmbient, EachEffectIsFoundByItsPathAndSetsItsOwnLayer) {
    ClassRegistry classes;
    register_puntillista(classes);
    SceneTree tree;
    struct Case {
        const char* path;
        const char* id;
        const char* canvas;
        int order;
        Vec2 scroll;
    };
    for (const Case& c :
         {Case{GardenFirefliesEffect::CLASS_ID, "garden_fireflies", "GardenFirefliesCanvas", -78, {0.58f, 0.26f}},
          Case{PointillistDotsEffect::CLASS_ID, "pointillist_dots", "PointillistDotsCanvas", -112, {0.42f, 0.22f}},
          Case{PondShimmerEffect::CLASS_ID, "pond_shimmer", "PondShimmerCanvas", -72, {0.56f, 0.14f}}}) {
        SCOPED_TRACE(c.path);
        // The class is looked up through `classes`, which is why register_puntillista runs first.
        std::unique_ptr<AmbientEffect> made = AmbientFactory::create(c.path, classes);
        ASSERT_TRUE(made);
        made->configure(nullptr, false, false);
        AmbientEffect* e = tree.root()->add_child(std::move(made));
        EXPECT_EQ(e->effect_id(), c.id);
        EXPECT_EQ(e->draw_order(), c.order);
        EXPECT_EQ(e->scroll_factor(), c.scroll);
        EXPECT_NE(e->find_child(c.canvas, false), nullptr);
    }
}

TEST(PuntillistaAmbient, TwoRunsShowTheSameElementsAndRedrawFifteenTimesASecondOutOfStep) {
    for (int i = 0; i < GardenFirefliesEffect::COUNT; ++i) {
        const auto a = GardenFirefliesEffect::glow_at(GardenFirefliesEffect::fly(i), 3.7f);
        const auto b = GardenFirefliesEffect::glow_at(GardenFirefliesEffect::fly(i), 3.7f);
        EXPECT_EQ(a.at, b.at);
        EXPECT_EQ(a.glow, b.glow);
    }
    SceneTree tree;
    auto* flies = add_effect<GardenFirefliesEffect>(tree, false);
    auto* dots = add_effect<PointillistDotsEffect>(tree, false);
    auto* pond = add_effect<PondShimmerEffect>(tree, false);
    // -1 means not redrawn yet; once set, an entry keeps its frame number, so later redraws cannot
    // overwrite it.
    std::vector<int> first(3, -1);
    // Two frames make 0.033 s and pass the glints' 0.022 s, three make 0.050 s and pass the
    // fireflies' 0.044 s, and four make 0.0667 s, just past the sky dots' 0.066 s.
    for (int f = 1; f <= 120; ++f) {
        tree.step_frame(FRAME);
        const int counts[3] = {flies->redraws(), dots->redraws(), pond->redraws()};
        for (int k = 0; k < 3; ++k)
            if (first[static_cast<size_t>(k)] < 0 && counts[k] > 0) first[static_cast<size_t>(k)] = f;
    }
    // 0.066 s less the head start: fireflies 0.044 s, sky dots 0.066 s, glints 0.022 s.
    EXPECT_EQ(first, (std::vector<int>{3, 4, 2}));
    for (const AmbientEffect* e : std::initializer_list<const AmbientEffect*>{flies, dots, pond})
        EXPECT_NEAR(static_cast<const GardenAmbientEffect*>(e)->redraws(), 30, 1) << "every fourth frame of 120";
}

TEST(PuntillistaAmbient, UnderReducedMotionEachShowsOneStillPictureAtTimeZero) {
    SceneTree tree;
    auto* flies = add_effect<GardenFirefliesEffect>(tree, true);
    auto* dots = add_effect<PointillistDotsEffect>(tree, true);
    for (int f = 0; f < 60; ++f) tree.step_frame(FRAME);
    EXPECT_EQ(flies->elapsed_time(), 0.0);
    EXPECT_EQ(dots->elapsed_time(), 0.0);
    EXPECT_EQ(flies->redraws(), 0);
    EXPECT_EQ(dots->redraws(), 0);
    // Switched back on, they carry on from where they stood.
    flies->set_reduce_motion(false);
    // Thirty frames are half a second. Reading 0.5 afterwards, not 1.5, shows that the second
    // spent under reduced motion was not saved up.
    for (int f = 0; f < 30; ++f) tree.step_frame(FRAME);
    EXPECT_NEAR(flies->elapsed_time(), 0.5, 1e-6);
    EXPECT_GT(flies->redraws(), 0);
}

TEST(PuntillistaAmbient, SkyDotsWrapWithinTheirBandAndAroundThePeriod) {
    for (int i = 0; i < PointillistDotsEffect::COUNT; ++i) {
        const auto d = PointillistDotsEffect::dot(i);
        for (float t : {0.0f, 10.0f, 123.4f, 999.0f}) {
            const Vec2 at = PointillistDotsEffect::dot_at(d, t);
            EXPECT_GE(at.y, 18.0f);
            EXPECT_LT(at.y, 154.0f);
            EXPECT_GE(at.x, 0.0f);
            EXPECT_LT(at.x, 720.0f);
        }
    }
    // Drifting right, each comes back on the left once it passes the period's end.
    for (int i : {0, 3, 7}) {
        const auto d = PointillistDotsEffect::dot(i);
        // The moment x0 + vx * t reaches 720. A dot with x0 700 and vx 8 wraps at 2.5 s: at 2.0 s
        // it is at 716, at 3.0 s at 4. The 10 px margins hold for speeds below 20 px/s.
        const float wraps = (720.0f - d.x0) / d.vx;
        EXPECT_LT(PointillistDotsEffect::dot_at(d, wraps + 0.5f).x, 10.0f) << i;
        EXPECT_GT(PointillistDotsEffect::dot_at(d, wraps - 0.5f).x, 710.0f) << i;
    }
}

}  // namespace
}  // namespace kelvo
