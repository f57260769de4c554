// The oil post-process without a graphics card: its nodes, what it pushes to its material, the
// flash, the flow under reduced motion and the size of its render targets.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "engine/app/class_registry.h"
#include "engine/render/render.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/texture_rect.h"
#include "game/core/draw_order.h"
#include "game/core/game_data.h"
#include "game/core/hit_info.h"
#include "game/fx/juice/juice_fx.h"
#include "game/fx/oil/oil_canvas.h"
#include "game/fx/register_fx.h"
#include "game/records/level_grades.h"
#include "oil_fixture.h"

namespace kelvo {
namespace {

using test::OilTree;
using OilPostTest = OilTree;

TEST_F(OilPostTest, BuildsItsLayerTargetsAndScreenInOrder) {
    OilPost& p = make_post();
    EXPECT_EQ(p.layer(), draw_order::canvas::OIL_POST);
    EXPECT_TRUE(p.is_in_group(OilPost::GROUP));
    EXPECT_EQ(tree.first_node_in_group("oil_post"), &p);
    ASSERT_EQ(p.child_count(), 3u);
    EXPECT_EQ(p.child(0), p.filter_view());
    EXPECT_EQ(p.filter_view()->name(), "FilterView");
    EXPECT_EQ(p.child(1)->name(), "Screen");
    EXPECT_EQ(p.child(2)->name(), "PauseWatch");
    ASSERT_EQ(p.filter_view()->child_count(), 2u);
    auto* rect = dynamic_cast<ColorRect*>(p.filter_view()->child(0));
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->name(), "OilRect");
    EXPECT_EQ(rect->size(), Vec2(640, 360));
    EXPECT_EQ(rect->mouse_filter(), MouseFilter::Ignore);
    EXPECT_EQ(item_material(*rect), p.get_material_for_tests().get());
    EXPECT_EQ(p.filter_view()->child(1), p.game_view());
    EXPECT_EQ(p.game_view()->name(), "GameView");
    EXPECT_EQ(p.world()->parent(), p.game_view());
    EXPECT_EQ(p.world()->name(), "World");
    auto* screen = dynamic_cast<TextureRect*>(p.child(1));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->texture(), p.filter_view()->texture());
    EXPECT_EQ(screen->size(), Vec2(640, 360));
    EXPECT_EQ(screen->mouse_filter(), MouseFilter::Ignore);
    for (RenderTarget* t : {p.filter_view(), p.game_view()}) {
        EXPECT_EQ(t->size(), Vec2(640, 360)) << t->name();
        EXPECT_EQ(t->clear_mode(), RenderTarget::ClearMode::Color) << t->name();
        EXPECT_FLOAT_EQ(t->clear_color().a, 1.0f) << t->name();
        EXPECT_EQ(t->update_mode(), RenderTarget::UpdateMode::Always) << t->name();
    }
    const ShaderParam* view = raw("view_tex");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->texture, p.game_view()->texture());
}

