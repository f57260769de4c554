// The title screen: its three views and the back rule, where each button leads, the background
// that alternates every 26 s, the completion badge, and a save that cannot be read.

#include "game/screens/title_screen.h"

#include <gtest/gtest.h>

#include "engine/io/config_file.h"
#include "engine/ui/ui.h"
#include "game/cinematics/cine_panel.h"
#include "game/cinematics/opening_cinematic.h"
#include "game/screens/options_panel.h"
#include "tests/game/ui/screen_fixture.h"

namespace kelvo {
namespace {

using test::ScreenTest;

// A save with the workshop cleared or not.
std::string save_text(bool intro_cleared, bool completed = false) {
    // The defeated list holds one name whichever flags are passed, so a test that starts a new
    // game has something to see emptied.
    return std::string("[progress]\nintro_cleared=") + (intro_cleared ? "true" : "false") +
           "\ndefeated=[\"acuarela\"]\ngame_completed=" + (completed ? "true" : "false") + "\n";
}

// A test that needs a save writes it before start() and opens the title after that, so the screen
// is built with the file already in place.
class TitleTest : public ScreenTest {
protected:
    // The null check here is an EXPECT because gtest's ASSERT macros need a function that returns
    // void. Callers therefore repeat it with ASSERT_NE before they use the pointer. The closing
    // frame lets the first focus settle.
    TitleScreen* open_title() {
        TitleScreen* title = open<TitleScreen>(TitleScreen::SCENE_ID);
        EXPECT_NE(title, nullptr);
        if (title) {
            // Connected once the scene is open, so the list holds what the buttons report and
            // nothing raised while the screen was being opened.
            title->action_taken.connect([this](const std::string& a) { actions.push_back(a); });
            frame();
        }
        return title;
    }
    Control* focused() const { return ui->focus_owner(); }
    std::vector<std::string> actions;
};

TEST_F(TitleTest, ThreeViewsAndTheBackRule) {
    write_file("save.cfg", save_text(false));
    start();
    TitleScreen* title = open_title();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->view(), TitleScreen::View::Menu);
    EXPECT_EQ(focused(), title->new_button);
    EXPECT_EQ(audio->current_music, "title");

    // Back on the bare menu changes nothing and is left to others.
    EXPECT_FALSE(title->handle_back());
    // The same rule through the input path: the call above asked the screen directly, this one
    // sends the action.
    tap("ui_cancel");
    EXPECT_EQ(title->view(), TitleScreen::View::Menu);

    // With a save, a new game asks first; "No" is focused; back closes it without touching the save.
    const std::string saved = read_file("save.cfg");
    // The accept action reaches the new game button through the focus checked above, not through a
    // direct press().
    tap("ui_accept");
    EXPECT_EQ(title->view(), TitleScreen::View::Confirm);
    EXPECT_EQ(title->confirm_label->text(), TitleScreen::CONFIRM_TEXT);
    // The view is checked straight after the tap but the focus a frame later, so the test does not
    // demand that both change at the same moment.
    frame();
    EXPECT_EQ(focused(), title->confirm_no);
    tap("ui_cancel");
    EXPECT_EQ(title->view(), TitleScreen::View::Menu);
    frame();
    EXPECT_EQ(focused(), title->new_button);
    // The whole text is compared, so even a rewrite with the same values in another layout would
    // fail.
    EXPECT_EQ(read_file("save.cfg"), saved);
    EXPECT_TRUE(actions.empty());

    // The options overlay takes the focus to its first check box; the phone's back closes it.
    title->options_button->press();
    frame();
    EXPECT_EQ(title->view(), TitleScreen::View::Options);
    EXPECT_FALSE(title->new_button->is_visible_in_tree());
    EXPECT_EQ(focused(), title->options->reduce_check);
    back_request();
    EXPECT_EQ(title->view(), TitleScreen::View::Menu);
    frame();
    // Focus goes back to the button that opened the overlay, not to the menu's first one.
    EXPECT_EQ(focused(), title->options_button);
    EXPECT_EQ(audio->last_sfx, "menu_move");
    // The back request was used up by the overlay and did not leave the title.
    EXPECT_EQ(current_scene_name(), "TitleScreen");
}

TEST_F(TitleTest, WithoutASaveThereIsNoContinueAndANewGameStartsAtOnce) {
    start();
    TitleScreen* title = open_title();
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->continue_button->is_visible());
    EXPECT_FALSE(title->completion_badge->is_visible());
    title->new_button->press();
    EXPECT_EQ(actions, std::vector<std::string>{"new"});
    // Checked before the scene change is flushed: the save is written by the press itself, not by
    // the opening that follows.
    EXPECT_TRUE(std::filesystem::exists(file("save.cfg")));
    // The change of scene waits for this call. The title is no longer the current scene
    // afterwards, so nothing below uses its pointer.
    tree.flush_scene_change();
    EXPECT_NE(dynamic_cast<OpeningCinematic*>(tree.current_scene()), nullptr);
}

