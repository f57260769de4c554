// The ambient effect base and factory: the soft dot, the clock on game time, freezing, shader
// clocks, what each shared effect sets for itself, and how names become effects.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>

#include "engine/app/class_registry.h"
#include "engine/io/files.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_tree.h"
#include "game/core/game_data.h"
#include "game/fx/ambient/ambient_factory.h"
#include "game/fx/ambient/background_look.h"
#include "game/fx/ambient/effects/distant_ships_effect.h"
#include "game/fx/ambient/effects/hanging_canvases_effect.h"
#include "game/fx/ambient/effects/pigment_blooms_effect.h"
#include "game/fx/ambient/effects/sketch_lines_effect.h"
#include "game/fx/ambient/shader_sheet_effect.h"

namespace kelvo {
namespace {

// A stand-in effect that shows the base's hooks: when they ran and what the effect saw then.
class ProbeEffect : public AmbientEffect {
public:
    using AmbientEffect::register_shader;
    struct Call {
        bool frozen;
        bool in_tree;
    };
    std::vector<Call> motion_calls;
    int set_ups = 0;
    std::vector<double> ticks;  // the clock at each tick

protected:
    void set_up() override {
        ++set_ups;
        set_layer_settings("sonda", {0.5f, 0.25f}, -60, 700.0f);
    }
    void on_reduce_motion_changed(bool frozen) override { motion_calls.push_back({frozen, is_inside_tree()}); }
    void tick_ambient(double) override { ticks.push_back(elapsed_time()); }
};

// A node that is not an ambient effect, registered under an effect-like id.
class NotAnEffect : public Node {};

TEST(SoftDot, FallsSmoothlyFromTheCentreToNothing) {
    Image dot = AmbientEffect::make_soft_dot_image();
    ASSERT_EQ(dot.width(), 24);
    ASSERT_EQ(dot.height(), 24);
    struct Case {
        int x, y;
        float alpha;
    };
    for (const Case& c : {Case{11, 11, 0.989f}, Case{12, 12, 0.989f}, Case{6, 11, 0.53f}, Case{0, 11, 0.0f}, Case{0, 0, 0.0f},
                          Case{23, 0, 0.0f}, Case{0, 23, 0.0f}, Case{23, 23, 0.0f}, Case{11, 0, 0.0f}}) {
        Color px = dot.get_pixel(c.x, c.y);
        EXPECT_NEAR(px.a, c.alpha, 3.0f / 255.0f) << c.x << "," << c.y;
        EXPECT_EQ(px.r, 1.0f);
    }
    // Symmetric: the dot has no favoured side.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) EXPECT_EQ(dot.get_pixel(x, y).a, dot.get_pixel(23 - x, 23 - y).a);
}

TEST(AmbientEffectLifecycle, ConfigureRunsItsHookBeforeTheTreeAndSetUpRunsOnce) {
    SceneTree tree;
    auto owned = std::make_unique<ProbeEffect>();
    ProbeEffect* e = owned.get();
    auto look = std::make_shared<const BackgroundLook>();
    auto dot = AmbientEffect::make_soft_dot_texture();
    e->configure(look, true, true, dot);
    ASSERT_EQ(e->motion_calls.size(), 1u);
    EXPECT_TRUE(e->motion_calls[0].frozen);
    EXPECT_FALSE(e->motion_calls[0].in_tree);
    EXPECT_EQ(e->set_ups, 0);
    EXPECT_EQ(e->look(), look);
    EXPECT_TRUE(e->has_alpha_mid());
    EXPECT_EQ(e->dot_tex(), dot);

    tree.root()->add_child(std::move(owned));
    EXPECT_EQ(e->set_ups, 1);
    EXPECT_EQ(e->effect_id(), "sonda");
    EXPECT_EQ(e->draw_order(), -60);
    EXPECT_EQ(e->scroll_factor(), (Vec2{0.5f, 0.25f}));
    EXPECT_EQ(e->repeat_period(), 700.0f);
    // Leaving and entering again (a reparent) builds nothing twice.
    auto* holder = tree.root()->add<Node>("Otro");
    e->reparent(holder);
    EXPECT_EQ(e->set_ups, 1);
}

TEST(AmbientEffectLifecycle, FrozenTheClockHoldsAndResumesWithoutAJump) {
    SceneTree tree;
    auto* e = tree.root()->add<ProbeEffect>();
    for (int i = 0; i < 5; ++i) tree.step_frame(1.0);
    EXPECT_DOUBLE_EQ(e->elapsed_time(), 5.0);
    EXPECT_EQ(e->ticks.size(), 5u);
    EXPECT_TRUE(e->is_animating());

    e->set_reduce_motion(true);
    EXPECT_FALSE(e->is_animating());
    for (int i = 0; i < 60; ++i) tree.step_frame(1.0);
    EXPECT_DOUBLE_EQ(e->elapsed_time(), 5.0);
    EXPECT_EQ(e->ticks.size(), 5u);  // no tick while frozen

    e->set_reduce_motion(false);
    tree.step_frame(0.5);
    EXPECT_DOUBLE_EQ(e->elapsed_time(), 5.5);
    EXPECT_DOUBLE_EQ(e->ticks.back(), 5.5);  // the tick sees the clock already moved on
}

TEST(AmbientEffectLifecycle, FrozenFromCreationShowsTimeZero) {
    SceneTree tree;
    auto ships = std::make_unique<DistantShipsEffect>();
    auto canvases = std::make_unique<HangingCanvasesEffect>();
    auto sketch = std::make_unique<SketchLinesEffect>();
    for (AmbientEffect* e : std::initializer_list<AmbientEffect*>{ships.get(), canvases.get(), sketch.get()})
        e->configure(nullptr, false, true);
    auto* s = tree.root()->add_child(std::move(ships));
    auto* c = tree.root()->add_child(std::move(canvases));
    auto* k = tree.root()->add_child(std::move(sketch));
    for (int i = 0; i < 30; ++i) tree.step_frame(0.25);
    EXPECT_EQ(k->elapsed_time(), 0.0);
    for (int i = 0; i < DistantShipsEffect::COUNT; ++i) {
        EXPECT_EQ(s->ship_node(i)->position(), DistantShipsEffect::ship(i).position);
        EXPECT_EQ(s->ship_node(i)->rotation(), 0.0f);
        EXPECT_EQ(c->pivot(i)->rotation(), 0.0f);
    }
    // Unfrozen, they take their poses from the clock.
    s->set_reduce_motion(false);
    c->set_reduce_motion(false);
    tree.step_frame(0.001);
    EXPECT_NEAR(s->ship_node(0)->position().y, 236.59f, 0.01f);
    EXPECT_NEAR(s->ship_node(0)->rotation(), 0.0406f, 2e-4f);
    EXPECT_NEAR(c->pivot(0)->rotation(), 0.052f * std::sin(0.62f * 0.001f + 0.4f), 1e-6f);
}

TEST(AmbientEffectLifecycle, RunsOnGameTimeSoTheSlowAssistSlowsIt) {
    SceneTree tree;
    auto* e = tree.root()->add<ProbeEffect>();
    tree.set_time_scale(0.8);
    tree.advance(1.0);
    EXPECT_NEAR(e->elapsed_time(), 0.8, 1e-9);
    tree.set_time_scale(0.0);  // a hit stop
    tree.advance(0.05);
    EXPECT_NEAR(e->elapsed_time(), 0.8, 1e-9);
}

TEST(AmbientEffectLifecycle, ShaderClocksFollowFromRegistrationOnAndHoldWhenFrozen) {
    SceneTree tree;
    auto* e = tree.root()->add<ProbeEffect>();
    tree.step_frame(3.5);
    auto m = std::make_shared<ShaderMaterial>(Shader::from_source("prueba", ""));
    e->register_shader(m);
    ASSERT_NE(m->param("flow_time"), nullptr);
    EXPECT_FLOAT_EQ(m->param("flow_time")->v[0], 3.5f);
    e->register_shader(m);
    e->register_shader(nullptr);
    EXPECT_EQ(e->shader_materials().size(), 1u);
    tree.step_frame(1.0);
    EXPECT_FLOAT_EQ(m->param("flow_time")->v[0], 4.5f);
    e->set_reduce_motion(true);
    tree.step_frame(1.0);
    EXPECT_FLOAT_EQ(m->param("flow_time")->v[0], 4.5f);
}

TEST(AmbientEffectLifecycle, ASheetConfiguredFrozenKeepsItsShaderAtZero) {
    SceneTree tree;
    ClassRegistry none;
    auto sheet = AmbientFactory::create("sea_shimmer", none);
    ASSERT_NE(sheet, nullptr);
    sheet->configure(nullptr, false, true);
    auto* e = dynamic_cast<ShaderSheetEffect*>(tree.root()->add_child(std::move(sheet)));
    ASSERT_NE(e, nullptr);
    for (int i = 0; i < 10; ++i) tree.step_frame(1.0);
    ASSERT_NE(e->material(), nullptr);
    EXPECT_FLOAT_EQ(e->material()->param("flow_time")->v[0], 0.0f);
    EXPECT_FLOAT_EQ(e->material()->param("intensity")->v[0], 0.54f);
    EXPECT_EQ(e->rect()->name(), "SeaStrip");
    EXPECT_EQ(e->rect()->position(), (Vec2{0, 212}));
    EXPECT_EQ(e->rect()->size(), (Vec2{780, 170}));
    e->set_reduce_motion(false);
    tree.step_frame(2.0);
    EXPECT_FLOAT_EQ(e->material()->param("flow_time")->v[0], 2.0f);
}

// Soft blooms are painted at half their pixels into a picture of their own, every other frame, and that
// picture stands where the sheet would: the shader runs over a quarter of the texels. The sea's
// sharp glitter is still painted straight onto the screen.
TEST(AmbientEffectLifecycle, SoftSheetsArePaintedAtHalfTheirPixelsAndShownWhereTheSheetStands) {
    SceneTree tree;
    ClassRegistry none;
    std::vector<ShaderSheetEffect*> sheets;
    for (const char* id : {"pigment_blooms", "sea_shimmer"}) {
        auto made = AmbientFactory::create(id, none);
        ASSERT_NE(made, nullptr);
        made->configure(nullptr, false, false);
        sheets.push_back(dynamic_cast<ShaderSheetEffect*>(tree.root()->add_child(std::move(made))));
        ASSERT_NE(sheets.back(), nullptr);
    }
    auto renderer = Renderer::create_null();
    renderer->render_frame(tree, Viewport{});
    const FrameData& rec = renderer->recorded();
    ShaderSheetEffect* blooms = sheets[0];
    ASSERT_NE(blooms->pass(), nullptr);
    auto painted = [&] {
        return std::find_if(rec.passes.begin(), rec.passes.end(), [&](const FramePass& p) {
            return p.kind == FramePass::Kind::Target && p.target == blooms->pass()->texture().get();
        });
    };
    const auto pass = painted();
    ASSERT_NE(pass, rec.passes.end());
    EXPECT_EQ(pass->pixel_width, 390);
    EXPECT_EQ(pass->pixel_height, 123);
    ASSERT_EQ(pass->batch_count, 1u);
    EXPECT_EQ(rec.batches[pass->first_batch].material, blooms->material().get());
    // On screen: the picture, over the sheet's rectangle, and no shader of its own.
    bool shown = false, sea = false;
    for (const FrameBatch& b : rec.batches) {
        if (b.texture == blooms->pass()->texture().get()) {
            shown = true;
            EXPECT_EQ(b.material, nullptr);
        }
        if (b.material && b.material != blooms->material().get()) sea = true;
    }
    EXPECT_TRUE(shown);
    EXPECT_TRUE(sea);
    // The picture is shown only over the pieces it was painted in, as rectangles that never overlap
    // (an overlap would lay the picture over itself), all inside the sheet.
    auto* over = dynamic_cast<SheetPicture*>(blooms->find_child("PigmentBloomsRectShown"));
    ASSERT_NE(over, nullptr);
    const std::vector<Rect2>& rects = over->shown();
    ASSERT_FALSE(rects.empty());
    float area = 0.0f;
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_TRUE(Rect2(Vec2{}, Vec2{780, 245}).encloses(rects[i]));
        area += rects[i].size.x * rects[i].size.y;
        for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(rects[i].intersects(rects[j])) << i << " and " << j;
    }
    EXPECT_LT(area, 780.0f * 245.0f * 0.75f) << "the clear texels between the blooms are drawn";
    for (const SheetPiece& piece : blooms->rect()->pieces())
        for (float u : {0.02f, 0.5f, 0.98f})
            for (float v : {0.02f, 0.5f, 0.98f}) {
                const Vec2 p = piece.box.position + piece.box.size * Vec2{u, v};
                EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [&](const Rect2& r) { return r.has_point(p); }))
                    << "piece of bloom " << piece.index << " not shown at " << p.x << ", " << p.y;
            }
    EXPECT_EQ(sheets[1]->pass(), nullptr);

    // Painted on its first frame, then once every PAINT_FRAMES as its blooms grow; frozen, never.
    auto count_paintings = [&](int frames) {
        int n = 0;
        for (int i = 0; i < frames; ++i) {
            tree.step_frame(1.0 / 60.0);
            renderer->render_frame(tree, Viewport{});
            n += painted() != rec.passes.end() ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(count_paintings(3 * ShaderSheetEffect::PAINT_FRAMES), 3);
    blooms->set_reduce_motion(true);
    EXPECT_EQ(count_paintings(2 * ShaderSheetEffect::PAINT_FRAMES), 0);
}

// The blooms are drawn as one piece each, over their box as wide as they grow around the clock's
// time: the pieces' table is the shader's, and every point a bloom reaches inside the sheet (also
// round the wrap from one end to the other) from a little before that time to a little after lies
// in a piece of that bloom, at its widest (the boxes of no time) and as it opens, grows and begins
// again.
TEST(AmbientEffectLifecycle, EveryBloomIsDrawnWhereverItCanReach) {
    const std::string shader = files::read_text(std::string(KELVO_SOURCE_ROOT) + "/" + PigmentBloomsEffect::SHADER).value_or("");
    ASSERT_FALSE(shader.empty());
    const std::regex entry(R"(vec4\(([0-9.]+), ([0-9.]+), ([0-9.]+), ([0-9.]+)\))");
    const size_t table = shader.find("BLOOM[7]");
    ASSERT_NE(table, std::string::npos);
    std::vector<PigmentBloomsEffect::Bloom> in_shader;
    const std::string rest = shader.substr(table, shader.find(';', table) - table);
    for (std::sregex_iterator it(rest.begin(), rest.end(), entry), end; it != end; ++it)
        in_shader.push_back({{std::stof((*it)[1]), std::stof((*it)[2])}, std::stof((*it)[3]), std::stof((*it)[4])});
    ASSERT_EQ(in_shader.size(), static_cast<size_t>(PigmentBloomsEffect::BLOOMS));
    const Vec2 sheet{780.0f, 245.0f};
    // The shader's radius of bloom i at time t, before its ragged edge.
    auto radius = [&](int i, double t) {
        const PigmentBloomsEffect::Bloom& b = in_shader[static_cast<size_t>(i)];
        const float life = static_cast<float>(std::fmod(t / b.cycle + 0.37 * i, 1.0));
        return b.radius * (0.35f + 0.65f * std::sqrt(life));
    };
    for (int i = 0; i < PigmentBloomsEffect::BLOOMS; ++i) {
        const PigmentBloomsEffect::Bloom& b = PigmentBloomsEffect::bloom(i);
        EXPECT_FLOAT_EQ(b.centre.x, in_shader[static_cast<size_t>(i)].centre.x);
        EXPECT_FLOAT_EQ(b.centre.y, in_shader[static_cast<size_t>(i)].centre.y);
        EXPECT_FLOAT_EQ(b.radius, in_shader[static_cast<size_t>(i)].radius);
        EXPECT_FLOAT_EQ(b.cycle, in_shader[static_cast<size_t>(i)].cycle);
    }
    // Every point of bloom i's widest ragged edge at radius r, on a ring and its copies one sheet
    // away, inside the sheet, lies in one of its pieces.
    auto covered = [&](const std::vector<SheetPiece>& pieces, int i, float r) {
        const PigmentBloomsEffect::Bloom& b = PigmentBloomsEffect::bloom(i);
        const float reach = r * (1.0f + 0.06f + 0.045f + 0.03f);
        for (int k = 0; k < 64; ++k) {
            const float a = 6.2831853f * static_cast<float>(k) / 64.0f;
            for (float copy : {-sheet.x, 0.0f, sheet.x}) {
                const Vec2 p{b.centre.x * sheet.x + copy + reach * std::cos(a), b.centre.y * sheet.y + reach * std::sin(a)};
                if (p.x < 0.0f || p.y < 0.0f || p.x > sheet.x || p.y > sheet.y) continue;
                const bool in = std::any_of(pieces.begin(), pieces.end(),
                                            [&](const SheetPiece& piece) { return piece.index == i && piece.box.has_point(p); });
                if (!in) return false;
            }
        }
        return true;
    };
    const std::vector<SheetPiece> widest = PigmentBloomsEffect::pieces();
    for (int i = 0; i < PigmentBloomsEffect::BLOOMS; ++i)
        EXPECT_TRUE(covered(widest, i, PigmentBloomsEffect::bloom(i).radius)) << i;
    // The first bloom reaches past the left end, so it is drawn at the right end too.
    EXPECT_EQ(std::count_if(widest.begin(), widest.end(), [](const SheetPiece& p) { return p.index == 0; }), 2);

    // Times as a level runs, among them a moment each bloom begins a new cycle (where the one
    // before is still shown) and the start of the clock.
    std::vector<double> times = {0.0, 0.4, 3.7, 61.25, 400.0};
    for (int i = 0; i < PigmentBloomsEffect::BLOOMS; ++i) {
        const PigmentBloomsEffect::Bloom& b = PigmentBloomsEffect::bloom(i);
        const double start = (std::ceil(0.37 * i) - 0.37 * i + 2.0) * b.cycle;
        for (double d : {-0.04, -0.01, 0.0, 0.01, 0.04}) times.push_back(start + d);
    }
    float shown = 0.0f, widest_area = 0.0f;
    for (const SheetPiece& p : widest) widest_area += p.box.size.x * p.box.size.y;
    for (double t : times) {
        SCOPED_TRACE(t);
        const std::vector<SheetPiece> pieces = PigmentBloomsEffect::pieces_around(t);
        for (int i = 0; i < PigmentBloomsEffect::BLOOMS; ++i)
            for (double dt = -PigmentBloomsEffect::COVER_BEHIND; dt <= PigmentBloomsEffect::COVER_AHEAD + 1e-9; dt += 1.0 / 120.0)
                EXPECT_TRUE(covered(pieces, i, radius(i, std::max(t + dt, 0.0)))) << "bloom " << i << " at " << t + dt;
        for (const SheetPiece& p : pieces) shown += p.box.size.x * p.box.size.y;
    }
    // Growing, the blooms take less than their widest boxes most of the time.
    EXPECT_LT(shown, 0.8f * widest_area * static_cast<float>(times.size()));
}

TEST(AmbientEffectLifecycle, SheetsOfAKindShareOneProgramReadOnceARun) {
    // Each level builds its backdrop anew: its sheets must not read and compile their shader again.
    SceneTree tree;
    ClassRegistry none;
    tree.add_service(std::make_unique<GameData>(none, KELVO_SOURCE_ROOT));
    std::vector<ShaderSheetEffect*> sheets;
    for (int i = 0; i < 3; ++i) {
        auto made = AmbientFactory::create("sea_shimmer", none);
        ASSERT_NE(made, nullptr);
        made->configure(nullptr, false, false);
        sheets.push_back(dynamic_cast<ShaderSheetEffect*>(tree.root()->add_child(std::move(made))));
        ASSERT_NE(sheets.back(), nullptr);
    }
    ASSERT_NE(sheets[0]->material()->shader(), nullptr);
    EXPECT_FALSE(sheets[0]->material()->shader()->failed());
    for (ShaderSheetEffect* s : sheets) EXPECT_EQ(s->material()->shader(), sheets[0]->material()->shader());
    // Each keeps a material of its own: its clock and intensity are its own.
    EXPECT_NE(sheets[1]->material(), sheets[0]->material());
}

// What every shared effect sets for itself, by the middle layer's transparency.
TEST(AmbientFactoryTest, EveryRegistryNameMakesItsEffectWithItsLayerSettings) {
    struct Case {
        const char* name;
        Vec2 scroll;
        int order, order_behind;
        float period;
        const char* first_child;
    };
    const Case cases[] = {
        {"molten_river", {0.35f, 0.25f}, -92, -92, 760, "GlowStrip"},
        {"paint_embers", {0.54f, 0.34f}, -45, -45, 680, "EmbersCanvas"},
        {"lantern_flicker", {0.35f, 0.25f}, -88, -88, 820, "LanternCanvas"},
        {"hanging_canvases", {0.5f, 0.32f}, -55, -108, 780, "CanvasPivot0"},
        {"light_shafts", {0.46f, 0.28f}, -42, -42, 740, "ShaftsCanvas"},
        {"charcoal_dust", {0.58f, 0.36f}, -45, -45, 700, "CharcoalDustCanvas"},
        {"sketch_lines", {0.22f, 0.14f}, -94, -118, 760, "SketchLinesCanvas"},
        {"paper_shimmer", {0.15f, 0.1f}, -96, -125, 720, "PaperShimmerRect"},
        {"distant_birds", {0.14f, 0.08f}, -93, -122, 860, "DistantBirdsCanvas"},
        {"chimney_smoke", {0.35f, 0.25f}, -88, -88, 800, "ChimneySmokeCanvas"},
        {"sea_shimmer", {0.4f, 0.26f}, -88, -88, 780, "SeaStrip"},
        {"pigment_blooms", {0.16f, 0.1f}, -95, -120, 780, "PigmentBloomsRectPass"},
        {"distant_rain", {0.2f, 0.12f}, -94, -116, 680, "DistantRainCanvas"},
        {"distant_ships", {0.32f, 0.22f}, -90, -90, 860, "DistantShip0"},
        {"lighthouse_beam", {0.35f, 0.22f}, -91, -112, 920, "LighthouseBeamCanvas"},
    };
    ASSERT_EQ(std::size(cases), AmbientFactory::REGISTRY.size());
    ClassRegistry none;
    SceneTree tree;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(AmbientFactory::REGISTRY[i].name, c.name);
        for (bool behind : {false, true}) {
            auto made = AmbientFactory::create(c.name, none);
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->name(), std::string("Ambient_") + c.name);
            made->configure(nullptr, behind, false);
            AmbientEffect* e = tree.root()->add_child(std::move(made));
            EXPECT_EQ(e->effect_id(), c.name);
            EXPECT_EQ(e->scroll_factor(), c.scroll);
            EXPECT_EQ(e->draw_order(), behind ? c.order_behind : c.order);
            EXPECT_EQ(e->repeat_period(), c.period);
            EXPECT_EQ(e->repeat_count(), AmbientEffect::REPEAT_COPIES);
            EXPECT_FALSE(e->mirroring());
            ASSERT_GT(e->child_count(), 0u);
            EXPECT_EQ(e->child(0)->name(), c.first_child);
            e->free_now();
        }
    }
}