// The world is drawn into GameView, which is sampled but not drawn into FilterView; FilterView
// holds only the shader's rectangle, and the logical screen only Screen.
// The canvas would only copy the filtered picture, so it is left out and the window scales the
// filter's output up itself.
TEST_F(OilPostTest, GameViewIsItsOwnPassAndTheFilteredPictureGoesStraightToTheWindow) {
    OilPost& p = make_post();
    struct Dot : Node2D {
        Dot() : Node2D("Punto") {}
        void draw(Canvas& c) override { c.draw_rect({{10, 10}, {20, 20}}, Color{1, 0, 0}); }
    };
    p.world()->add<Dot>();
    frame(1.0 / 60.0);
    auto renderer = Renderer::create_null();
    renderer->render_frame(tree, Viewport{});
    const FrameData& rec = renderer->recorded();
    ASSERT_EQ(rec.passes.size(), 3u);
    EXPECT_EQ(rec.passes[0].name, "GameView");
    EXPECT_EQ(rec.passes[1].name, "FilterView");
    EXPECT_EQ(rec.passes[2].name, "window");
    EXPECT_EQ(rec.passes[2].scale_up, rec.passes[1].target);
    auto drawn_in = [&](size_t pass) {
        std::vector<std::string> names;
        for (const RecordedOp& op : rec.ops)
            if (op.pass == pass) names.push_back(op.item_name);
        return names;
    };
    EXPECT_EQ(drawn_in(0), std::vector<std::string>{"Punto"});
    EXPECT_EQ(drawn_in(1), std::vector<std::string>{"OilRect"});
    EXPECT_TRUE(drawn_in(2).empty());
    EXPECT_EQ(rec.passes[0].logical_size, Vec2(640, 360));
    EXPECT_EQ(rec.passes[0].pixel_width, 640);  // window scale 2, render scale 0.5
    // The filter writes every texel of its pass: it is not cleared first, while the world is.
    EXPECT_TRUE(rec.passes[0].clear);
    EXPECT_FALSE(rec.passes[1].clear);
    EXPECT_EQ(rec.batches[rec.passes[1].first_batch].blend, BlendMode::Opaque);
}

// The pass reads the lift and the light with the flash worked out of their parameters; they
// follow the setters at once and a parameter written straight into the material (the test
// room's "--oil-param=") by the next frame, the light's amount clamped as the setter clamps it.
TEST_F(OilPostTest, ThePassesWorkedOutValuesFollowTheParameters) {
    OilPost& p = make_post();
    auto vec3_of = [&](const char* name) {
        const ShaderParam* v = raw(name);
        return v ? std::array<float, 3>{v->v[0], v->v[1], v->v[2]} : std::array<float, 3>{-9, -9, -9};
    };
    EXPECT_EQ(vec3_of("oil_light"), (std::array<float, 3>{1, 1, 1}));
    EXPECT_EQ(vec3_of("oil_flash"), (std::array<float, 3>{0, 0, 0}));

    p.set_light(Color{0.5f, 1.0f, 2.0f}, 0.5f, 2.0f);
    EXPECT_EQ(vec3_of("oil_light"), (std::array<float, 3>{1.5f, 2.0f, 3.0f}));
    p.get_material_for_tests()->set_param("light_amount", 3.0f);
    frame(1.0 / 60.0);
    EXPECT_EQ(vec3_of("oil_light"), (std::array<float, 3>{1.0f, 2.0f, 4.0f}));

    ASSERT_TRUE(p.flash(0.2f, 0.1f, Color{1.0f, 0.5f, 0.0f}));
    auto flash = vec3_of("oil_flash");
    EXPECT_FLOAT_EQ(flash[0], 0.2f);
    EXPECT_FLOAT_EQ(flash[1], 0.1f);
    EXPECT_EQ(flash[2], 0.0f);
    frame(0.05);
    EXPECT_NEAR(vec3_of("oil_flash")[0], param("flash_amount"), 1e-6);
    EXPECT_LT(vec3_of("oil_flash")[0], 0.2f);

    // The lift's blend meets the power 1 / grade_lift at one half, on either side of 1 and at
    // the floor a lift of 0 is taken to.
    for (float lift : {0.9f, 1.0f, 1.05f, 1.1f, 0.0f}) {
        SCOPED_TRACE(lift);
        p.get_material_for_tests()->set_param("grade_lift", lift);
        frame(1.0 / 60.0);
        const ShaderParam* l = raw("oil_lift");
        ASSERT_TRUE(l);
        const float other = l->v[1] > 0.5f ? std::sqrt(0.5f) : 0.25f;
        EXPECT_NEAR(0.5f + (other - 0.5f) * l->v[0], std::pow(0.5f, 1.0f / std::max(lift, 0.01f)), 1e-5f);
    }
}