TEST_F(TitleTest, YesClearsTheProgressAndOpensTheOpening) {
    write_file("save.cfg", save_text(true));
    start();
    TitleScreen* title = open_title();
    ASSERT_NE(title, nullptr);
    title->new_button->press();
    frame();
    EXPECT_EQ(focused(), title->confirm_no);
    title->confirm_yes->press();
    // The file written above has the workshop cleared and one boss defeated, so both checks need a
    // real reset. It has happened before the opening is entered.
    EXPECT_FALSE(state->intro_cleared);
    EXPECT_TRUE(state->defeated.empty());
    EXPECT_EQ(actions, std::vector<std::string>{"new"});
    tree.flush_scene_change();
    EXPECT_NE(dynamic_cast<OpeningCinematic*>(tree.current_scene()), nullptr);
}

// One row of the routing table: the workshop flag in the save, whether the stage select can be
// found, and the name of the scene expected after the change is flushed. The name is compared as
// text because one possible result is the title itself.
struct ContinueCase {
    bool cleared;
    bool select_registered;
    const char* scene;
};

class ContinueRouting : public TitleTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueRouting, ContinueGoesWhereTheWorkshopSays) {
    const ContinueCase& c = GetParam();
    write_file("save.cfg", save_text(c.cleared));
    if (!c.select_registered) missing_scenes.insert("game/screens/stage_select");
    start();
    TitleScreen* title = open_title();
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(title->continue_button->is_visible());
    state->intro_cleared = !c.cleared;  // the file decides, not what was in memory
    // Start-up may log lines of its own. Emptying the list here makes the counts below cover the
    // press and the scene change alone.
    log_lines.clear();
    title->continue_button->press();
    // With cleared = true, memory held false just before the press, so true here has to come from
    // reading save.cfg again.
    EXPECT_EQ(state->intro_cleared, c.cleared);
    // The action is reported even when the destination is missing, since it tells of the button
    // and not of the arrival.
    EXPECT_EQ(actions, std::vector<std::string>{"continue"});
    tree.flush_scene_change();
    EXPECT_EQ(current_scene_name(), c.scene);
    // A scene that is not there yet is told in one line; the title stays and still answers.
    EXPECT_EQ(log_lines.size(), c.select_registered ? 0u : 1u);
    if (!c.select_registered) {
        // Together with the total of one above, this proves that the single line is the one naming
        // the missing scene.
        EXPECT_EQ(log_count("game/screens/stage_select"), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Title, ContinueRouting,
                         ::testing::Values(ContinueCase{false, true, test::INTRO_STAND_IN},
                                           ContinueCase{true, true, "StageSelect"}, ContinueCase{true, false, "TitleScreen"}),
                         [](const ::testing::TestParamInfo<ContinueCase>& info) {
                             // The workshop is asked about first, so {false, true} is sin_taller
                             // and {true, false} is sin_selector. A further case {false, false}
                             // would be called sin_taller as well, and gtest refuses two cases
                             // with the same name.
                             const ContinueCase& c = info.param;
                             return std::string(!c.cleared ? "sin_taller" : c.select_registered ? "con_taller" : "sin_selector");
                         });

TEST_F(TitleTest, WithAutoNavigateOffEveryButtonActsButTheScreenStays) {
    write_file("save.cfg", save_text(true));
    start();
    TitleScreen* title = open_title();
    ASSERT_NE(title, nullptr);
    // The flag holds back the navigation, not the effects: the presses below still change the game
    // state and still report their actions.
    title->auto_navigate = false;
    title->continue_button->press();
    EXPECT_TRUE(state->intro_cleared);
    title->new_button->press();
    // Yes is needed because a save exists: the new game button alone just opens the question, and
    // intro_cleared would stay true.
    title->confirm_yes->press();
    EXPECT_FALSE(state->intro_cleared);
    title->quit_button->press();
    EXPECT_EQ(actions, (std::vector<std::string>{"continue", "new", "quit"}));
    // A change that had been queued would take place here, so finding the same title afterwards
    // shows that none was asked for.
    tree.flush_scene_change();
    EXPECT_EQ(tree.current_scene(), title);
    EXPECT_FALSE(tree.quit_requested());

    // The same button with the flag back on, to show that the flag made the difference and not the
    // button.
    title->auto_navigate = true;
    title->quit_button->press();
    EXPECT_TRUE(tree.quit_requested());
}

TEST_F(TitleTest, TheBackgroundAlternatesEvery26Seconds) {
    start();
    TitleScreen* title = open_title();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->background->path, OpeningCinematic::IMAGES[0]);
    EXPECT_TRUE(title->background->is_revealing());
    // The two steps straddle the limit: 25.9 s still shows the first image, and 0.1 s more reaches
    // 26 s and changes it.
    title->advance(25.9);
    EXPECT_EQ(title->image_index, 0);
    title->advance(0.1);
    EXPECT_EQ(title->image_index, 1);
    EXPECT_EQ(title->background->path, OpeningCinematic::IMAGES[1]);
    // The reveal starts over with the new image instead of staying finished from the first one.
    EXPECT_TRUE(title->background->is_revealing());
    // The second image drifts the other way: the image moves right, so the view drifts left.
    title->background->advance(13.0);
    EXPECT_GT(title->background->pan.x, 0.0f);
    // The 13 s above were given to the background alone, so the title's own clock still needs a
    // whole 26 s. The index then goes from 1 back to 0.
    title->advance(26.0);
    EXPECT_EQ(title->image_index, 0);
    EXPECT_EQ(title->background->path, OpeningCinematic::IMAGES[0]);
    EXPECT_DOUBLE_EQ(title->background_clock, 0.0);
}

TEST_F(TitleTest, TheBadgeShowsOnlyForACompletedGame) {
    write_file("save.cfg", save_text(true, true));
    start();
    TitleScreen* title = open_title();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->completion_badge->is_visible());
    EXPECT_EQ(title->completion_badge->name(), "CompletionBadge");
    // Decided when the screen was built.
    state->new_game();
    EXPECT_TRUE(title->completion_badge->is_visible());
}

