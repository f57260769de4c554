// The touch controls' hit testing and counting without a screen: finger scripts in, action presses
// and releases out, in order; and the safe-area insets.

#include "game/ui/touch_pad.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kelvo {
namespace {

// One event of a finger script. A release takes no position, so scripts leave p empty there.
struct Step {
    enum Kind { PRESS, DRAG, RELEASE } kind;
    int finger;
    Vec2 p;
};

// Runs the pad with its two hooks replaced: emit writes each event to a list as "+action" or
// "-action", and defined says yes to whatever a test has not put in the undefined set.
class TouchPadTest : public ::testing::Test {
protected:
    void SetUp() override {
        pad.emit = [this](const std::string& a, bool pressed) { out.push_back((pressed ? "+" : "-") + a); };
        pad.defined = [this](const std::string& a) { return !undefined.count(a); };
    }
    // Returns one answer per step, in order, telling whether the pad took that event; the actions
    // it sent are gathered separately in out.
    std::vector<bool> run(const std::vector<Step>& steps) {
        std::vector<bool> taken;
        for (const Step& s : steps) {
            if (s.kind == Step::PRESS) taken.push_back(pad.press(s.finger, s.p));
            if (s.kind == Step::DRAG) taken.push_back(pad.drag(s.finger, s.p));
            if (s.kind == Step::RELEASE) taken.push_back(pad.release(s.finger));
        }
        return taken;
    }
    TouchPad pad;
    std::vector<std::string> out;
    std::set<std::string> undefined;
};

TEST_F(TouchPadTest, LayoutWithoutInsets) {
    EXPECT_EQ(pad.button_rect("left"), Rect2(10, 298, 48, 48));
    EXPECT_EQ(pad.button_rect("right"), Rect2(106, 298, 48, 48));
    EXPECT_EQ(pad.button_rect("up"), Rect2(60, 254, 44, 42));
    EXPECT_EQ(pad.dpad_zone().rect, Rect2(2, 246, 160, 112));
    // The zone spans x from 2 to 162, so its centre is 82, which is also midway between the right
    // edge of the left button (58) and the left edge of the right one (106).
    EXPECT_FLOAT_EQ(pad.dpad_zone().cx, 82.0f);
    EXPECT_FLOAT_EQ(pad.dpad_zone().upper_cut, 292.0f);
    EXPECT_FLOAT_EQ(pad.dpad_zone().side_line, 266.0f);
    EXPECT_EQ(pad.button_center("jump"), Vec2(602, 322));
    EXPECT_EQ(pad.button_center("shoot"), Vec2(542, 322));
    EXPECT_EQ(pad.button_center("dash"), Vec2(604, 264));
    EXPECT_EQ(pad.button_center("melee"), Vec2(548, 264));
    EXPECT_EQ(pad.button_rect("pause"), Rect2(596, 8, 34, 26));
    EXPECT_EQ(pad.button_rect("weapon_next"), Rect2(556, 8, 34, 26));
    EXPECT_EQ(pad.button_rect("weapon_prev"), Rect2(518, 8, 34, 26));
    // An unknown name gives a zero point and an empty rectangle instead of failing.
    EXPECT_EQ(pad.button_center("nada"), Vec2());
    EXPECT_EQ(pad.button_rect("nada"), Rect2());
}

TEST_F(TouchPadTest, FingerScripts) {
    // The distances in the scripts are measured from these centres. Jump and shoot reach 24 px
    // from theirs, so a drag of 54 is 30 px past the edge, 43 is 19 past, 39 is 15 past and 37 is
    // 13 past.
    const Vec2 jump = pad.button_center("jump"), shoot = pad.button_center("shoot");
    const Vec2 left = pad.button_center("left");
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<bool> taken;
        std::vector<std::string> out;
    };
    // In the rolling script, y = 285 lies above the upper cut (292) but below the side line (266),
    // so up joins left instead of replacing it. Then x = 93 passes 82 + 10 and left gives way to
    // right while up stays held. The point at x = 572 is 30 px from both jump (602) and shoot
    // (542), so it settles a tie. After the pause pill, lifting finger 1 answers false because the
    // pill had already let go of it.
    const Case cases[] = {
        {"two fingers on jump",
         {{Step::PRESS, 0, jump}, {Step::PRESS, 1, jump + Vec2{4, 0}}, {Step::RELEASE, 0, {}}, {Step::RELEASE, 1, {}}},
         {true, true, true, true},
         {"+jump", "-jump"}},
        {"shoot slides out 30 px past its edge and back",
         {{Step::PRESS, 0, shoot}, {Step::DRAG, 0, shoot + Vec2{0, 54}}, {Step::DRAG, 0, shoot + Vec2{0, 10}}},
         {true, true, true},
         {"+shoot", "-shoot", "+shoot"}},
        {"shoot holds at 19 px past its edge",
         {{Step::PRESS, 0, shoot}, {Step::DRAG, 0, shoot + Vec2{0, 43}}},
         {true, true},
         {"+shoot"}},
        {"jump lets go at 15 px past its edge, not at 13",
         {{Step::PRESS, 0, jump}, {Step::DRAG, 0, jump + Vec2{-37, 0}}, {Step::DRAG, 0, jump + Vec2{-39, 0}}},
         {true, true, true},
         {"+jump", "-jump"}},
        {"left rolls up past the cut, then right past cx + 10",
         {{Step::PRESS, 0, left}, {Step::DRAG, 0, {34, 285}}, {Step::DRAG, 0, {93, 285}}},
         {true, true, true},
         {"+move_left", "+move_up", "+ui_up", "-move_left", "+move_right"}},
        {"the middle of the screen is left alone", {{Step::PRESS, 0, {320, 180}}, {Step::RELEASE, 0, {}}}, {false, false}, {}},
        {"halfway between jump and shoot goes to jump", {{Step::PRESS, 0, {572, 322}}}, {true}, {"+jump"}},
        {"the pause pill lets go of what is held first",
         {{Step::PRESS, 1, pad.button_center("right")}, {Step::PRESS, 0, pad.button_center("pause")}, {Step::RELEASE, 1, {}}},
         {true, true, false},
         {"+move_right", "-move_right", "+pause", "-pause"}},
        {"one pigment: the pigment pills take nothing",
         {{Step::PRESS, 0, pad.button_center("weapon_prev")}, {Step::PRESS, 1, pad.button_center("weapon_next")}},
         {false, false},
         {}},
    };
    for (const Case& c : cases) {
        out.clear();
        // Some scripts end with a finger still down. Letting go sends releases of its own, and the
        // clear that follows keeps them out of this case's list.
        pad.release_all();
        out.clear();
        EXPECT_EQ(run(c.steps), c.taken) << c.what;
        EXPECT_EQ(out, c.out) << c.what;
    }
}