TEST_F(OilPostTest, CreationPushesTheFilterAndNeutralLightAndFlash) {
    for (bool android : {false, true}) {
        OilPost::Sources s;
        s.android = android;
        OilPost& p = make_post(std::move(s), false);
        EXPECT_EQ(p.fast(), android);
        EXPECT_EQ(param("taps"), android ? 2.0f : 3.0f);
        // Before set_light and the first flash the picture is neither lit, darkened nor flashed.
        EXPECT_EQ(param("light_amount"), 0.0f);
        EXPECT_EQ(param("light_brightness"), 1.0f);
        EXPECT_EQ(raw("light_tint")->v, (std::array<float, 4>{1, 1, 1, 0}));
        EXPECT_EQ(param("flash_amount"), 0.0f);
        EXPECT_EQ(raw("flash_tint")->v, (std::array<float, 4>{1, 1, 1, 0}));
    }
    EXPECT_FALSE(OilPost::default_fast(false));
    EXPECT_TRUE(OilPost::default_fast(true));
    EXPECT_FALSE(OilPost::default_fast());  // these tests never run on Android
}

TEST_F(OilPostTest, EnteringPushesEverySettingAndSettersPushAtOnce) {
    OilPost& p = make_post({}, false);
    p.get_material_for_tests()->set_param("kuwahara_radius", 9.0f);  // stale: entering pushes again
    enter_tree();
    EXPECT_FLOAT_EQ(param("kuwahara_radius"), 0.62f);
    EXPECT_FLOAT_EQ(param("anisotropy"), 0.68f);
    EXPECT_FLOAT_EQ(param("canvas_strength"), 0.075f);
    EXPECT_FLOAT_EQ(param("flow_strength"), 0.72f);
    EXPECT_FLOAT_EQ(param("detail_preserve"), 0.45f);
    EXPECT_EQ(param("flow_time"), 0.0f);
    EXPECT_EQ(raw("effect_on")->i, 1);
    EXPECT_NE(raw("grade_contrast"), nullptr);
    p.set_kuwahara_radius(1.1f);
    p.set_anisotropy(0.2f);
    p.set_canvas_strength(0.3f);
    p.set_flow_strength(0.4f);
    p.set_detail_preserve(0.5f);
    p.set_fast(true);
    p.set_enabled(false);
    EXPECT_FLOAT_EQ(param("kuwahara_radius"), 1.1f);
    EXPECT_FLOAT_EQ(param("anisotropy"), 0.2f);
    EXPECT_FLOAT_EQ(param("canvas_strength"), 0.3f);
    EXPECT_FLOAT_EQ(param("flow_strength"), 0.4f);
    EXPECT_FLOAT_EQ(param("detail_preserve"), 0.5f);
    EXPECT_EQ(param("taps"), 2.0f);
    EXPECT_EQ(raw("effect_on")->i, 0);
    EXPECT_FALSE(p.is_flowing());
}

// Software rasterizers pay for every branch of a program, so the filter swaps programs instead.
TEST_F(OilPostTest, TheProgramFollowsTheFilterAndTheSwitch) {
    OilPost& p = make_post();
    struct Case {
        bool fast, enabled;
        const char* program;
    };
    for (const Case& c : {Case{false, true, "(completo)"}, Case{true, true, "(rápido)"}, Case{true, false, "(sin efecto)"},
                          Case{false, false, "(sin efecto)"}, Case{false, true, "(completo)"}}) {
        p.set_fast(c.fast);
        p.set_enabled(c.enabled);
        const std::shared_ptr<Shader>& shader = p.get_material_for_tests()->shader();
        EXPECT_NE(shader->name().find(c.program), std::string::npos) << shader->name();
        EXPECT_EQ(shader->name().find(OilPost::SHADER), 0u);
    }
}

TEST_F(OilPostTest, LightClampsItsAmountButNotItsBrightness) {
    OilPost& p = make_post();
    p.set_light(Color{0.62f, 0.66f, 1.0f}, 1.7f, 1.4f);
    EXPECT_EQ(raw("light_tint")->v, (std::array<float, 4>{0.62f, 0.66f, 1.0f, 0}));
    EXPECT_EQ(param("light_amount"), 1.0f);
    EXPECT_FLOAT_EQ(param("light_brightness"), 1.4f);
    p.set_light(Color::white(), -0.5f, 0.72f);
    EXPECT_EQ(param("light_amount"), 0.0f);
    EXPECT_FLOAT_EQ(param("light_brightness"), 0.72f);
}