TEST(AmbientFactoryTest, KnownRegisteredAndUnknownNames) {
    ClassRegistry classes;
    AmbientFactory::register_shared(classes);
    classes.add<ProbeEffect>("game/cuadros/musa_rota/ambient/vitral_glow");
    classes.add<NotAnEffect>("game/cuadros/musa_rota/ambient/no_es_efecto");

    // A painting's effect, by the id its folder registered: named after the id's base name.
    auto painted = AmbientFactory::create("game/cuadros/musa_rota/ambient/vitral_glow", classes);
    ASSERT_NE(painted, nullptr);
    EXPECT_NE(dynamic_cast<ProbeEffect*>(painted.get()), nullptr);
    EXPECT_EQ(painted->name(), "Ambient_vitral_glow");
    // A shared effect by its path is the same effect under the same node name.
    auto by_path = AmbientFactory::create(AmbientFactory::shared_path("charcoal_dust"), classes);
    ASSERT_NE(by_path, nullptr);
    EXPECT_EQ(by_path->name(), "Ambient_charcoal_dust");

    for (const char* name : {"Charcoal_Dust", "CHARCOAL_DUST", "", "niebla", "game/cuadros/musa_rota/ambient/no_existe",
                             "game/cuadros/musa_rota/ambient/no_es_efecto", "vitral_glow"}) {
        EXPECT_EQ(AmbientFactory::create(name, classes), nullptr) << "«" << name << "»";
    }
    // Registered ids outside the packaged prefix are not effect paths.
    classes.add<ProbeEffect>("otra/cosa");
    EXPECT_EQ(AmbientFactory::create("otra/cosa", classes), nullptr);
}