TEST_F(TouchPadTest, PigmentPillsCountsAndUndefinedActions) {
    pad.pigments_enabled = true;
    // The pill is 26 px high, so 29 px below its centre is 16 px past its edge. The action is
    // released by the slide, without lifting the finger, yet the drag still counts as taken.
    EXPECT_EQ(run({{Step::PRESS, 0, pad.button_center("weapon_next")},
                   {Step::DRAG, 0, pad.button_center("weapon_next") + Vec2{0, 29}}}),
              (std::vector<bool>{true, true}));
    EXPECT_EQ(out, (std::vector<std::string>{"+weapon_next", "-weapon_next"}));

    // An action the game does not define is held and counted, never sent.
    out.clear();
    undefined.insert("dash");
    EXPECT_TRUE(pad.press(3, pad.button_center("dash")));
    EXPECT_TRUE(pad.holds("dash"));
    EXPECT_EQ(pad.active_actions(), (std::vector<std::string>{"dash"}));
    // A defined action held beside the undefined one, so that the list below shows the difference:
    // jump appears pressed and released, dash not at all.
    pad.press(4, pad.button_center("jump"));
    // Letting go of everything sends one release per held action, and a second time nothing.
    EXPECT_TRUE(pad.release_all());
    EXPECT_FALSE(pad.release_all());
    EXPECT_EQ(out, (std::vector<std::string>{"+jump", "-jump"}));
    EXPECT_TRUE(pad.active_actions().empty());
    // Finger 3 was forgotten by release_all(), so lifting it later belongs to nobody.
    EXPECT_FALSE(pad.release(3));
}

TEST_F(TouchPadTest, InsetsAreClampedAndMoveTheLayout) {
    struct Case {
        Rect2 window, safe;
        TouchPad::Insets in;
    };
    // Insets are listed as left, right, top, bottom. In the first row 80 / 2 = 40 is cut to the
    // limit of 26. In the second, the right side is (1280 - 20 - 1240) / 2 = 10 and the bottom
    // (720 - 10 - 690) / 2 = 10. In the third, 120 / 2 = 60 is cut to 14. An empty safe area, a
    // window one pixel wide and a safe area outside the window all give no insets.
    const Case cases[] = {
        // A 1280 x 720 window (scale 2) whose safe area cuts 80 px (40 logical) off the left.
        {{0, 0, 1280, 720}, {80, 0, 1200, 720}, {26, 0, 0, 0}},
        {{0, 0, 1280, 720}, {20, 10, 1240, 690}, {10, 10, 5, 10}},
        {{0, 0, 1280, 720}, {0, 0, 1280, 600}, {0, 0, 0, 14}},
        {{0, 0, 1280, 720}, {0, 0, 0, 0}, {}},
        {{0, 0, 1, 720}, {0, 0, 1280, 720}, {}},
        {{0, 0, 1280, 720}, {2000, 0, 100, 720}, {}},
    };
    for (const Case& c : cases) {
        const TouchPad::Insets in = TouchPad::insets_for(c.window, c.safe);
        EXPECT_FLOAT_EQ(in.left, c.in.left);
        EXPECT_FLOAT_EQ(in.right, c.in.right);
        EXPECT_FLOAT_EQ(in.top, c.in.top);
        EXPECT_FLOAT_EQ(in.bottom, c.in.bottom);
    }
    pad.set_insets(TouchPad::insets_for({0, 0, 1280, 720}, {80, 0, 1200, 720}));
    // The left button moves from x = 10 to 10 + 26 = 36, and its height on the screen stays the
    // same.
    EXPECT_EQ(pad.button_rect("left"), Rect2(36, 298, 48, 48));
}

}  // namespace
}  // namespace kelvo