TEST_F(OilPostTest, FlashClampsItsPeakAndDuration) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float strength, duration;
        bool started;
        float peak;
        double lasts;
    };
    const Case cases[] = {
        {0.5f, 1.0f, true, 0.24f, 0.16},   {0.1f, 0.01f, true, 0.1f, 0.03}, {0.18f, 0.09f, true, 0.18f, 0.09},
        {0.24f, 0.16f, true, 0.24f, 0.16}, {0.3f, nan, true, 0.24f, 0.03},  {0.0f, 0.09f, false, 0.0f, 0.0},
        {-0.2f, 0.09f, false, 0.0f, 0.0},  {nan, 0.09f, false, 0.0f, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "strength " << c.strength << ", duration " << c.duration);
        OilPost& p = make_post();
        const Color tint{0.9f, 0.2f, 0.1f};
        EXPECT_EQ(p.flash(c.strength, c.duration, tint), c.started);
        EXPECT_FLOAT_EQ(p.flash_peak(), c.peak);
        EXPECT_NEAR(p.flash_time_left(), c.lasts, 1e-6);
        EXPECT_FLOAT_EQ(param("flash_amount"), c.peak);
        if (c.started) {
            EXPECT_NEAR(p.flash_duration(), c.lasts, 1e-6);
            EXPECT_EQ(raw("flash_tint")->v, (std::array<float, 4>{0.9f, 0.2f, 0.1f, 0}));
            EXPECT_DOUBLE_EQ(p.flash_cooldown(), OilPost::MIN_FLASH_INTERVAL);
        } else {
            // A refused flash starts no interval: the next one is free to start.
            EXPECT_EQ(p.flash_cooldown(), 0.0);
            EXPECT_EQ(raw("flash_tint")->v, (std::array<float, 4>{1, 1, 1, 0}));
            EXPECT_TRUE(p.flash());
        }
        p.free_now();
    }
}

TEST_F(OilPostTest, FlashesStartAtLeastTheIntervalApartAndFadeLinearly) {
    OilPost& p = make_post();
    ASSERT_TRUE(p.flash(0.2f, 0.1f));
    for (int k = 1; k <= 4; ++k) {
        frame(0.025);
        EXPECT_NEAR(param("flash_amount"), 0.2f * (0.1f - 0.025f * k) / 0.1f, 1e-5) << "step " << k;
    }
    EXPECT_NEAR(p.flash_time_left(), 0.0, 1e-6);
    frame(0.1);  // 0.2 s after the first
    EXPECT_EQ(param("flash_amount"), 0.0f);
    EXPECT_FALSE(p.flash(0.2f, 0.16f, Color{0, 0, 1}));
    EXPECT_EQ(p.flash_time_left(), 0.0);
    EXPECT_FLOAT_EQ(p.flash_peak(), 0.2f);
    EXPECT_EQ(raw("flash_tint")->v, (std::array<float, 4>{1.0f, 0.96f, 0.86f, 0}));
    frame(0.16);  // 0.36 s after the first
    EXPECT_TRUE(p.flash(0.2f, 0.16f, Color{0, 0, 1}));
    EXPECT_FLOAT_EQ(param("flash_amount"), 0.2f);
}

