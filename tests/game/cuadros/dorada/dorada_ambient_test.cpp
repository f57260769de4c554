// La Dorada's backdrop effects: the family's layer settings, found by their paths, and the
// pictures their formulas give at chosen times, frozen under reduced motion.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/class_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/cuadros/dorada/ambient/candle_flicker_effect.h"
#include "game/cuadros/dorada/ambient/gold_glints_effect.h"
#include "game/cuadros/dorada/ambient/incense_smoke_effect.h"
#include "game/cuadros/painting_registrations.h"
#include "game/fx/ambient/ambient_factory.h"

namespace kelvo {
namespace {

TEST(DoradaAmbient, TheLookFindsEachEffectByItsPathWithItsLayerSettings) {
    ClassRegistry classes;
    register_dorada(classes);
    SceneTree tree;
    struct Case {
        const char* path;
        const char* node;
        const char* id;
        Vec2 scroll;
        int order;
        float period;
        const char* canvas;
    };
    const Case cases[] = {
        {CandleFlickerEffect::CLASS_ID,
         "Ambient_candle_flicker_effect",
         "dorada_candles",
         {0.52f, 0.16f},
         -46,
         720.0f,
         "CandleFlickerCanvas"},
        {GoldGlintsEffect::CLASS_ID,
         "Ambient_gold_glints_effect",
         "dorada_glints",
         {0.58f, 0.24f},
         -43,
         740.0f,
         "GoldGlintsCanvas"},
        {IncenseSmokeEffect::CLASS_ID,
         "Ambient_incense_smoke_effect",
         "dorada_incense",
         {0.46f, 0.2f},
         -45,
         760.0f,
         "IncenseSmokeCanvas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto made = AmbientFactory::create(c.path, classes);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->name(), c.node);
        made->configure(nullptr, false, false);
        AmbientEffect* e = tree.root()->add_child(std::move(made));
        EXPECT_EQ(e->effect_id(), c.id);
        EXPECT_EQ(e->scroll_factor(), c.scroll);
        EXPECT_EQ(e->draw_order(), c.order);
        EXPECT_EQ(e->repeat_period(), c.period);
        ASSERT_EQ(e->child_count(), 1u);
        EXPECT_EQ(e->child(0)->name(), c.canvas);
    }
}

TEST(DoradaAmbient, FrozenFromTheStartTheyStandAtTimeZero) {
    SceneTree tree;
    std::vector<AmbientEffect*> effects;
    std::vector<std::unique_ptr<AmbientEffect>> made;
    made.push_back(std::make_unique<CandleFlickerEffect>());
    made.push_back(std::make_unique<GoldGlintsEffect>());
    made.push_back(std::make_unique<IncenseSmokeEffect>());
    for (auto& m : made) {
        m->configure(nullptr, false, true);
        effects.push_back(tree.root()->add_child(std::move(m)));
    }
    for (int i = 0; i < 20; ++i) tree.step_frame(0.5);
    for (AmbientEffect* e : effects) EXPECT_EQ(e->elapsed_time(), 0.0) << e->name();
    // Unfrozen later, the clock resumes from where it stood.
    effects[0]->set_reduce_motion(false);
    tree.step_frame(0.25);
    EXPECT_DOUBLE_EQ(effects[0]->elapsed_time(), 0.25);
    effects[0]->set_reduce_motion(true);
    tree.step_frame(1.0);
    EXPECT_DOUBLE_EQ(effects[0]->elapsed_time(), 0.25);

    // At t = 0 only the first and fourth glints lie in the shown part of their periods.
    std::vector<int> shown;
    for (int i = 0; i < GoldGlintsEffect::GLINTS; ++i)
        if (GoldGlintsEffect::glint_at(GoldGlintsEffect::glints()[static_cast<size_t>(i)], 0.0f).shown) shown.push_back(i);
    EXPECT_EQ(shown, (std::vector<int>{0, 3}));
    // Candles rest at 0.84 + 0.1 sin p + 0.06 sin 1.7p.
    const auto& c0 = CandleFlickerEffect::candles()[0];
    EXPECT_NEAR(CandleFlickerEffect::flick(c0, 0.0f), 0.84f + 0.1f * std::sin(0.2f) + 0.06f * std::sin(0.34f), 1e-6f);
}

TEST(DoradaAmbient, FormulasAtChosenTimes) {
    // Candles stay between 0.68 and 1.0 whatever the time.
    for (const auto& c : CandleFlickerEffect::candles())
        for (float t = 0.0f; t < 20.0f; t += 0.37f) {
            const float k = CandleFlickerEffect::flick(c, t);
            EXPECT_GE(k, 0.68f - 1e-5f);
            EXPECT_LE(k, 1.0f + 1e-5f);
        }
    // The last flake starts at x 10, wrapped by the repeat; flakes wrap at 310 px as they fall.
    EXPECT_FLOAT_EQ(GoldGlintsEffect::flake(17).x0, 10.0f);
    const GoldGlintsEffect::Flake f0 = GoldGlintsEffect::flake(0);
    EXPECT_FLOAT_EQ(f0.y0, 24.0f);
    const float wrap_t = (310.0f - 24.0f) / f0.vy + 1.0f;
    EXPECT_NEAR(GoldGlintsEffect::flake_at(f0, wrap_t).corners[0].y, f0.vy * 1.0f, 1e-3f);
    // A glint slides right while it shows and is gone after 24 % of its period.
    const auto& g0 = GoldGlintsEffect::glints()[0];
    const float start = g0.period - g0.phase;  // the glint's cycle begins here
    const auto mid = GoldGlintsEffect::glint_at(g0, start + 0.12f * g0.period);
    ASSERT_TRUE(mid.shown);
    EXPECT_NEAR(mid.alpha, 0.58f, 1e-4f);
    EXPECT_NEAR(mid.at.x, g0.at.x + 18.0f * 0.12f, 1e-3f);
    EXPECT_FALSE(GoldGlintsEffect::glint_at(g0, start + 0.25f * g0.period).shown);
    // The first plume's puffs rise its 210 px in about 10.8 s, fading in and out.
    const auto& p0 = IncenseSmokeEffect::plumes()[0];
    const float rise = 1.0f / (0.22f * p0.speed);
    EXPECT_NEAR(rise, 10.8f, 0.05f);
    const auto base = IncenseSmokeEffect::puff_at(p0, 0, 0.0f);
    EXPECT_FLOAT_EQ(base.at.y, 310.0f);
    EXPECT_NEAR(base.alpha, 0.0f, 1e-6f);
    const auto half = IncenseSmokeEffect::puff_at(p0, 0, rise * 0.5f);
    EXPECT_NEAR(half.at.y, 310.0f - 105.0f, 0.01f);
    EXPECT_NEAR(half.alpha, 0.11f, 1e-4f);
    EXPECT_NEAR(half.radius, 16.0f * (0.55f + 0.85f * 0.5f), 1e-3f);
}

}  // namespace
}  // namespace kelvo
