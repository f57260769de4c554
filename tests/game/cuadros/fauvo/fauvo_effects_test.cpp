// The jungle's backdrop effects: what each sets for itself when the painted background makes it by
// its path, the same picture on every run, the stillness under reduced motion, and the elements'
// places from their index.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/class_registry.h"
#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene_tree.h"
#include "game/cuadros/fauvo/ambient/heat_haze_effect.h"
#include "game/cuadros/fauvo/ambient/jungle_pollen_effect.h"
#include "game/cuadros/fauvo/ambient/swaying_leaves_effect.h"
#include "game/fx/ambient/ambient_canvas.h"
#include "game/fx/ambient/ambient_factory.h"
#include "game/register_all.h"

namespace kelvo {
namespace {

// The first two tests loop over a table that pairs the path an effect is made by with the layer
// values it must set for itself, and build real nodes in a scene tree through the fixture. The
// other three check the placement functions alone, giving them an index and a time. The tree
// itself is never stepped, so an effect's clock advances only by the process calls a test makes.
struct Row {
    const char* path;
    const char* node;
    const char* id;
    Vec2 scroll;
    int order;
    float period;
    const char* canvas;
    BlendMode blend;
};

// Scroll factor and draw order rise together: 0.28 across at -82, 0.52 at -52, 0.6 at -44. Only
// the haze blends additively.
const Row ROWS[] = {
    {HeatHazeEffect::CLASS_ID,
     "Ambient_heat_haze_effect",
     "heat_haze",
     {0.28f, 0.14f},
     -82,
     760.0f,
     "HeatHazeCanvas",
     BlendMode::Add},
    {JunglePollenEffect::CLASS_ID,
     "Ambient_jungle_pollen_effect",
     "jungle_pollen",
     {0.6f, 0.34f},
     -44,
     720.0f,
     "JunglePollenCanvas",
     BlendMode::Mix},
    {SwayingLeavesEffect::CLASS_ID,
     "Ambient_swaying_leaves_effect",
     "swaying_leaves",
     {0.52f, 0.24f},
     -52,
     820.0f,
     "SwayingLeavesCanvas",
     BlendMode::Mix},
};

class FauvoEffects : public ::testing::Test {
protected:
    // The factory looks paths up in this registry, so it must be filled before the first make.
    FauvoEffects() { register_all_game_classes(classes); }
    // The effect as the painted background makes it: by path, configured, then added.
    PaintingAmbientEffect* make(const char* path, bool reduced = false) {
        std::unique_ptr<AmbientEffect> e = AmbientFactory::create(path, classes);
        if (!e) return nullptr;
        e->configure(nullptr, false, reduced, AmbientEffect::make_soft_dot_texture());
        // The typed pointer is taken before the move, which leaves e null. The tree then owns the
        // node, and the result is null if the class is not a painting effect.
        auto* made = dynamic_cast<PaintingAmbientEffect*>(e.get());
        tree.root()->add_child(std::move(e));
        return made;
    }
    // Paints straight into a fresh list, whether or not the canvas node is visible, so visibility
    // needs its own check.
    static std::vector<Vertex> picture(const PaintingAmbientEffect& e) {
        DrawList list;
        Canvas canvas(list);
        e.paint(canvas);
        return list.vertices;
    }
    // Compares exactly, with no tolerance, since equal steps must give equal arithmetic. Two empty
    // lists also count as the same, so callers check that something was drawn.
    static bool same(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].color != b[i].color) return false;
        return true;
    }
    ClassRegistry classes;
    SceneTree tree;
};

TEST_F(FauvoEffects, EachEffectMadeByItsPathSetsItsOwnLayer) {
    for (const Row& r : ROWS) {
        SCOPED_TRACE(r.path);
        PaintingAmbientEffect* e = make(r.path);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->name(), r.node);
        EXPECT_EQ(e->effect_id(), r.id);
        EXPECT_EQ(e->scroll_factor(), r.scroll);
        EXPECT_EQ(e->draw_order(), r.order);
        EXPECT_FLOAT_EQ(e->repeat_period(), r.period);
        ASSERT_NE(e->canvas(), nullptr);
        EXPECT_EQ(e->canvas()->name(), r.canvas);
        EXPECT_EQ(e->canvas()->blend_mode(), r.blend);
    }
}