// A boss's strong killing blow flashes 0.16, and its death 0.24 at once: the stronger one goes
// through the interval (and begins its own), no weaker or equal one does.
TEST_F(OilPostTest, OnlyAStrongerFlashCutsIntoTheInterval) {
    struct Case {
        float first, second;
        bool second_starts;
    };
    for (const Case& c :
         {Case{0.16f, 0.24f, true}, Case{0.16f, 0.16f, false}, Case{0.16f, 0.1f, false}, Case{0.24f, 0.5f, false}}) {
        SCOPED_TRACE(::testing::Message() << c.first << " then " << c.second);
        OilPost& p = make_post();
        ASSERT_TRUE(p.flash(c.first, 0.08f));
        frame(1.0 / 60.0);
        EXPECT_EQ(p.flash(c.second, 0.12f), c.second_starts);
        EXPECT_FLOAT_EQ(p.flash_peak(), c.second_starts ? c.second : c.first);
        if (c.second_starts) {
            EXPECT_FLOAT_EQ(param("flash_amount"), c.second);
            EXPECT_DOUBLE_EQ(p.flash_cooldown(), OilPost::MIN_FLASH_INTERVAL);
            frame(0.2);
            EXPECT_FALSE(p.flash(0.24f));  // nothing stronger is left
        }
        p.free_now();
    }
}

TEST_F(OilPostTest, ABossKilledByAStrongBlowFlashesItsDeath) {
    OilPost& p = make_post();
    auto* boss = p.world()->add<Node2D>("Jefe");
    HitInfo blow;
    blow.kind = "shot2";  // a charged shot is strong
    ASSERT_TRUE(JuiceFx::is_strong(blow));
    JuiceFx::on_enemy_hit(boss, blow, true);
    EXPECT_FLOAT_EQ(p.flash_peak(), 0.16f);
    JuiceFx::on_enemy_died(boss, Color::white(), {}, true);
    EXPECT_FLOAT_EQ(p.flash_peak(), 0.24f);
    EXPECT_FLOAT_EQ(param("flash_amount"), 0.24f);
}

// A pause caught mid-flash shows the picture unflashed for as long as it lasts; the flash goes on
// from where it was once the game runs again.
TEST_F(OilPostTest, APausedFlashShowsTheUnflashedPicture) {
    OilPost& p = make_post();
    ASSERT_TRUE(p.flash(0.2f, 0.1f));
    frame(0.025);
    const float before = param("flash_amount");
    ASSERT_GT(before, 0.0f);
    tree.set_paused(true);
    for (int i = 0; i < 30; ++i) frame(0.025);
    EXPECT_EQ(param("flash_amount"), 0.0f);
    EXPECT_NEAR(p.flash_time_left(), 0.075, 1e-6);
    tree.set_paused(false);
    frame(0.025);
    EXPECT_NEAR(param("flash_amount"), 0.2f * 0.05f / 0.1f, 1e-5);
}

TEST_F(OilPostTest, ReducedMotionRefusesFlashesAndClearsARunningOneAtOnce) {
    add_settings();
    OilPost& p = make_post();
    ASSERT_TRUE(p.flash(0.2f, 0.16f));
    settings->set_reduce_motion(true);
    EXPECT_TRUE(p.reduce_motion());
    EXPECT_EQ(param("flash_amount"), 0.0f);  // before any frame
    EXPECT_EQ(p.flash_time_left(), 0.0);
    frame(0.5);  // the interval runs out
    EXPECT_FALSE(p.flash(0.2f));
    EXPECT_EQ(param("flash_amount"), 0.0f);
    settings->set_reduce_motion(false);
    EXPECT_TRUE(p.flash(0.2f));
}

// A setting written without its announcement (straight into the service) still reaches the
// post-process's copy within the frame, and a flash asked in between sees it through the settings.
TEST_F(OilPostTest, BothReducedMotionReadingsAgreeWithinOneFrame) {
    add_settings();
    OilPost& p = make_post();
    ASSERT_TRUE(p.flash(0.2f, 0.16f));
    settings->reduce_motion = true;
    EXPECT_FALSE(p.reduce_motion());
    frame(1.0 / 60.0);
    EXPECT_TRUE(p.reduce_motion());
    EXPECT_FALSE(p.is_flowing());
    EXPECT_EQ(param("flash_amount"), 0.0f);
    settings->reduce_motion = false;
    frame(1.0);
    settings->reduce_motion = true;
    EXPECT_FALSE(p.flash(0.2f));  // the settings answer before the copy follows
}

