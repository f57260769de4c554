// The cathedral's backdrop effects: where motes drift and wrap, glints that only draw while they
// shine, shafts that fade toward the floor, the same picture at the same clock, and a still picture
// at clock 0 under reduced motion.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene_tree.h"
#include "game/cuadros/musa_rota/ambient/cathedral_effects.h"

namespace kelvo {
namespace {

template <class Effect>
Effect* effect_at(SceneTree& tree, float t, bool frozen = false) {
    auto owned = std::make_unique<Effect>();
    owned->configure(nullptr, false, frozen, nullptr);
    Effect* e = tree.root()->add_child(std::move(owned));
    if (t > 0.0f) tree.step_frame(t);
    return e;
}

DrawList painted(const CanvasAmbientEffect& effect) {
    DrawList list;
    Canvas canvas(list);
    effect.paint(canvas);
    return list;
}

size_t count_ops(const DrawList& list, DrawOpKind kind) {
    size_t n = 0;
    for (const DrawOp& op : list.ops) n += op.kind == kind ? 1 : 0;
    return n;
}

TEST(MusaRotaEffects, MotesDriftRightBobAndComeBackAtTheOppositeEdge) {
    // Mote 1: from (89.3, 53.7), drifting (6.3, -1.4) px/s.
    const CathedralDustEffect::Mote m = CathedralDustEffect::mote(1);
    EXPECT_NEAR(m.start.x, 89.3f, 1e-3f);
    EXPECT_NEAR(m.drift.x, 6.3f, 1e-3f);
    EXPECT_NEAR(m.drift.y, -1.4f, 1e-3f);
    struct Case {
        const char* name;
        float t;
        Vec2 at;
    };
    const auto bob = [&](float t) { return 6.0f * std::sin(0.7f * t + m.phase); };
    const Case cases[] = {
        {"at rest", 0.0f, Vec2{89.3f, 53.7f + bob(0.0f)}},
        {"past the right edge of its period", 110.0f, Vec2{89.3f + 693.0f - 720.0f, 53.7f - 154.0f + bob(110.0f) + 380.0f}},
        {"past the top", 40.0f, Vec2{89.3f + 252.0f, 53.7f - 56.0f + bob(40.0f) + 380.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = CathedralDustEffect::mote_at(m, c.t);
        EXPECT_NEAR(d.at.x, c.at.x, 2e-2f);
        EXPECT_NEAR(d.at.y, c.at.y, 2e-2f);
        EXPECT_GE(d.at.x, 0.0f);
        EXPECT_LT(d.at.x, 720.0f);
        EXPECT_GE(d.at.y, 0.0f);
        EXPECT_LT(d.at.y, 380.0f);
    }
}

TEST(MusaRotaEffects, AGlintWeakerThanItsThresholdDrawsNothing) {
    SceneTree tree;
    for (float t : {0.0f, 1.3f, 7.7f}) {
        SCOPED_TRACE(t);
        ShardGlintsEffect* e = effect_at<ShardGlintsEffect>(tree, t);
        const int shining = e->shining_at(e->clock());
        EXPECT_LT(shining, ShardGlintsEffect::COUNT / 2);  // only a few at any moment
        const DrawList list = painted(*e);
        // A diamond and a flare for each glint that shines, nothing for the others.
        EXPECT_EQ(count_ops(list, DrawOpKind::Polygon), static_cast<size_t>(shining));
        EXPECT_EQ(count_ops(list, DrawOpKind::Line) + count_ops(list, DrawOpKind::Polyline), static_cast<size_t>(shining));
        e->queue_free();
        tree.step_frame(0.0);
    }
    const ShardGlintsEffect::Glint g = ShardGlintsEffect::glint(0);
    // Glint 0's phase is 0: at t = 0 it is dark; a quarter of its cycle later it is at full strength.
    EXPECT_FLOAT_EQ(ShardGlintsEffect::strength(g, 0.0f), 0.0f);
    EXPECT_NEAR(ShardGlintsEffect::strength(g, 1.5707963f / g.frequency), 1.0f, 1e-5f);
}

TEST(MusaRotaEffects, ShaftsLeanRightSwayAndFadeToNothingAtTheirFoot) {
    SceneTree tree;
    CathedralShaftsEffect* e = effect_at<CathedralShaftsEffect>(tree, 2.0f);
    const DrawList list = painted(*e);
    ASSERT_EQ(count_ops(list, DrawOpKind::Polygon), 4u);
    const auto& s = CathedralShaftsEffect::SHAFTS[2];
    const auto c = CathedralShaftsEffect::corners(s, 2.0f);
    const float w = std::sin(s.frequency * 2.0f + s.phase);
    EXPECT_NEAR(c[0].x, 420.0f + 4.5f * w, 1e-3f);
    EXPECT_FLOAT_EQ(c[0].y, -24.0f);
    EXPECT_NEAR(c[3].x - c[0].x, 98.0f, 1e-3f);
    EXPECT_NEAR(c[2].x - c[3].x, 106.0f, 1e-3f);
    EXPECT_FLOAT_EQ(c[2].y, 360.0f);
    EXPECT_NEAR(CathedralShaftsEffect::top_alpha(s, 2.0f), 0.14f * (0.76f + 0.24f * w), 1e-5f);
    // The third polygon's bottom corners carry no light.
    const DrawOp& op = list.ops[2];
    EXPECT_EQ(list.vertices[op.first_vertex + 2].color >> 24, 0u);  // straight RGBA8, alpha on top
}

TEST(MusaRotaEffects, FrozenFromTheStartEachShowsClockZeroAndTheSameClockTheSamePicture) {
    SceneTree tree;
    auto* dust = effect_at<CathedralDustEffect>(tree, 0.0f, true);
    auto* shafts = effect_at<CathedralShaftsEffect>(tree, 0.0f, true);
    auto* glints = effect_at<ShardGlintsEffect>(tree, 0.0f, true);
    const DrawList before = painted(*dust);
    for (int i = 0; i < 30; ++i) tree.step_frame(0.25);
    for (const PaintingAmbientEffect* e : std::initializer_list<const PaintingAmbientEffect*>{dust, shafts, glints})
        EXPECT_EQ(e->clock(), 0.0f);
    const DrawList after = painted(*dust);
    ASSERT_EQ(after.vertices.size(), before.vertices.size());
    for (size_t i = 0; i < after.vertices.size(); ++i) {
        EXPECT_EQ(after.vertices[i].x, before.vertices[i].x);
        EXPECT_EQ(after.vertices[i].y, before.vertices[i].y);
    }
    // Each effect made its canvas under its own name and keeps to its layer of the backdrop.
    EXPECT_TRUE(dust->find_child("CathedralDustCanvas"));
    EXPECT_TRUE(shafts->find_child("CathedralShaftsCanvas"));
    EXPECT_TRUE(glints->find_child("ShardGlintsCanvas"));
    EXPECT_EQ(dust->draw_order(), -42);
    EXPECT_EQ(shafts->draw_order(), -44);
    EXPECT_EQ(glints->draw_order(), -40);
    EXPECT_EQ(dust->effect_id(), "cathedral_dust");
    EXPECT_FLOAT_EQ(shafts->repeat_period(), 780.0f);
}

}  // namespace
}  // namespace kelvo
