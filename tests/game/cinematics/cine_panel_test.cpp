// The cinematic image panel: the push-in and drift as pure numbers, and the two layers as images
// are shown over each other, mid-reveal, without a reveal, with a broken path and in calm mode.

#include "game/cinematics/cine_panel.h"

#include <gtest/gtest.h>

#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/ui/texture_rect.h"
#include "tests/game/ui/screen_fixture.h"

namespace kelvo {
namespace {

using test::ScreenTest;

// The expected drifts are worked out for this size. A zoom of 1.08 leaves 640 × 0.08 / 2 = 25.6 px
// spare at each side and 360 × 0.08 / 2 = 14.4 px above and below.
constexpr Vec2 SCREEN{640.0f, 360.0f};

TEST(CinePanelLook, ZoomAndDriftFollowTheClock) {
    struct Case {
        double clock, duration;
        Vec2 direction;
        float zoom;
        Vec2 pan;
    };
    // The pan runs against the direction, so {1, 0} gives a negative x. Zoom and pan both grow in
    // step with clock / duration: 10 s of 20 is half of each, and 40 s of 20 is clamped to the
    // full values.
    const Case cases[] = {
        {20.0, 20.0, {1, 0}, 1.08f, {-23.04f, 0.0f}},  // overhang 25.6 px, 90 % of it
        {10.0, 20.0, {1, 0}, 1.04f, {-11.52f, 0.0f}}, {40.0, 20.0, {-1, 0}, 1.08f, {23.04f, 0.0f}},  // held at the end
        {20.0, 20.0, {0, -1}, 1.08f, {0.0f, 12.96f}}, {20.0, 20.0, {0, 0}, 1.08f, {0.0f, 0.0f}},     // no direction: no drift
        {0.1, 0.0, {1, 0}, 1.08f, {-23.04f, 0.0f}},  // a duration of 0 counts as 0.1 s
        {0.05, 0.0, {1, 0}, 1.04f, {-11.52f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.clock << " s of " << c.duration);
        CinePanel::Look look = CinePanel::look_for(c.clock, c.duration, c.direction, SCREEN, false, 1.0f);
        EXPECT_NEAR(look.zoom, c.zoom, 1e-5);
        EXPECT_NEAR(look.pan.x, c.pan.x, 1e-3);
        EXPECT_NEAR(look.pan.y, c.pan.y, 1e-3);
        EXPECT_FLOAT_EQ(look.front_alpha, 1.0f);
    }
    // A diagonal drift is normalised first.
    CinePanel::Look diag = CinePanel::look_for(20.0, 20.0, {1.0f, -0.25f}, SCREEN, false, 1.0f);
    // Each axis uses its own overhang, so the expected values differ by more than the direction: d
    // is about (0.970, -0.243), which gives a pan of about (-22.35, 3.14).
    const Vec2 d = Vec2{1.0f, -0.25f}.normalized();
    EXPECT_NEAR(diag.pan.x, -25.6f * d.x * 0.9f, 1e-3);
    EXPECT_NEAR(diag.pan.y, -14.4f * d.y * 0.9f, 1e-3);
}

// The reveal progress goes to one of two outputs: the front layer's alpha in calm mode, the shader
// otherwise, with the unused one held at 1. At 15 s of 20 a moving panel would be at zoom 1.06, so
// a zoom of 1 here does prove stillness.
TEST(CinePanelLook, CalmModeStaysStillAndFadesInstead) {
    for (float progress : {0.0f, 0.5f, 1.0f}) {
        CinePanel::Look calm = CinePanel::look_for(15.0, 20.0, {1, 0}, SCREEN, true, progress);
        EXPECT_FLOAT_EQ(calm.zoom, 1.0f);
        EXPECT_FLOAT_EQ(calm.pan.x, 0.0f);
        EXPECT_FLOAT_EQ(calm.shader_progress, 1.0f);
        EXPECT_FLOAT_EQ(calm.front_alpha, progress);
        CinePanel::Look moving = CinePanel::look_for(15.0, 20.0, {1, 0}, SCREEN, false, progress);
        EXPECT_FLOAT_EQ(moving.shader_progress, progress);
        EXPECT_FLOAT_EQ(moving.front_alpha, 1.0f);
        // The back layer is needed only while the front one does not cover it yet.
        EXPECT_EQ(moving.back_visible, progress < 1.0f);
    }
}

class CinePanelTest : public ScreenTest {
protected:
    // The layout is forced because the tests read the panel's size before running a frame.
    CinePanel* make_panel() {
        auto* panel = tree.root()->add<CinePanel>("Panel");
        ui->update_layout();
        return panel;
    }
    // An image made in memory in the screen's 16:9 shape. Its name is what the panel reports as
    // its path.
    static std::shared_ptr<Texture> picture(const char* name) {
        return Texture::from_image(Image(64, 36, Color::from_rgba8(200, 120, 40)), {}, name);
    }
    // Reads the value the shader is given, not the panel's own field, so a test catches the two
    // drifting apart.
    static float reveal_param(const CinePanel& p) { return p.reveal_material()->param("progress")->v[0]; }
};

TEST_F(CinePanelTest, ANewImageMidRevealPutsTheHalfRevealedOneBehindFullyPainted) {
    start();
    CinePanel* panel = make_panel();
    EXPECT_EQ(panel->size(), SCREEN);
    auto first = picture("primera"), second = picture("segunda");
    panel->show_image(first, true, 20.0, {1, 0});
    // Nothing was in front before: no back layer.
    EXPECT_FALSE(panel->back_layer()->is_visible());
    EXPECT_FLOAT_EQ(panel->reveal_progress, 0.0f);
    EXPECT_EQ(panel->path, "primera");

    // A full reveal takes 1.6 s, so 0.8 s is half of it.
    panel->advance(0.8);
    EXPECT_FLOAT_EQ(panel->reveal_progress, 0.5f);
    EXPECT_FLOAT_EQ(reveal_param(*panel), 0.5f);
    EXPECT_TRUE(panel->is_revealing());
    // Kept now because the next image sets the panel's zoom back to 1. The outgoing picture must
    // stay at this scale, about 1.0032 after 0.8 s of 20, or it would visibly jump.
    const float zoom_then = panel->zoom;

    panel->show_image(second, true, 20.0, {-1, 0});
    EXPECT_EQ(panel->back_layer()->texture(), first);
    EXPECT_TRUE(panel->back_layer()->is_visible());
    EXPECT_EQ(panel->back_layer()->modulate(), Color::white());
    EXPECT_EQ(item_material(*panel->back_layer()), nullptr);  // drawn plain: fully painted
    EXPECT_FLOAT_EQ(panel->back_layer()->scale().x, zoom_then);
    EXPECT_EQ(panel->front_layer()->texture(), second);
    EXPECT_FLOAT_EQ(panel->reveal_progress, 0.0f);
    EXPECT_FLOAT_EQ(panel->zoom, 1.0f);

    // The second image began its reveal at zero, so it needs the whole 1.6 s, not the 0.8 s the
    // first one had left.
    panel->advance(1.6);
    EXPECT_FALSE(panel->is_revealing());
    EXPECT_FALSE(panel->back_layer()->is_visible());
    EXPECT_FLOAT_EQ(reveal_param(*panel), 1.0f);
}

TEST_F(CinePanelTest, WithoutARevealTheImageShowsAtOnce) {
    start();
    CinePanel* panel = make_panel();
    panel->show_image(picture("a"), true);
    // The first image is still at the start of its reveal, yet it is dropped at once: without a
    // reveal there is nothing to keep it behind for.
    panel->show_image(picture("b"), false, 20.0, {1, 0});
    EXPECT_FLOAT_EQ(panel->reveal_progress, 1.0f);
    EXPECT_FALSE(panel->is_revealing());
    EXPECT_FALSE(panel->back_layer()->is_visible());
}

TEST_F(CinePanelTest, AnUnloadablePathShowsNothingOnceThePreviousImageHasGone) {
    start();
    CinePanel* panel = make_panel();
    panel->show_image(std::string("assets/cine/apertura_lienzo.png"), false);
    EXPECT_EQ(panel->path, "assets/cine/apertura_lienzo.png");
    ASSERT_NE(panel->front_layer()->texture(), nullptr);
    EXPECT_EQ(panel->front_layer()->texture()->width(), 640);

    // The failed load still runs a reveal. Path and front texture are empty at once, while the old
    // picture stays behind until the 1.6 s are over, hence the 1.7 s below.
    panel->show_image(std::string("assets/cine/no_existe.png"));
    EXPECT_EQ(panel->path, "");
    EXPECT_EQ(panel->front_layer()->texture(), nullptr);
    EXPECT_TRUE(panel->back_layer()->is_visible());
    panel->advance(1.7);
    EXPECT_FALSE(panel->back_layer()->is_visible());
}

TEST_F(CinePanelTest, ReducedMotionTurnsTheRevealIntoAFade) {
    start();
    settings->set_reduce_motion(true);
    CinePanel* panel = make_panel();
    panel->show_image(picture("calma"), true, 20.0, {1, 0});
    panel->advance(0.8);
    EXPECT_FLOAT_EQ(panel->zoom, 1.0f);
    EXPECT_FLOAT_EQ(panel->pan.x, 0.0f);
    EXPECT_FLOAT_EQ(reveal_param(*panel), 1.0f);
    EXPECT_NEAR(panel->front_layer()->modulate().a, 0.5f, 1e-5);
    panel->advance(0.8);
    EXPECT_NEAR(panel->front_layer()->modulate().a, 1.0f, 1e-5);
    // This brings the clock to 0.8 + 0.8 + 18.4 = 20 s, the full duration, where a moving panel
    // would be scaled to 1.08.
    panel->advance(18.4);
    EXPECT_FLOAT_EQ(panel->front_layer()->scale().x, 1.0f);
}

TEST_F(CinePanelTest, ItStepsWithTheScaledFrameTime) {
    start();
    CinePanel* panel = make_panel();
    panel->show_image(picture("lenta"), true, 20.0, {1, 0});
    tree.set_time_scale(0.5);
    // 1.6 real seconds at half speed are 0.8 s for the panel, half a reveal. The tolerance allows
    // for whole frames.
    run_for(1.6);
    EXPECT_NEAR(panel->reveal_progress, 0.5f, 0.02f);
    EXPECT_EQ(panel->reveal_material()->shader()->name(), CinePanel::SHADER);
}

}  // namespace
}  // namespace kelvo