TEST_F(OilPostTest, FlowGrowsWithTheFrameAndStandsStillUnderReducedMotionOrWhenOff) {
    add_settings();
    struct Case {
        const char* what;
        bool reduce, enabled;
        double expected;
    };
    const Case cases[] = {
        {"flowing", false, true, 0.5 * 0.35},
        {"reduced motion", true, true, 0.0},
        {"filter off", false, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings->set_reduce_motion(c.reduce);
        OilPost& p = make_post();
        p.set_enabled(c.enabled);
        EXPECT_EQ(p.is_flowing(), c.expected > 0.0);
        for (int i = 0; i < 10; ++i) frame(0.05);
        EXPECT_NEAR(p.flow_time(), c.expected, 1e-6);
        EXPECT_NEAR(param("flow_time"), c.expected, 1e-6);
        p.free_now();
    }
    // Turned on in the middle of play, the flow stops where it stands.
    settings->set_reduce_motion(false);
    OilPost& p = make_post();
    p.flow_speed = 1.0f;
    frame(0.25);
    settings->set_reduce_motion(true);
    frame(0.25);
    EXPECT_NEAR(p.flow_time(), 0.25, 1e-6);
}

// The world is never drawn finer than the logical screen: a bigger window only scales it up.
TEST_F(OilPostTest, TargetSizeFollowsWindowAndRenderScaleUpToTheLogicalScreen) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float window, scale;
        OilPost::PixelSize size;
    };
    const Case cases[] = {
        {1.0f, 0.5f, {320, 180}},
        {2.0f, 0.5f, {640, 360}},
        {3.0f, 0.5f, {640, 360}},
        {0.5f, 0.5f, {320, 180}},
        {nan, 0.5f, {320, 180}},
        {1.0f, 1.0f, {640, 360}},
        {3.0f, 1.0f, {640, 360}},
        {2.0f, 0.25f, {320, 180}},
        {3.0f, 0.25f, {480, 270}},
        {1.5f, 0.5f, {480, 270}},
        {1.3333f, 0.5f, {427, 240}},
        {2.0f, 2.0f, {640, 360}},
        // Set in code the scale is taken as it is: no positive number leaves the 2 x 2 minimum.
        {2.0f, 0.0f, {2, 2}},
        {2.0f, -1.0f, {2, 2}},
        {2.0f, nan, {2, 2}},
        {2.0f, 0.001f, {2, 2}},
        {3.0f, 1e9f, {640, 360}},
    };
    for (const Case& c : cases) {
        const OilPost::PixelSize got = OilPost::target_size(c.window, c.scale);
        EXPECT_EQ(got, c.size) << "window " << c.window << ", scale " << c.scale << ": " << got.width << "x" << got.height;
    }
}

// The vignette's ramp is nothing over the middle of the picture and whole in its corners, the
// same on both sides, at every render size; the weave's shading spans its channel (threads dark
// where they pass under, light over them), not a flat tint.
TEST(OilCanvas, TheRampRisesFromTheMiddleToTheCornersAndTheWeaveFitsItsChannel) {
    for (auto [w, h] : {std::pair{640, 360}, std::pair{320, 180}, std::pair{2, 2}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const Image img = paint_oil_canvas(w, h);
        ASSERT_EQ(img.width(), w);
        ASSERT_EQ(img.height(), h);
        if (w > 2) {
            EXPECT_EQ(img.pixel_bytes(w / 2, h / 2)[1], 0);
            EXPECT_GE(img.pixel_bytes(0, 0)[1], 250);
            EXPECT_GE(img.pixel_bytes(w - 1, h - 1)[1], 250);
            EXPECT_GT(img.pixel_bytes(0, h / 2)[1], 100);  // mid-edge: on its way up
            EXPECT_LT(img.pixel_bytes(0, h / 2)[1], 200);
        }
        int lowest = 255, highest = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                EXPECT_EQ(img.pixel_bytes(x, y)[1], img.pixel_bytes(w - 1 - x, y)[1]) << x << "," << y;
                lowest = std::min<int>(lowest, img.pixel_bytes(x, y)[0]);
                highest = std::max<int>(highest, img.pixel_bytes(x, y)[0]);
            }
        if (w > 2) {
            EXPECT_LT(lowest, 64);
            EXPECT_GT(highest, 160);
        }
    }
}

