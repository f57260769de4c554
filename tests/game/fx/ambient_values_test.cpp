// The ambient effects' items at fixed times: positions, sizes and alphas worked out by hand from
// the effects' tables, and what each draws with and without the soft dot.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_tree.h"
#include "game/fx/ambient/effects/charcoal_dust_effect.h"
#include "game/fx/ambient/effects/chimney_smoke_effect.h"
#include "game/fx/ambient/effects/distant_birds_effect.h"
#include "game/fx/ambient/effects/distant_rain_effect.h"
#include "game/fx/ambient/effects/distant_ships_effect.h"
#include "game/fx/ambient/effects/hanging_canvases_effect.h"
#include "game/fx/ambient/effects/lantern_flicker_effect.h"
#include "game/fx/ambient/effects/light_shafts_effect.h"
#include "game/fx/ambient/effects/lighthouse_beam_effect.h"
#include "game/fx/ambient/effects/paint_embers_effect.h"
#include "game/fx/ambient/effects/sketch_lines_effect.h"

namespace kelvo {
namespace {

constexpr float EPS = 2e-3f;

void expect_near(Vec2 got, Vec2 want, float eps = EPS) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
}

// The ops a canvas effect records at its current clock.
DrawList painted(const CanvasAmbientEffect& effect) {
    DrawList list;
    Canvas canvas(list);
    effect.paint(canvas);
    return list;
}

TEST(AmbientValues, CharcoalMotesStartWhereTheirIndexPutsThem) {
    CharcoalDustEffect::Mote m0 = CharcoalDustEffect::mote(0);
    ambient::Mark at0 = CharcoalDustEffect::mote_at(m0, 0.0f);
    EXPECT_EQ(m0.color, (Color{0.95f, 0.91f, 0.82f}));  // every third mote is light
    expect_near(at0.at, {0, 0});
    EXPECT_NEAR(at0.radius, 0.95f, EPS);
    EXPECT_NEAR(at0.color.a, 0.13f, EPS);

    CharcoalDustEffect::Mote m1 = CharcoalDustEffect::mote(1);
    EXPECT_EQ(m1.color, (Color{0.18f, 0.16f, 0.14f}));
    expect_near(m1.start, {83.7f, 47.3f});
    expect_near(m1.velocity, {9.4f, -1.8f});
    EXPECT_NEAR(m1.radius, 1.26f, EPS);
    EXPECT_NEAR(m1.alpha, 0.27f, EPS);
    // Ten seconds on: drifted 94 px right and 18 up, bobbing by 7·sin(8 + 1.13), all wrapped.
    ambient::Mark later = CharcoalDustEffect::mote_at(m1, 10.0f);
    expect_near(later.at, {177.7f, 29.3f + 7.0f * std::sin(8.0f + 1.13f)});
    // A mote that drifts off the top of the band comes back at its bottom.
    ambient::Mark wrapped = CharcoalDustEffect::mote_at(m1, 40.0f);
    EXPECT_NEAR(wrapped.at.y, 47.3f - 72.0f + 7.0f * std::sin(32.0f + 1.13f) + 380.0f, EPS);
}

TEST(AmbientValues, SmokePuffsRiseAndGrowThroughTheirLives) {
    struct Case {
        int stack, puff;
        float t, life;
    };
    for (const Case& c : {Case{0, 0, 0.0f, 0.0f}, Case{0, 1, 0.0f, 1.0f / 7.0f}, Case{1, 0, 0.0f, 0.31f}, Case{0, 0, 5.0f, 0.55f},
                          Case{2, 3, 0.0f, 3.0f / 7.0f + 0.62f - 1.0f}}) {
        EXPECT_NEAR(ChimneySmokeEffect::life(c.stack, c.puff, c.t), c.life, 1e-4f) << c.stack << "/" << c.puff << " at " << c.t;
    }
    // Life 0: the smallest puff, invisible, at the chimney itself.
    ambient::Mark first = ChimneySmokeEffect::puff_at(0, 0, 0.0f);
    expect_near(first.at, {175, 182});
    EXPECT_NEAR(first.radius, 5.0f, EPS);
    EXPECT_NEAR(first.color.a, 0.0f, EPS);
    // Puff 1 is a seventh of a life further: risen, drifted and wobbling 1.4 rad ahead.
    ambient::Mark second = ChimneySmokeEffect::puff_at(0, 1, 0.0f);
    const float l = 1.0f / 7.0f;
    expect_near(second.at, {175.0f + 34.0f * l + std::sin(1.4f) * (4.0f + 8.0f * l), 182.0f - 115.0f * l});
    EXPECT_NEAR(second.radius, lerp(5.0f, 22.0f, l), EPS);
    EXPECT_NEAR(second.color.a, 0.21f * std::sin(PI * l), EPS);
}

TEST(AmbientValues, BirdsAreShallowVsGlidingRight) {
    auto w = DistantBirdsEffect::wings_at(DistantBirdsEffect::bird(0), 0.0f);
    expect_near(w[0].a, {176.8f, 52});
    expect_near(w[0].b, {180, 52.5f});
    expect_near(w[1].a, {180, 52.5f});
    expect_near(w[1].b, {183.2f, 52});
    EXPECT_NEAR(w[0].color.a, 0.36f, EPS);

    // Bird 7 is the second flock's third bird: faster flock, wider wings, its own phase.
    DistantBirdsEffect::Bird b7 = DistantBirdsEffect::bird(7);
    expect_near(b7.start, {602, 82});
    EXPECT_NEAR(b7.speed, 11.5f, EPS);
    EXPECT_NEAR(b7.half_span, 4.6f, EPS);
    EXPECT_NEAR(b7.flap_frequency, 4.1f, EPS);
    EXPECT_NEAR(b7.alpha, 0.36f, EPS);
    // Past the period's end it comes round from the left.
    auto far = DistantBirdsEffect::wings_at(b7, 30.0f);
    EXPECT_NEAR(far[0].b.x, 602.0f + 345.0f - 860.0f, EPS);
}

TEST(AmbientValues, RainFadesOutOverTheBottomOfItsBand) {
    DistantRainEffect::Streak s0 = DistantRainEffect::streak(0);
    expect_near(s0.start, {0, 0});
    EXPECT_NEAR(s0.speed, 75.0f, EPS);
    EXPECT_NEAR(s0.length, 11.0f, EPS);
    EXPECT_NEAR(s0.alpha, 0.14f, EPS);
    struct Case {
        float y, share;
    };
    for (const Case& c : {Case{0, 1}, Case{208, 1}, Case{264, 0.5f}, Case{300, 0.0844f}, Case{319, 0.00036f}}) {
        EXPECT_NEAR(DistantRainEffect::fade_at(1.0f, c.y), c.share, 1e-3f) << "y " << c.y;
    }
    // Falling down and to the left: after 1 s streak 0 has its top at (-16.5 wrapped, 75).
    auto seg = DistantRainEffect::streak_at(s0, 1.0f);
    ASSERT_TRUE(seg.has_value());
    expect_near(seg->a, {680.0f - 16.5f, 75.0f});
    EXPECT_NEAR(seg->a.distance_to(seg->b), 11.0f, EPS);
    EXPECT_LT(seg->b.x, seg->a.x);
    // Its top at 300 px: drawn at 0.08 of its alpha; at 319: not drawn at all.
    seg = DistantRainEffect::streak_at(s0, 4.0f);
    ASSERT_TRUE(seg.has_value());
    EXPECT_NEAR(seg->color.a, 0.14f * 0.0844f, 1e-3f);
    EXPECT_FALSE(DistantRainEffect::streak_at(s0, 319.0f / 75.0f).has_value());
}

TEST(AmbientValues, EmbersRiseFromTheBottomAndGlowHalfwayUp) {
    PaintEmbersEffect::Ember e0 = PaintEmbersEffect::ember(0);
    EXPECT_EQ(e0.color, (Color{0.98f, 0.48f, 0.18f}));
    EXPECT_NEAR(e0.phase, 0.0f, EPS);
    EXPECT_NEAR(e0.speed, 0.032f, 1e-5f);
    ambient::Mark born = PaintEmbersEffect::ember_at(e0, 0.0f);
    EXPECT_NEAR(born.at.y, 390.0f, EPS);
    EXPECT_NEAR(born.color.a, 0.0f, EPS);
    const float half_life = 0.5f / e0.speed;
    ambient::Mark mid = PaintEmbersEffect::ember_at(e0, half_life);
    EXPECT_NEAR(mid.at.y, 210.0f, 0.01f);
    EXPECT_NEAR(mid.color.a, 0.24f, EPS);
    EXPECT_NEAR(mid.at.x, 5.0f * std::sin(0.65f * half_life), EPS);
    EXPECT_EQ(PaintEmbersEffect::ember(1).color, (Color{1.0f, 0.72f, 0.28f}));
}

TEST(AmbientValues, LanternsFlickerWithinTheirBoundsAndShaftsLean) {
    EXPECT_NEAR(LanternFlickerEffect::flicker(LanternFlickerEffect::lantern(0), 0.0f), 0.929f, 1e-3f);
    float lo = 2.0f, hi = 0.0f;
    for (int i = 0; i < LanternFlickerEffect::COUNT; ++i) {
        for (float t = 0.0f; t < 60.0f; t += 0.01f) {
            float f = LanternFlickerEffect::flicker(LanternFlickerEffect::lantern(i), t);
            lo = std::min(lo, f), hi = std::max(hi, f);
        }
    }
    EXPECT_GE(lo, 0.68f - 1e-4f);
    EXPECT_LE(hi, 1.0f + 1e-4f);

    LightShaftsEffect::Quad q = LightShaftsEffect::shaft_at(LightShaftsEffect::shaft(0), 0.0f);
    EXPECT_NEAR(q.alpha, 0.1092f, 1e-4f);
    expect_near(q.corners[0], {95, -20});
    expect_near(q.corners[1], {131, -20});
    expect_near(q.corners[2], {294, 340});
    expect_near(q.corners[3], {200, 340});
}

TEST(AmbientValues, LighthouseFacesTheViewerAtTheStartFromEitherLamp) {
    struct Case {
        bool alpha_mid;
        Vec2 lamp;
    };
    for (const Case& c : {Case{false, {118, 102}}, Case{true, {114, 68}}}) {
        LighthouseBeamEffect::Beam b = LighthouseBeamEffect::beam_at(0.0f, c.alpha_mid);
        expect_near(b.lamp, c.lamp);
        EXPECT_NEAR(b.angle, -0.14f, EPS);
        EXPECT_NEAR(b.reach, 390.0f, EPS);
        EXPECT_NEAR(b.beam_alpha, 0.26f, EPS);
        EXPECT_NEAR(b.lamp_alpha, 0.34f, EPS);
        expect_near(b.far_corners[0], c.lamp + Vec2{378.35f, -94.6f}, 0.05f);
        expect_near(b.far_corners[1], c.lamp + Vec2{389.76f, -13.64f}, 0.05f);
    }
    // A quarter of its cycle on, the beam is side on at the low end of its swing: half its reach.
    LighthouseBeamEffect::Beam side = LighthouseBeamEffect::beam_at(PI / 2.0f / 0.55f, false);
    EXPECT_NEAR(side.angle, 0.14f, EPS);
    EXPECT_NEAR(side.facing, 0.5f, EPS);
    EXPECT_NEAR(side.reach, 300.0f, 0.01f);
}

TEST(AmbientValues, ShipsBobAndRollAboutTheirWaterline) {
    DistantShipsEffect::Pose p = DistantShipsEffect::pose_at(DistantShipsEffect::ship(0), 0.0f);
    EXPECT_NEAR(p.position.x, 225.0f, EPS);
    EXPECT_NEAR(p.position.y, 236.59f, 0.01f);
    EXPECT_NEAR(p.rotation, 0.0406f, 1e-4f);
    DistantShipsEffect::Pose q = DistantShipsEffect::pose_at(DistantShipsEffect::ship(2), 2.0f);
    const float u = 0.96f * 2.0f + 4.2f;
    EXPECT_NEAR(q.position.y, 238.0f + 1.6f * std::sin(u), EPS);
    EXPECT_NEAR(q.rotation, 0.048f * std::cos(0.85f * u), 1e-5f);
    Rect2 r = HangingCanvasesEffect::canvas_rect(HangingCanvasesEffect::hanging(0));
    EXPECT_EQ(r, (Rect2{-20, 30, 40, 52}));
}

TEST(AmbientValues, StrokesDrawThemselvesInHoldAndFade) {
    EXPECT_EQ(SketchLinesEffect::stroke_points(0).size(), 14u);  // arch
    EXPECT_EQ(SketchLinesEffect::stroke_points(1).size(), 12u);  // line
    auto circle = SketchLinesEffect::stroke_points(2);
    ASSERT_EQ(circle.size(), 19u);
    EXPECT_EQ(circle.front(), circle.back());
    // The arch rises from its left foot, crowns at the full height and lands on its right foot.
    auto arch = SketchLinesEffect::stroke_points(0);
    expect_near(arch.front(), {68, 128});
    expect_near(arch[1], {68, 128 - 27.9f});
    expect_near(arch[7], {120, 128 - 62.0f});
    expect_near(arch.back(), {172, 128});

    struct Case {
        int stroke;
        float t;
        bool drawn;
        float alpha;
        int whole;
        float frac;
    };
    const Case cases[] = {
        {0, 0.0f, false, 0.0f, 0, 0.0f},     // just begun: fully transparent
        {0, 1.5f, true, 0.34f, 5, 0.778f},   // u 0.2 of 13 segments
        {1, 0.0f, true, 0.34f, 5, 0.0327f},  // u 0.206 of 11 segments
        {0, 6.0f, true, 0.2217f, 13, 0.0f},  // u 0.8: whole and fading
        {0, 7.2f, false, 0.0f, 0, 0.0f},     // u 0.96: gone
        {0, 0.3f, true, 0.17f, 1, 0.1556f},  // u 0.04: fading in, 0.089 of it drawn
    };
    for (const Case& c : cases) {
        const auto points = SketchLinesEffect::stroke_points(c.stroke);
        const int segments = static_cast<int>(points.size()) - 1;
        SketchLinesEffect::Reveal r = SketchLinesEffect::reveal(SketchLinesEffect::cycle_position(c.stroke, c.t), segments);
        SCOPED_TRACE(::testing::Message() << "stroke " << c.stroke << " at " << c.t);
        EXPECT_EQ(r.drawn, c.drawn);
        EXPECT_NEAR(r.alpha, c.alpha, 1e-3f);
        if (!c.drawn) continue;
        EXPECT_EQ(r.whole, c.whole);
        EXPECT_NEAR(r.frac, c.frac, 2e-3f);
        // The polyline runs through the whole segments and, for a part above 0.01, a last point.
        auto shown = SketchLinesEffect::revealed_points(points, r);
        const size_t want = static_cast<size_t>(c.whole) + 1 + (c.whole < segments && c.frac > 0.01f ? 1 : 0);
        ASSERT_EQ(shown.size(), want);
        if (shown.size() > static_cast<size_t>(c.whole) + 1)
            expect_near(shown.back(), lerp(points[c.whole], points[c.whole + 1], c.frac), 0.01f);
    }
}

// A tree with one effect in it, configured and set up, its clock moved on to `t`.
template <class Effect>
Effect* effect_at(SceneTree& tree, float t, std::shared_ptr<Texture> dot, bool alpha_mid = false) {
    auto owned = std::make_unique<Effect>();
    owned->configure(nullptr, alpha_mid, false, std::move(dot));
    Effect* e = tree.root()->add_child(std::move(owned));
    if (t > 0.0f) tree.step_frame(t);
    return e;
}

size_t count_ops(const DrawList& list, DrawOpKind kind) {
    size_t n = 0;
    for (const DrawOp& op : list.ops) n += op.kind == kind ? 1 : 0;
    return n;
}

TEST(AmbientValues, DotsOrPlainCirclesEachAtItsOwnAlpha) {
    SceneTree tree;
    auto dot = AmbientEffect::make_soft_dot_texture();
    struct Case {
        const char* what;
        CanvasAmbientEffect* with_dot;
        CanvasAmbientEffect* without;
        size_t marks;
    };
    const float half_life = 0.5f / 0.032f;
    const Case cases[] = {
        {"polvo", effect_at<CharcoalDustEffect>(tree, 0.0f, dot), effect_at<CharcoalDustEffect>(tree, 0.0f, nullptr), 30},
        {"humo", effect_at<ChimneySmokeEffect>(tree, 0.0f, dot), effect_at<ChimneySmokeEffect>(tree, 0.0f, nullptr), 21},
        {"brasas", effect_at<PaintEmbersEffect>(tree, half_life, dot), effect_at<PaintEmbersEffect>(tree, 0.0f, nullptr), 26},
        {"faroles", effect_at<LanternFlickerEffect>(tree, 0.0f, dot), effect_at<LanternFlickerEffect>(tree, 0.0f, nullptr), 5},
    };
    for (const Case& c : cases) {
        DrawList dotted = painted(*c.with_dot), plain = painted(*c.without);
        const size_t per_mark = std::string(c.what) == "faroles" ? 2 : 1;  // a lantern is a halo and a core
        EXPECT_EQ(count_ops(dotted, DrawOpKind::Texture), c.marks * per_mark) << c.what;
        EXPECT_EQ(count_ops(dotted, DrawOpKind::Circle), 0u) << c.what;
        EXPECT_EQ(count_ops(plain, DrawOpKind::Circle), c.marks) << c.what;
        EXPECT_EQ(count_ops(plain, DrawOpKind::Texture), 0u) << c.what;
    }
    // Ember 0 at half its life: its dot at 0.9 of its full alpha, 2.6 radii each side.
    const DrawList embers = painted(*cases[2].with_dot);
    const DrawOp& op = embers.ops[0];
    EXPECT_NEAR(op.color.a, 0.9f * 0.24f, 1e-3f);
    const Vertex& tl = embers.vertices[op.first_vertex];
    const Vertex& br = embers.vertices[op.first_vertex + 2];
    EXPECT_NEAR(br.x - tl.x, 2.0f * 2.6f * 1.2f, 1e-3f);
    EXPECT_NEAR((tl.y + br.y) / 2.0f, 210.0f, 0.01f);
    // A lantern without the dot is one faint disc of its full radius.
    const DrawList lanterns = painted(*cases[3].without);
    EXPECT_NEAR(lanterns.ops[0].color.a, 0.28f * 0.13f * 0.929f, 1e-3f);

    // Birds and rain draw one batch of separate segments, with or without the dot.
    auto* birds = effect_at<DistantBirdsEffect>(tree, 0.0f, dot);
    EXPECT_EQ(count_ops(painted(*birds), DrawOpKind::Line), 20u);
    auto* rain = effect_at<DistantRainEffect>(tree, 0.0f, nullptr);
    const DrawList streaks = painted(*rain);
    EXPECT_EQ(count_ops(streaks, DrawOpKind::Texture), 0u);
    EXPECT_GT(count_ops(streaks, DrawOpKind::Line), 20u);
}

}  // namespace
}  // namespace kelvo
