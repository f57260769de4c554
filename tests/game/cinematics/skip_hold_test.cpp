// Hold-to-skip (one real second, released restarts, fingers anywhere, fires once, its hint) and the
// subtitle bar that follows the subtitles setting.

#include "game/cinematics/skip_hold.h"

#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "game/cinematics/subtitle_bar.h"
#include "game/ui/touch_controls.h"
#include "tests/game/ui/screen_fixture.h"

namespace kelvo {
namespace {

using test::ScreenTest;

// The hold is fed by hand, without a tree. Two presses of 0.9 s do not add up, because the release
// between them puts the progress back to zero; the second one skips when 0.1 s more completes its
// own second.
TEST(SkipHoldFeed, OnlyOneUnbrokenSecondSkips) {
    SkipHold hold;
    int skips = 0;
    hold.skipped.connect([&] { ++skips; });
    hold.feed(true, 0.9);
    EXPECT_NEAR(hold.progress, 0.9f, 1e-6);
    hold.feed(false, 0.016);
    EXPECT_FLOAT_EQ(hold.progress, 0.0f);
    hold.feed(true, 0.9);
    EXPECT_EQ(skips, 0);
    hold.feed(true, 0.1);
    EXPECT_EQ(skips, 1);
    EXPECT_TRUE(hold.fired);
    // Never re-armed: the full ring stays and nothing more fires.
    hold.feed(false, 0.1);
    hold.feed(true, 2.0);
    EXPECT_EQ(skips, 1);
    EXPECT_FLOAT_EQ(hold.progress, 1.0f);
}

TEST(SkipHoldHint, TheHintFollowsTheTouchChoiceAndTheDevice) {
    struct Case {
        const char* mode;
        bool phone;
        const char* hint;
    };
    // "on" and "off" win over the device, and "auto" follows it. An unknown mode such as "raro" is
    // accepted and gives the touch hint on a phone.
    const Case cases[] = {
        {"on", false, "Mantén pulsado para saltar"},  {"off", true, "Mantén Aceptar para saltar"},
        {"auto", true, "Mantén pulsado para saltar"}, {"auto", false, "Mantén Aceptar para saltar"},
        {"raro", true, "Mantén pulsado para saltar"}, {"on", true, "Mantén pulsado para saltar"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkipHold::default_hint_text(TouchControls::should_show_for_mode(c.mode, c.phone)), c.hint)
            << c.mode << (c.phone ? " on a phone" : " on a desktop");
}

class SkipHoldTest : public ScreenTest {
protected:
    SkipHold* make_hold() {
        auto* hold = tree.root()->add<SkipHold>("Skip");
        hold->skipped.connect([this] { ++skips; });
        return hold;
    }
    // Sends the touch through the input service, as a device event would arrive. The index tells
    // fingers apart, so a release must use the index of its press.
    void finger(int index, bool down) {
        InputEventTouch e;
        e.finger = index;
        e.pressed = down;
        e.position = {320.0f, 180.0f};
        input->parse_event(e);
    }
    int skips = 0;
};

TEST_F(SkipHoldTest, TheSlowGameSpeedStillNeedsOneRealSecond) {
    start();
    SkipHold* hold = make_hold();
    // If the hold ran on game time, 0.9 real seconds would read 0.72, and the full second below
    // would reach only 0.8 and never skip.
    tree.set_time_scale(0.8);
    input->action_press("ui_accept");
    run_for(0.9);
    EXPECT_EQ(skips, 0);
    EXPECT_NEAR(hold->progress, 0.9f, 0.02f);
    run_for(0.1);
    EXPECT_EQ(skips, 1);
}

TEST_F(SkipHoldTest, TwoFingersDownAndOneUpStillHold) {
    start();
    SkipHold* hold = make_hold();
    finger(0, true);
    finger(1, true);
    run_for(0.5);
    // The first finger leaves while the second stays down, so the hold goes on from 0.5 to 0.8. It
    // ends only when the last finger is up.
    finger(0, false);
    EXPECT_TRUE(hold->is_touch_held());
    run_for(0.3);
    EXPECT_NEAR(hold->progress, 0.8f, 0.02f);
    finger(1, false);
    // Progress is worked out once per frame, so the release shows in it only after one has run.
    frame();
    EXPECT_FLOAT_EQ(hold->progress, 0.0f);
    EXPECT_EQ(skips, 0);
}

TEST_F(SkipHoldTest, HidingForgetsTheHoldButNotThatItFired) {
    start();
    // The parent is hidden, not the hold itself, so the hold has to react to the visibility it
    // inherits.
    auto* layer = tree.root()->add<Control>("Capa");
    auto* hold = layer->add<SkipHold>("Skip");
    finger(0, true);
    run_for(0.5);
    layer->hide();
    frame();
    EXPECT_FLOAT_EQ(hold->progress, 0.0f);
    EXPECT_FALSE(hold->is_touch_held());
    // A finger put down while hidden does not count when it shows again.
    finger(0, true);
    layer->show();
    // Longer than the full second, so a finger wrongly remembered from the hidden time would have
    // fired by now.
    run_for(1.2);
    EXPECT_FALSE(hold->fired);
    // A key held since before it showed counts from its first visible frame.
    layer->hide();
    input->action_press("ui_accept");
    // These ten frames, about 0.17 s, pass with the key down but hidden and must add nothing.
    // Unlike a finger, the key needs no new press after showing: its current state is what counts.
    frames(10);
    layer->show();
    run_for(1.0);
    EXPECT_TRUE(hold->fired);
}

TEST_F(SkipHoldTest, TheHintFollowsTheTouchSetting) {
    start();
    SkipHold* hold = make_hold();
    // The expected text is worked out from the machine running the test, so this holds on a
    // desktop and on a touch device. The two settings below then replace the label's text at once,
    // with no frame between.
    EXPECT_EQ(hold->hint_label()->text(), SkipHold::default_hint_text(TouchControls::is_touch_device()));
    settings->set_touch_controls("on");
    EXPECT_EQ(hold->hint_label()->text(), "Mantén pulsado para saltar");
    settings->set_touch_controls("off");
    EXPECT_EQ(hold->hint_label()->text(), "Mantén Aceptar para saltar");
}

TEST_F(ScreenTest, SubtitlesFollowTheSettingAndEmptyPartsHide) {
    start();
    auto* bar = tree.root()->add<SubtitleBar>("Subtitles");
    EXPECT_FALSE(bar->is_showing());
    settings->set_subtitles(false);
    // The line is stored although subtitles are off, so turning them on shows it without another
    // call to show_line.
    bar->show_line("La Goma", "¡Fuera!");
    EXPECT_EQ(bar->text, "¡Fuera!");
    EXPECT_FALSE(bar->is_showing());
    settings->set_subtitles(true);
    EXPECT_TRUE(bar->is_showing());
    EXPECT_TRUE(bar->name_label()->is_visible());
    bar->show_line("", "Hubo una vez un lienzo.");
    EXPECT_TRUE(bar->is_showing());
    EXPECT_FALSE(bar->name_label()->is_visible());
    // A speaker alone is not enough: an empty text hides the whole bar, while an empty speaker
    // hides just the name.
    bar->show_line("La Goma", "");
    EXPECT_FALSE(bar->is_showing());
    bar->show_line("La Goma", "¡Fuera!");
    bar->clear();
    EXPECT_FALSE(bar->is_showing());
    EXPECT_EQ(bar->speaker, "");
    // Its sizes follow the text scale.
    settings->set_text_scale(1.5);
    // The new scale reaches labels that already exist, even with the bar cleared and hidden.
    EXPECT_EQ(bar->line_label()->base_font_size(), 20);
    EXPECT_EQ(bar->name_label()->base_font_size(), 17);
}

}  // namespace
}  // namespace kelvo