TEST_F(TitleTest, WithoutGameStateNoContinueNoBadgeAndNoQuestion) {
    // Other services keep their defaults. With no game state there is no progress to lose, so the
    // new game is reported without the question even being shown.
    start({.game_state = false});
    TitleScreen* title = open_title();
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->continue_button->is_visible());
    EXPECT_FALSE(title->completion_badge->is_visible());
    title->new_button->press();
    EXPECT_EQ(actions, std::vector<std::string>{"new"});
}

TEST_F(TitleTest, AnUnreadableSaveSurvivesContinueAndTheTitleSaysSo) {
    // Kept in a variable because the file is compared with it twice below, and then the copy set
    // aside as well.
    const std::string garbage = "[progress\ndefeated=[\"acuarela\"\n\001\002 basura";
    write_file("save.cfg", garbage);
    start();
    TitleScreen* title = open_title();
    ASSERT_NE(title, nullptr);
    // Continue is offered although the file cannot be read; the failure comes to light when the
    // button is pressed.
    ASSERT_TRUE(title->continue_button->is_visible());

    title->continue_button->press();
    // Unlike a missing destination, a failed load reports no action at all.
    EXPECT_TRUE(actions.empty());
    tree.flush_scene_change();
    EXPECT_EQ(current_scene_name(), "TitleScreen");
    // The notice borrows the question's view with another text: Yes is hidden and the notice's own
    // back button takes the focus.
    EXPECT_EQ(title->view(), TitleScreen::View::Confirm);
    EXPECT_EQ(title->confirm_label->text(), TitleScreen::LOAD_FAILED_TEXT);
    EXPECT_FALSE(title->confirm_yes->is_visible_in_tree());
    frame();
    EXPECT_EQ(focused(), title->notice_back);
    // Half a minute's worth of caution in small: thirty frames give a delayed write the time to
    // show up before the file is compared.
    frames(30);
    EXPECT_EQ(read_file("save.cfg"), garbage);

    // Back to the menu; a new game still asks before it writes over the file.
    title->notice_back->press();
    EXPECT_EQ(title->view(), TitleScreen::View::Menu);
    title->new_button->press();
    EXPECT_EQ(title->view(), TitleScreen::View::Confirm);
    EXPECT_EQ(title->confirm_label->text(), TitleScreen::CONFIRM_TEXT);
    // The notice hid this button, so opening the question has to bring it back along with its own
    // text.
    EXPECT_TRUE(title->confirm_yes->is_visible_in_tree());
    EXPECT_EQ(read_file("save.cfg"), garbage);

    // Yes starts afresh, yet the unreadable file is kept aside, not written over.
    title->confirm_yes->press();
    EXPECT_EQ(actions, std::vector<std::string>{"new"});
    EXPECT_EQ(read_file("save.cfg.ilegible"), garbage);
    EXPECT_EQ(log_count("save.cfg.ilegible»"), 1u);
    ConfigFile fresh;
    // The copy above proves the old bytes were kept; this proves that save.cfg itself now holds a
    // well-formed file.
    EXPECT_EQ(fresh.parse(read_file("save.cfg")), ConfigFile::Error::Ok);
}

}  // namespace
}  // namespace kelvo