// Each effect draws as its own layer, at its order among the backdrop's.
TEST(AmbientFactoryTest, EffectsDrawAsLayersOfTheirOwnAtTheirOrder) {
    SceneTree tree;
    ClassRegistry none;
    auto r = Renderer::create_null();
    auto beam = AmbientFactory::create("lighthouse_beam", none);
    beam->configure(nullptr, true, false, AmbientEffect::make_soft_dot_texture());
    auto canvases = AmbientFactory::create("hanging_canvases", none);
    canvases->configure(nullptr, false, false);
    tree.root()->add_child(std::move(beam));
    tree.root()->add_child(std::move(canvases));
    tree.step_frame(1.0 / 60.0);
    r->render(*tree.root(), Viewport{}, 0.0);
    std::set<int> beam_layers, canvas_layers;
    for (const RecordedOp& op : r->recorded().ops) {
        if (op.item_name == "LighthouseBeamCanvas") beam_layers.insert(op.layer);
        if (op.item_name.starts_with("CanvasPivot")) canvas_layers.insert(op.layer);
    }
    EXPECT_EQ(beam_layers, std::set<int>{-112});
    EXPECT_EQ(canvas_layers, std::set<int>{-55});
    // The hanging canvases carry the effect's tint, down to their ropes.
    for (const RecordedOp& op : r->recorded().ops)
        if (op.item_name == "CanvasPivot0") {
            EXPECT_NEAR(op.color.a, 0.68f * 0.92f, 1e-3f);
            break;
        }
}

}  // namespace
}  // namespace kelvo
