// The touch controls in a level: when they show (setting, pause, the HUD's visibility), that their
// fingers reach the game as actions, and that hiding lets go of everything held.

#include "game/ui/touch_controls.h"

#include <gtest/gtest.h>

#include "engine/input/input_events.h"
#include "game/player/player.h"
#include "game/screens/pause_menu.h"
#include "game/ui/hud.h"
#include "tests/game/ui/screen_fixture.h"

namespace kelvo {
namespace {

using test::ScreenTest;

class TouchControlsTest : public ScreenTest {
protected:
    // The order matters: services first, then the level, then the flush that makes it the current
    // scene, and the HUD is bound last. The tree takes over the level, so the raw pointers kept
    // here last as long as that scene does.
    void SetUp() override {
        ScreenTest::SetUp();
        test::ScreenServices with;
        with.input_config = true;
        with.game_data = true;
        start(with);
        auto level = std::make_unique<Node>("Nivel");
        hero = level->add<Player>();
        menu = level->add<PauseMenu>();
        menu->debug_grid = false;
        hud = level->add<Hud>();
        tree.change_scene(std::move(level));
        tree.flush_scene_change();
        hud->bind(hero);
        touch = hud->touch_controls();
        // A fixed answer keeps the result from depending on whether the machine running the tests
        // has a touch screen.
        touch->touch_device = [] { return false; };
        frame();
    }
    // Sends one touch through the input service and returns whether somebody took it. False means
    // that the finger is left to the rest of the game.
    bool finger(int id, Vec2 p, bool pressed) {
        InputEventTouch t;
        t.finger = id;
        t.pressed = pressed;
        t.position = p;
        input->parse_event(t);
        return t.handled;
    }
    Player* hero = nullptr;
    Hud* hud = nullptr;
    TouchControls* touch = nullptr;
    PauseMenu* menu = nullptr;
};

TEST_F(TouchControlsTest, ShownByTheSettingWhileTheGameRunsAndTheHudShows) {
    EXPECT_EQ(touch->name(), "TouchControls");
    EXPECT_FALSE(touch->is_shown());
    EXPECT_TRUE(hud->hints_visible());
    settings->set_touch_controls("on");
    EXPECT_TRUE(touch->is_shown());
    EXPECT_FALSE(hud->hints_visible());
    struct Case {
        bool paused, hud_visible, shown;
    };
    // Each round ends unpaused, so the second case fails to show because of the HUD alone. The
    // last one checks that the controls come back once both obstacles are gone.
    for (const Case c : {Case{true, true, false}, Case{false, false, false}, Case{false, true, true}}) {
        if (c.paused) tree.pause(hud);
        hud->set_visible(c.hud_visible);
        frame();
        EXPECT_EQ(touch->is_shown(), c.shown) << c.paused << c.hud_visible;
        tree.unpause(hud);
    }
}

TEST_F(TouchControlsTest, FingersBecomeActionsAndHidingReleasesThem) {
    settings->set_touch_controls("on");
    frame();
    EXPECT_TRUE(finger(0, touch->button_center("dash"), true));
    EXPECT_TRUE(input->is_action_pressed("dash"));
    EXPECT_FALSE(finger(1, {320.0f, 180.0f}, true));
    settings->set_touch_controls("off");
    EXPECT_FALSE(touch->is_shown());
    // Finger 0 has not been lifted: hiding sends the release by itself, or the hero would go on
    // dashing.
    EXPECT_FALSE(input->is_action_pressed("dash"));
    EXPECT_TRUE(touch->active_actions().empty());
    EXPECT_TRUE(hud->hints_visible());
    // Hidden, fingers are the rest of the game's.
    EXPECT_FALSE(finger(2, touch->button_center("jump"), true));

    settings->set_touch_controls("on");
    frame();
    finger(0, touch->button_center("jump"), true);
    EXPECT_TRUE(input->is_action_pressed("jump"));
    // Destroying the controls must also let go of jump. The pointer is dead after this call, so
    // the checks go through the input and the HUD.
    touch->free_now();
    EXPECT_FALSE(input->is_action_pressed("jump"));
    EXPECT_TRUE(hud->hints_visible());
}

TEST_F(TouchControlsTest, ThePausePillOpensThePauseMenuAndHidesTheControls) {
    settings->set_touch_controls("on");
    frame();
    finger(1, touch->button_center("right"), true);
    EXPECT_TRUE(input->is_action_pressed("move_right"));
    EXPECT_TRUE(finger(0, touch->button_center("pause"), true));
    frame();
    EXPECT_TRUE(menu->is_open());
    // Finger 1 is still down on the right button; opening the menu released it.
    EXPECT_FALSE(input->is_action_pressed("move_right"));
    EXPECT_FALSE(touch->is_shown());
}

}  // namespace
}  // namespace kelvo
