// Camera2D: following, limits, smoothing, zoom, offsets and screen-to-world.

#include <gtest/gtest.h>

#include "engine/render/camera2d.h"
#include "engine/scene/scene_tree.h"

namespace kelvo {
namespace {

// Gives each test a fresh tree with a camera that follows a hero node. At zoom 1 the expected
// values rest on a view of 640 x 360, so the centre stays 320 px from a side limit and 180 px from
// the top or bottom.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        hero = tree.root()->add<Node2D>("Heroe");
        cam = tree.root()->add<Camera2D>();
        cam->set_follow_target(hero);
    }
    SceneTree tree;
    Node2D* hero = nullptr;
    Camera2D* cam = nullptr;
};

TEST_F(CameraTest, FollowsAndClampsToLimits) {
    // The limits are exactly as high as the view, so the centre's y is 180 whatever the hero's
    // height.
    cam->set_limits({0, 0, 2000, 360});
    struct Case {
        Vec2 hero, center;
    };
    std::vector<Case> cases = {
        {{1000, 180}, {1000, 180}},
        {{100, 50}, {320, 180}},     // left limit: the view's left edge stays at 0
        {{1990, 180}, {1680, 180}},  // right limit
    };
    for (auto& c : cases) {
        hero->set_position(c.hero);
        cam->update(1.0 / 60.0);
        EXPECT_EQ(cam->screen_center(), c.center) << c.hero.x;
    }
    // Limits narrower than the view centre it.
    cam->set_limits({100, 0, 200, 100});
    cam->update(1.0 / 60.0);
    // The middle of the limits is 100 + 200 / 2 = 200 across and 100 / 2 = 50 down.
    EXPECT_EQ(cam->screen_center(), Vec2(200, 50));
}

TEST_F(CameraTest, AKeptBoxStaysWholeOnScreenPastTheLimits) {
    // The view is held to x 100..740; a box it keeps pulls it past that on either side, and a box
    // wider than the view is centred.
    cam->set_limits({100, 0, 640, 360});
    hero->set_position({420, 180});
    struct Case {
        Rect2 box;
        float center_x;
    };
    // Limits as wide as the view hold the centre at 420. A box starting at 84 pulls it to 84 + 320
    // = 404, one ending at 754 pulls it to 754 - 320 = 434, and the 800 px box is centred on 400.
    for (const Case& c : {Case{{300, 160, 24, 40}, 420.0f}, Case{{84, 160, 24, 40}, 404.0f}, Case{{730, 160, 24, 40}, 434.0f},
                          Case{{0, 160, 800, 40}, 400.0f}}) {
        SCOPED_TRACE(c.box.left());
        cam->set_keep_in_view(c.box);
        cam->update(1.0 / 60.0);
        EXPECT_FLOAT_EQ(cam->screen_center().x, c.center_x);
        EXPECT_FLOAT_EQ(cam->screen_center().y, 180.0f);
    }
    cam->clear_keep_in_view();
    cam->set_position_smoothing(true);
    cam->update(1.0 / 60.0);
    // The last box had the view at 400, so its pull must not linger once it is cleared, even with
    // smoothing on.
    EXPECT_FLOAT_EQ(cam->screen_center().x, 420.0f) << "cleared, the limits alone hold again";
    // With smoothing, the kept box still shows at once.
    cam->set_keep_in_view({84, 160, 24, 40});
    cam->update(1.0 / 60.0);
    EXPECT_FLOAT_EQ(cam->screen_center().x, 404.0f);
}

TEST_F(CameraTest, ZoomShrinksTheViewForLimitsAndScreenToWorldRoundTrips) {
    cam->set_zoom(2.0f);
    cam->set_limits({0, 0, 2000, 2000});
    hero->set_position({0, 0});
    cam->update(0.0);
    // Zoom 2 halves the view to 320 x 180, so its centre can come no closer to the corner than
    // (160, 90).
    EXPECT_EQ(cam->screen_center(), Vec2(160, 90));
    Vec2 world = cam->screen_to_world({0, 0});
    EXPECT_EQ(world, Vec2(0, 0));
    EXPECT_EQ(cam->screen_to_world({640, 360}), Vec2(320, 180));
    EXPECT_EQ(cam->world_to_screen(cam->screen_to_world({123, 45})), Vec2(123, 45));
}

TEST_F(CameraTest, OffsetIsLimitedButShakeIsNot) {
    cam->set_limits({0, 0, 640, 360});
    hero->set_position({320, 180});
    cam->set_offset({50, 0});
    cam->set_shake_offset({3, -2});
    cam->update(0.0);
    // The limits leave the view no room to move, so the offset of 50 is clamped away. The shake is
    // added after the clamp: 320 + 3 and 180 - 2.
    EXPECT_EQ(cam->screen_center(), Vec2(323, 178));
}

TEST_F(CameraTest, SmoothingApproachesWithoutOvershoot) {
    cam->set_position_smoothing(true, 5.0f);
    cam->update(0.0);  // first update snaps
    hero->set_position({100, 0});
    float last = 0.0f;
    for (int i = 0; i < 60; ++i) {
        cam->update(1.0 / 60.0);
        float x = cam->screen_center().x;
        EXPECT_GT(x, last);
        EXPECT_LE(x, 100.0f);
        last = x;
    }
    // After one second at speed 5 the camera has covered 1 - e^-5 of the way, about 99.3 px.
    EXPECT_NEAR(last, 100.0f * (1.0f - std::exp(-5.0f)), 0.5f);
    cam->reset_smoothing();
    // The reset jumps to the target by itself, with no update in between.
    EXPECT_EQ(cam->screen_center().x, 100.0f);
}

TEST_F(CameraTest, LimitSmoothingEasesIntoNewLimitsOtherwiseTheySnap) {
    hero->set_position({1000, 180});
    cam->set_position_smoothing(true, 5.0f);
    cam->update(0.0);
    cam->set_limits({0, 0, 640, 360});  // an arena to the left of the hero
    cam->update(1.0 / 60.0);
    EXPECT_EQ(cam->screen_center().x, 320.0f);

    // Clearing the limits before the reset lets the camera start again from the hero at 1000. The
    // new limits must come after the reset, or there would be no distance left to ease across.
    cam->clear_limits();
    cam->set_limit_smoothing(true);
    cam->reset_smoothing();
    cam->set_limits({0, 0, 640, 360});
    cam->update(1.0 / 60.0);
    float x = cam->screen_center().x;
    EXPECT_LT(x, 1000.0f);
    EXPECT_GT(x, 320.0f);
}

TEST_F(CameraTest, WithoutTargetItUsesItsOwnPosition) {
    cam->set_follow_target(nullptr);
    cam->set_position({40, 30});
    cam->update(0.0);
    EXPECT_EQ(cam->screen_center(), Vec2(40, 30));
    // A freed target is not dereferenced.
    cam->set_follow_target(hero);
    // Freed while still set as the target, so the update has to notice and fall back to the
    // camera's own position.
    hero->free_now();
    cam->update(0.0);
    EXPECT_EQ(cam->screen_center(), Vec2(40, 30));
}

}  // namespace
}  // namespace kelvo