TEST_F(OilPostTest, TargetsTakeANewWindowSizeOnTheNextFrame) {
    window = std::nullopt;  // no window yet: nothing is resized
    OilPost& p = make_post();
    // The filter reads its weave texel for texel with the targets: it is painted for their size.
    auto canvas_size = [&p] {
        const ShaderParam* c = p.get_material_for_tests()->param("canvas_tex");
        return c && c->texture ? OilPost::PixelSize{c->texture->width(), c->texture->height()} : OilPost::PixelSize{0, 0};
    };
    EXPECT_EQ(p.current_render_size(), (OilPost::PixelSize{0, 0}));
    EXPECT_EQ(p.game_view()->pixel_width(), OilPost::FIRST_WIDTH);
    EXPECT_EQ(canvas_size(), (OilPost::PixelSize{OilPost::FIRST_WIDTH, OilPost::FIRST_HEIGHT}));
    frame(1.0 / 60.0);
    EXPECT_EQ(p.current_render_size(), (OilPost::PixelSize{0, 0}));
    window = 1.5f;
    frame(1.0 / 60.0);
    EXPECT_EQ(p.current_render_size(), (OilPost::PixelSize{480, 270}));
    EXPECT_EQ(canvas_size(), (OilPost::PixelSize{480, 270}));
    for (RenderTarget* t : {p.game_view(), p.filter_view()}) {
        EXPECT_EQ(t->pixel_width(), 480);
        EXPECT_EQ(t->pixel_height(), 270);
        EXPECT_EQ(t->size(), Vec2(640, 360));  // the logical canvas stays
    }
    const uint32_t version = p.game_view()->texture()->version();
    frame(1.0 / 60.0);
    EXPECT_EQ(p.game_view()->texture()->version(), version);  // same size: no new texture
    window = 3.0f;
    EXPECT_EQ(p.current_render_size(), (OilPost::PixelSize{480, 270}));
    frame(1.0 / 60.0);
    EXPECT_EQ(p.current_render_size(), (OilPost::PixelSize{640, 360}));
    EXPECT_EQ(canvas_size(), (OilPost::PixelSize{640, 360}));
    p.render_scale = 0.25f;
    frame(1.0 / 60.0);
    EXPECT_EQ(p.filter_view()->pixel_width(), 480);
}

// Made by the class registry it has no data of its own: entering the tree, it reads the grades and
// paintings of the tree's GameData, and the grade a level asked for before that is kept.
TEST_F(OilPostTest, ClassRegistryMakesOneThatFindsTheGamesDataInTheTree) {
    ClassRegistry registry;
    register_fx(registry);
    tree.add_service(std::make_unique<GameData>(registry, KELVO_SOURCE_ROOT));
    auto made = registry.create_as<OilPost>(OIL_POST_ID);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->get_material_for_tests()->shader()->failed());
    made->set_grade("acuarela");
    EXPECT_EQ(made->level_grade(), "taller");  // no data yet: the built-in chain for now
    OilPost* p = tree.root()->add_child(std::move(made));
    EXPECT_EQ(p->level_grade(), "acuarela") << "the level's grade, chosen again with the data";
    const GradePreset& acuarela = GameData::of(p)->level_grades()->grades.at("acuarela");
    EXPECT_FLOAT_EQ(p->get_material_for_tests()->param("grade_contrast")->v[0], acuarela.contrast);
    // Asked again in the tree, it stays.
    p->set_grade("acuarela");
    EXPECT_EQ(p->level_grade(), "acuarela");
    // An id without a grade anywhere falls back to the workshop's, in the tree as before it.
    p->set_grade("no_existe");
    EXPECT_EQ(p->level_grade(), "taller");
}

}  // namespace
}  // namespace kelvo
