// The opening cinematic: the push-in lengths, the line schedule with and without the sound service
// (voice ends driven by the test), skipping, and a voice that never reports its end.

#include "game/cinematics/opening_cinematic.h"

#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "game/cinematics/cine_panel.h"
#include "game/cinematics/skip_hold.h"
#include "game/cinematics/subtitle_bar.h"
#include "tests/game/ui/screen_fixture.h"

namespace kelvo {
namespace {

using test::ScreenTest;

constexpr const char* FIXTURE_CATALOGUE = "tests/game/cinematics/data/audio.json";
constexpr const char* FIXTURE_SUBTITLES = "tests/game/cinematics/data/subtitles.json";

TEST(OpeningDurations, EachImageLastsAsLongAsItsLinesAndAtLeastEightSeconds) {
    const OpeningCinematic::LineSeconds silent = OpeningCinematic::line_seconds(nullptr);
    EXPECT_NEAR(OpeningCinematic::image_seconds(0, silent), 27.25, 1e-9);
    EXPECT_NEAR(OpeningCinematic::image_seconds(1, silent), 16.35, 1e-9);
    OpeningCinematic::LineSeconds short_lines{};
    short_lines.fill(1.0);
    EXPECT_DOUBLE_EQ(OpeningCinematic::image_seconds(1, short_lines), 8.0);  // 3 × 1.45 raised to 8
    OpeningCinematic::LineSeconds unknown{};                                 // voices the catalogue lacks count as 0 s
    EXPECT_DOUBLE_EQ(OpeningCinematic::image_seconds(0, unknown), 8.0);
}

class OpeningTest : public ScreenTest {
protected:
    OpeningCinematic* open_opening(bool auto_continue = true) {
        if (audio) audio->load_tables(FIXTURE_CATALOGUE, FIXTURE_SUBTITLES);
        auto opening = std::make_unique<OpeningCinematic>();
        opening->auto_continue = auto_continue;
        opening->finished.connect([this](bool skipped) { results.push_back(skipped); });
        OpeningCinematic* raw = opening.get();
        tree.change_scene(std::move(opening));
        tree.flush_scene_change();
        return raw;
    }
    // Ends the current voice as if it had played out.
    void voice_ends() {
        audio->finish_voice();
        frame();
    }
    std::vector<bool> results;
};

TEST_F(OpeningTest, WithoutSoundEachLineShowsTwoRealSecondsThenTheWorkshop) {
    start({.audio = false});
    tree.set_time_scale(0.8);  // the slow assist speed does not stretch the gaps
    OpeningCinematic* o = open_opening();
    EXPECT_EQ(o->current_id(), "narr_01");
    EXPECT_EQ(o->panel->path, OpeningCinematic::IMAGES[0]);
    // Without the catalogue there is no subtitle record: the id stands in for the line.
    EXPECT_EQ(o->subtitles->text, "narr_01");
    run_for(1.95);
    EXPECT_EQ(o->line_index, 0);
    run_for(0.1);
    EXPECT_EQ(o->line_index, 1);
    // Image 1 is painted in at line 6, drifting left.
    run_for(2.0 * 4);
    EXPECT_EQ(o->current_id(), "narr_06");
    EXPECT_EQ(o->panel->path, OpeningCinematic::IMAGES[1]);
    EXPECT_TRUE(o->panel->is_revealing());
    run_for(2.0 * 3 + 0.05);
    // Finished, and the scene changed at the end of that frame (the opening is gone now).
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(current_scene_name(), test::INTRO_STAND_IN);
}

TEST_F(OpeningTest, VoiceEndsDriveTheLinesAndTheirSubtitles) {
    start();
    OpeningCinematic* o = open_opening(false);
    EXPECT_EQ(audio->current_voice, "narr_01");
    EXPECT_EQ(audio->current_music, "title");
    // The narrator's name is never shown.
    EXPECT_EQ(o->subtitles->speaker, "");
    EXPECT_FALSE(o->subtitles->name_label()->is_visible());
    EXPECT_EQ(o->subtitles->text, "Línea 1.");
    run_for(1.5);
    EXPECT_EQ(o->line_index, 0);  // waits for its voice

    voice_ends();
    run_for(0.4);
    EXPECT_EQ(o->line_index, 0);  // the 0.45 s gap
    EXPECT_TRUE(o->subtitles->is_showing());
    run_for(0.1);
    EXPECT_EQ(o->current_id(), "narr_02");
    EXPECT_EQ(o->subtitles->speaker, "Aprendiz");
    EXPECT_TRUE(o->subtitles->name_label()->is_visible());

    // Another voice's end is not this line's.
    audio->voice_finished.emit("jefe_goma");
    run_for(0.6);
    EXPECT_EQ(o->current_id(), "narr_02");
    voice_ends();
    run_for(0.5);
    EXPECT_EQ(o->current_id(), "narr_03");
    EXPECT_EQ(o->subtitles->text, "narr_03");  // an entry without "texto"

    for (int line = 2; line < 8; ++line) {
        voice_ends();
        run_for(0.5);
    }
    EXPECT_TRUE(o->done);
    EXPECT_FALSE(o->was_skipped);
    EXPECT_FALSE(o->subtitles->is_showing());
    EXPECT_EQ(o->panel->path, OpeningCinematic::IMAGES[1]);  // the last image stays
}

TEST_F(OpeningTest, TheFirstImageLastsAsLongAsItsVoices) {
    start();
    OpeningCinematic* o = open_opening();
    // 2 + 4 × 1 s of voices plus five gaps is 8.25 s; the panel's push-in ends there.
    o->panel->advance(8.25);
    EXPECT_NEAR(o->panel->zoom, 1.0f + CinePanel::ZOOM, 1e-5);
    EXPECT_EQ(o->panel->path, OpeningCinematic::IMAGES[0]);
}

TEST_F(OpeningTest, HoldingAcceptForOneSecondSkipsToTheWorkshop) {
    start();
    OpeningCinematic* o = open_opening();
    voice_ends();
    run_for(0.5);
    ASSERT_EQ(o->current_id(), "narr_02");
    input->action_press("ui_accept");
    run_for(0.95);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(audio->is_voice_playing());
    run_for(0.05);
    // Skipped, and the scene changed at the end of that frame (the opening is gone now).
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(audio->is_voice_playing());
    EXPECT_EQ(current_scene_name(), test::INTRO_STAND_IN);
}

TEST_F(OpeningTest, WithoutAutoContinueASkipStaysOnTheLastImage) {
    start();
    OpeningCinematic* o = open_opening(false);
    o->skip->feed(true, 1.0);
    EXPECT_TRUE(o->done);
    EXPECT_FALSE(o->subtitles->is_showing());
    EXPECT_EQ(o->panel->path, OpeningCinematic::IMAGES[0]);
    o->skip_now();
    EXPECT_EQ(results, std::vector<bool>{true});
    tree.flush_scene_change();
    EXPECT_EQ(tree.current_scene(), o);
}

TEST_F(OpeningTest, AMutedVoiceThatNeverEndsIsGivenUpOnAfterItsLengthAndASecond) {
    start();
    OpeningCinematic* o = open_opening();
    // narr_01 lasts 2 s in the catalogue: no end by 3 s, so the opening goes on by itself.
    run_for(2.95);
    EXPECT_EQ(o->line_index, 0);
    run_for(0.1);
    run_for(0.45);
    EXPECT_EQ(o->current_id(), "narr_02");
    // The rest run on the same way: 1 s voices, a second of grace and the gap each.
    run_for(7 * 2.45 + 0.5);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(current_scene_name(), test::INTRO_STAND_IN);
}

TEST_F(OpeningTest, AnUnregisteredWorkshopKeepsTheLastImageUp) {
    registry.clear();
    start();
    OpeningCinematic* o = open_opening();
    log_lines.clear();
    o->skip_now();
    tree.flush_scene_change();
    EXPECT_EQ(tree.current_scene(), o);
    EXPECT_EQ(log_count("game/screens/intro_level"), 1u);
    EXPECT_EQ(log_lines.size(), 1u);
    EXPECT_EQ(o->panel->path, OpeningCinematic::IMAGES[0]);
}

}  // namespace
}  // namespace kelvo
