// The options form: every control writes straight into Settings and reads everything back on each
// announcement, the text size buttons pick the nearest stored scale, the aids follow the assist
// mode, and without the service nothing is written.

#include "game/screens/options_panel.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/ui.h"
#include "game/ui/ui_text.h"
#include "tests/game/ui/screen_fixture.h"

namespace kelvo {
namespace {

using test::ScreenTest;

// The table covers values beyond both ends of the scale as well as between entries: 0.75 falls to
// the first and 2.0 to the last. The two ties are exact, since 1.125 and 1.375 have no rounding
// error as floats: 1.125 lies 0.125 from both 1.0 and 1.25, so only the tie rule decides.
TEST(OptionsScale, NearestEntryWithTiesToTheEarlier) {
    struct Case {
        float stored;
        int index;
    };
    const Case cases[] = {
        {1.1f, 0},   {2.0f, 2}, {0.75f, 0}, {1.3f, 1}, {1.5f, 2}, {1.125f, 0},  // as near 100 % as 125 %
        {1.375f, 1},                                                            // as near 125 % as 150 %
    };
    // Comparing the labels rather than the indices makes a failure print the button's text, with
    // the stored scale after it.
    for (const Case& c : cases)
        EXPECT_STREQ(OptionsPanel::SCALE_LABELS[OptionsPanel::nearest_scale_index(c.stored)], OptionsPanel::SCALE_LABELS[c.index])
            << c.stored;
}

TEST(OptionsVersion, AMissingVersionShowsADash) {
    EXPECT_EQ(OptionsPanel::version_text(""), "Versión instalada: —");
    EXPECT_EQ(OptionsPanel::version_text("0.1.0"), "Versión instalada: 0.1.0");
}

class OptionsTest : public ScreenTest {
protected:
    // Call it after start(), and write any settings.cfg before that, so the form is built on the
    // stored values. Each call adds a host of its own under the root, which lets a test hold two
    // forms at once. The theme is bound to the host, above the form, and the tree keeps both
    // nodes: the returned pointer is only borrowed.
    OptionsPanel* make_form() {
        auto* host = tree.root()->add<Control>("Anfitrion");
        host->set_anchors_preset(AnchorPreset::FullRect);
        UiText::bind_theme(*host, UiText::THEME_BASE);
        auto* form = host->add<OptionsPanel>("Options");
        frame();
        return form;
    }
    // Relies on the row's layout: the label must be named "Percent" and share its parent with the
    // slider.
    static Label* percent_of(const Slider& slider) { return slider.parent()->get_node_as<Label>("Percent"); }
};

TEST_F(OptionsTest, AStoredScaleShowsItsNearestButtonAndPressingOneResizesTheText) {
    write_file("settings.cfg", "[settings]\ntext_scale=1.1\n");
    start();
    OptionsPanel* form = make_form();
    EXPECT_TRUE(form->scale_buttons[0]->is_pressed());
    EXPECT_FALSE(form->scale_buttons[1]->is_pressed());
    // Read before the press, as the form's text is resized in place.
    const int before = form->reduce_check->base_font_size();

    form->scale_buttons[1]->press();
    EXPECT_FLOAT_EQ(settings->text_scale, 1.25f);
    EXPECT_TRUE(form->scale_buttons[1]->is_pressed());
    EXPECT_FALSE(form->scale_buttons[0]->is_pressed());
    EXPECT_GT(form->reduce_check->base_font_size(), before);
    // The exact size comes from the same base that make_form() bound, so the two must change
    // together.
    EXPECT_EQ(form->reduce_check->base_font_size(), UiText::size_for(UiText::THEME_BASE, 1.25f));
    EXPECT_EQ(audio->last_sfx, "menu_ok");
    // Written at once.
    EXPECT_NE(read_file("settings.cfg").find("text_scale=1.25"), std::string::npos);
}

TEST_F(OptionsTest, SlidersStoreHundredthsInStepsOfFiveAndShowTheirPercent) {
    write_file("settings.cfg", "[settings]\nvolume_sfx=0\n");
    start();
    OptionsPanel* form = make_form();
    // A stored zero is a real volume and must not be taken for a missing one; music, absent from
    // the file, shows 100 %.
    EXPECT_DOUBLE_EQ(form->sfx_slider->value(), 0.0);
    EXPECT_EQ(percent_of(*form->sfx_slider)->text(), "0 %");
    EXPECT_EQ(percent_of(*form->music_slider)->text(), "100 %");

    form->music_slider->set_value(35);
    EXPECT_FLOAT_EQ(settings->volume_music, 0.35f);
    EXPECT_EQ(percent_of(*form->music_slider)->text(), "35 %");
    // 37 is 2 away from 35 and 3 from 40, so it settles on 35 and the stored 0.35 stays as it was.
    form->music_slider->set_value(37);  // snapped to its step
    EXPECT_DOUBLE_EQ(form->music_slider->value(), 35.0);
    EXPECT_FLOAT_EQ(settings->volume_music, 0.35f);
    form->voice_slider->set_value(85);
    EXPECT_FLOAT_EQ(settings->volume_voice, 0.85f);
    EXPECT_EQ(percent_of(*form->voice_slider)->text(), "85 %");
}

TEST_F(OptionsTest, AssistOffDisablesTheAidsAndKeepsTheirValues) {
    // The aids hold mixed values, with rescue left out of the file, so resetting them all to one
    // value would fail the checks below.
    write_file("settings.cfg", "[settings]\nassist_mode=true\nassist_damage=false\nassist_slow=true\n");
    start();
    OptionsPanel* form = make_form();
    ASSERT_TRUE(form->assist_check->is_pressed());
    for (Toggle* aid : {form->damage_check, form->rescue_check, form->slow_check}) EXPECT_FALSE(aid->is_disabled());

    form->assist_check->press();
    EXPECT_FALSE(settings->assist_mode);
    for (Toggle* aid : {form->damage_check, form->rescue_check, form->slow_check}) {
        EXPECT_TRUE(aid->is_disabled());
        // Disabled aids must also refuse the focus, or the keyboard would stop on controls that do
        // nothing.
        EXPECT_FALSE(aid->can_take_focus());
    }
    EXPECT_FALSE(settings->assist_damage);
    EXPECT_TRUE(settings->assist_rescue);
    EXPECT_TRUE(settings->assist_slow);

    // Switching the assist back on shows the kept values again: damage off, rescue and slow on.
    form->assist_check->press();
    EXPECT_FALSE(form->damage_check->is_pressed());
    EXPECT_TRUE(form->rescue_check->is_pressed());
    EXPECT_TRUE(form->slow_check->is_pressed());
    EXPECT_FALSE(form->slow_check->is_disabled());
}

TEST_F(OptionsTest, TwoOpenFormsStayInStep) {
    start();
    OptionsPanel* a = make_form();
    OptionsPanel* b = make_form();
    // The forms share no link but Settings: a press in one is stored, announced, and read back by
    // the other.
    a->subs_check->press();
    EXPECT_FALSE(settings->subtitles);
    EXPECT_FALSE(b->subs_check->is_pressed());
    b->touch_buttons[2]->press();
    EXPECT_EQ(settings->touch_controls, "off");
    EXPECT_TRUE(a->touch_buttons[2]->is_pressed());
    EXPECT_FALSE(a->touch_buttons[0]->is_pressed());
    // A change made elsewhere reaches both.
    settings->set_reduce_motion(true);
    EXPECT_TRUE(a->reduce_check->is_pressed());
    EXPECT_TRUE(b->reduce_check->is_pressed());
    EXPECT_EQ(a->first_focus(), a->reduce_check);
}

TEST_F(OptionsTest, WithoutSettingsTheFormBuildsAndWritesNothing) {
    start({.settings = false});
    OptionsPanel* form = make_form();
    EXPECT_FALSE(form->reduce_check->is_pressed());
    // With nothing to read back, not even the 100 % button is shown as chosen.
    EXPECT_FALSE(form->scale_buttons[0]->is_pressed());
    form->reduce_check->press();
    form->scale_buttons[2]->press();
    form->music_slider->set_value(40);
    // The percent follows the slider itself, so it changes even when no volume can be stored.
    EXPECT_EQ(percent_of(*form->music_slider)->text(), "40 %");
    // This test never writes the file itself, so finding it would mean one of the presses above
    // had saved something.
    EXPECT_FALSE(std::filesystem::exists(file("settings.cfg")));
    EXPECT_EQ(form->version_label->name(), "VersionLabel");
}

}  // namespace
}  // namespace kelvo