TEST_F(FauvoEffects, TwoRunsShowTheSamePictureAtTheSameTimeAndReducedMotionHoldsIt) {
    for (const Row& r : ROWS) {
        SCOPED_TRACE(r.path);
        PaintingAmbientEffect* a = make(r.path);
        PaintingAmbientEffect* b = make(r.path);
        ASSERT_TRUE(a && b);
        // 150 steps of 1/60 s bring both clocks to about 2.5 s.
        for (int i = 0; i < 150; ++i) {
            a->process(1.0 / 60.0);
            b->process(1.0 / 60.0);
        }
        const std::vector<Vertex> shown = picture(*a);
        EXPECT_FALSE(shown.empty());
        EXPECT_TRUE(same(shown, picture(*b)));
        // Frozen, the clock and the picture stay; it is still drawn.
        a->set_reduce_motion(true);
        const double held = a->elapsed_time();
        for (int i = 0; i < 60; ++i) a->process(1.0 / 60.0);
        EXPECT_EQ(a->elapsed_time(), held);
        EXPECT_TRUE(same(picture(*a), shown));
        EXPECT_TRUE(a->canvas()->is_visible_in_tree());
        // Going on, it moves again from where it stopped.
        a->set_reduce_motion(false);
        // Half a second is added to the held time, so the second of steps spent frozen is not made
        // up afterwards.
        a->process(0.5);
        EXPECT_DOUBLE_EQ(a->elapsed_time(), held + 0.5);
        EXPECT_FALSE(same(picture(*a), shown));
    }
}

TEST_F(FauvoEffects, PollenWrapsAroundTheLayerBothWays) {
    // The numbers below rest on this grain's start and drift, so they are pinned first.
    const JunglePollenEffect::Grain g0 = JunglePollenEffect::grain(0);
    ASSERT_EQ(g0.start, (Vec2{0.0f, 0.0f}));
    ASSERT_FLOAT_EQ(g0.drift.x, 5.0f);
    ASSERT_FLOAT_EQ(g0.drift.y, -4.0f);
    // Past x 720 it comes back at 0: 145 s at 5 px/s is 725 px.
    EXPECT_NEAR(JunglePollenEffect::grain_centre(g0, 145.0f).x, 5.0f, 1e-2f);
    // At 400 s the drift alone reaches x 2000 and y -1600, several layers away, so a single
    // correction by 720 or 380 would not bring the grain back. The upper bounds are exclusive.
    for (float t : {1.0f, 20.0f, 145.0f, 400.0f}) {
        const Vec2 c = JunglePollenEffect::grain_centre(g0, t);
        EXPECT_GE(c.x, 0.0f);
        EXPECT_LT(c.x, 720.0f);
        EXPECT_GE(c.y, 0.0f);
        EXPECT_LT(c.y, 380.0f);
    }
    // Drifting up from the top edge it reappears at the bottom of the band.
    const float t = 5.0f;
    // The drift gives -20 and the sway at most 9 either way, so the raw height lies between -29
    // and -11 whatever the phase, and one band height of 380 brings it back.
    const float raw = g0.start.y + g0.drift.y * t + 9.0f * std::sin(0.95f * t + g0.phase);
    ASSERT_LT(raw, 0.0f);
    EXPECT_NEAR(JunglePollenEffect::grain_centre(g0, t).y, 380.0f + raw, 1e-3f);
}

TEST_F(FauvoEffects, TheLastWispStartsWhereTheFirstDoesLowerAndLonger) {
    // Wisp 5 shares its start x with wisp 0 but sits 55 px lower and spans 35 px more.
    const HeatHazeEffect::Wisp w0 = HeatHazeEffect::wisp(0), w5 = HeatHazeEffect::wisp(5);
    EXPECT_FLOAT_EQ(w0.start_x, 40.0f);
    EXPECT_FLOAT_EQ(w5.start_x, 40.0f);
    EXPECT_FLOAT_EQ(w0.base_y, 64.0f);
    EXPECT_FLOAT_EQ(w5.base_y, 119.0f);
    EXPECT_FLOAT_EQ(w0.span, 90.0f);
    EXPECT_FLOAT_EQ(w5.span, 125.0f);
    const std::vector<Vec2> pts = HeatHazeEffect::wisp_points(5, 0.0f);
    ASSERT_EQ(pts.size(), 9u);
    // The first and last points lie a full span apart, so the nine points cover the whole wisp.
    EXPECT_FLOAT_EQ(pts.back().x - pts.front().x, 125.0f);
}

TEST_F(FauvoEffects, AHangingLeafHangsStraightDownFromTheTopEdgeAtRest) {
    SwayingLeavesEffect::Hanging leaf = SwayingLeavesEffect::hanging(0);
    EXPECT_FLOAT_EQ(leaf.x, 24.0f);
    EXPECT_FLOAT_EQ(leaf.length, 26.0f);
    // Leaf 0's phase is 0: at t = 0 its angle is 0.
    const auto shape = SwayingLeavesEffect::hanging_shape(leaf, 0.0f);
    // Point 0 is the stem, 4 px above the top edge, and point 2 the tip: -4 + 26 = 22. Points 1
    // and 3 are the two sides, a full width apart, with point 1 on the left.
    EXPECT_EQ(shape[0], (Vec2{24.0f, -4.0f}));
    EXPECT_EQ(shape[2], (Vec2{24.0f, 22.0f}));
    EXPECT_NEAR(shape[1].x - shape[3].x, -2.0f * leaf.half_width, 1e-4f);
}

}  // namespace
}  // namespace kelvo
