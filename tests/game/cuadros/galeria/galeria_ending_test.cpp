// Difuso's cinematic, the ending cinematic, the credits roll and the ending sequence, with the
// packaged voices and subtitles and a muted sound service (a voice ends only when a test says so).

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "game/cinematics/skip_hold.h"
#include "game/cinematics/subtitle_bar.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/cuadros/galeria/ending/borron_cinematic.h"
#include "game/cuadros/galeria/ending/credits_screen.h"
#include "game/cuadros/galeria/ending/ending_cinematic.h"
#include "game/cuadros/galeria/ending/ending_sequence.h"
#include "tests/game/ui/screen_fixture.h"

namespace kelvo {
namespace {

// Plays the cinematics, the credits and the ending sequence by hand, on nodes hung from a bare
// scene root that SetUp installs for each test. Time moves either through advance, which hands a
// node the seconds directly, or through the fixture's frames, which also carry input. The tests
// count the calls and signals that mark an end, because an end reported twice would start what
// follows it twice. Nodes added in a loop are freed and a frame is run before the next case.
class GaleriaEndingTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        start();
        // The raw pointer is taken before the move, because the tree owns the scene from then on.
        auto scene = std::make_unique<Node>("Escena");
        root = scene.get();
        tree.change_scene(std::move(scene));
        tree.flush_scene_change();
    }
    Node* root = nullptr;
};

TEST_F(GaleriaEndingTest, DifusoCinematicOpensTheFightAndResumesHoweverItEnds) {
    struct Case {
        const char* what;
        bool skip;
    };
    // The two ways out share the checks after the branch: one call of the callback, the pause
    // lifted and the cinematic hidden.
    for (const Case& c : {Case{"saltada", true}, Case{"voz muda", false}}) {
        SCOPED_TRACE(c.what);
        auto* cine = root->add<BorronCinematic>();
        frame();
        int opened = 0;
        cine->play([&] { ++opened; });
        EXPECT_TRUE(tree.is_paused());
        EXPECT_TRUE(cine->subtitles->is_showing());
        if (c.skip) {
            // Holding adds up: 0.5 s leaves the fight closed, and the second 0.5 s completes one
            // second and opens it within the call, with no frame in between.
            cine->skip->feed(true, 0.5);
            EXPECT_EQ(opened, 0);
            cine->skip->feed(true, 0.5);
        } else {
            // A muted voice never reports its end: its length and a second later the tail runs out.
            const double wait = audio->duration_of(BorronCinematic::VOICE_ID) + BorronCinematic::VOICE_GRACE;
            // This stops 0.05 s short of the limit. The next 0.1 s goes 0.05 s past it, and only
            // then does the tail begin to count.
            cine->advance(wait - 0.05);
            EXPECT_EQ(opened, 0);
            cine->advance(0.1);
            cine->advance(BorronCinematic::TAIL + 0.01);
        }
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(cine->was_skipped, c.skip);
        EXPECT_FALSE(tree.is_paused());
        EXPECT_FALSE(cine->is_visible());
        cine->queue_free();
        frame();
    }
}

TEST_F(GaleriaEndingTest, HoldingAcceptSkipsDifusoCinematicOnEveryTryAtAnyMoment) {
    // It plays before every try of the fight; each time Accept is held from a later moment.
    auto* cine = root->add<BorronCinematic>();
    frame();
    int opened = 0;
    for (double at : {0.0, 0.5, 2.0, 6.5}) {
        SCOPED_TRACE("mantenido desde " + std::to_string(at) + " s");
        cine->play([&] { ++opened; });
        // Taken after play, so the check below asks for exactly one more call in this round; a
        // callback kept from an earlier play would push the count higher.
        const int before = opened;
        run_for(at);
        ASSERT_TRUE(cine->playing);
        input->action_press("ui_accept");
        run_for(0.5);
        EXPECT_GT(cine->skip->progress, 0.4f);  // the ring fills
        // 0.5 + 0.55 gives 1.05 s held, just past the full second. The key is released before the
        // next round, which must start with nothing held.
        run_for(0.55);
        input->action_release("ui_accept");
        EXPECT_EQ(opened, before + 1);
        EXPECT_TRUE(cine->was_skipped);
        EXPECT_FALSE(tree.is_paused());
        frame();
    }
}

TEST_F(GaleriaEndingTest, EndingLinesHideTheNarratorAndAMutedVoiceMovesOn) {
    auto* cine = root->add<EndingCinematic>();
    frame();
    ASSERT_EQ(cine->current_id(), "final_narr_01");
    const Value entry = audio->subtitle("final_narr_01");
    // The empty speaker is checked only if the packaged subtitle names the narrator, so this line
    // alone proves nothing for a record with another speaker.
    if (entry["hablante"].as_text("") == "narrador") EXPECT_EQ(cine->subtitles->speaker, "");
    EXPECT_EQ(cine->subtitles->text, entry["texto"].as_text("final_narr_01"));
    int finished = 0;
    cine->finished.connect([&](bool skipped) {
        ++finished;
        EXPECT_FALSE(skipped);
    });
    for (const char* id : EndingCinematic::LINES) {
        EXPECT_EQ(cine->current_id(), id);
        // Two calls carry each line: one outlasts the voice and its grace, the other the gap that
        // leads to the next line. After the last line the same gap ends the cinematic.
        cine->advance(audio->duration_of(id) + EndingCinematic::VOICE_GRACE + 0.01);
        cine->advance(EndingCinematic::GAP + 0.01);
    }
    EXPECT_TRUE(cine->done);
    EXPECT_EQ(finished, 1);
}

TEST_F(GaleriaEndingTest, TheSequenceSavesTheEndFirstAndASkipGoesToTheCredits) {
    auto seq = std::make_unique<EndingSequence>();
    // Set before add_child, since the sequence acts on entering the tree: the saved end and the
    // first stage are read below without running a frame.
    seq->auto_continue = false;
    EndingSequence* s = root->add_child(std::move(seq));
    EXPECT_TRUE(state->game_completed);
    EXPECT_TRUE(s->completed_saved);
    EXPECT_EQ(s->stage, "cinematic");
    ASSERT_NE(s->cinematic, nullptr);
    s->cinematic->skip_now();
    frame();
    EXPECT_EQ(s->stage, "credits");
    ASSERT_NE(s->credits, nullptr);
    int done = 0;
    s->sequence_finished.connect([&] { ++done; });
    s->credits->skip_now();
    // The repeated skip checks that finished credits stay finished: the sequence reports its end
    // once.
    s->credits->skip_now();
    EXPECT_EQ(s->stage, "done");
    EXPECT_EQ(done, 1);
}

TEST_F(GaleriaEndingTest, TheRollLastsItsHeightAndRunsFasterHoldingDown) {
    for (bool fast : {false, true}) {
        SCOPED_TRACE(fast);
        auto* credits = root->add<CreditsScreen>();
        credits->down_held = fast;
        frame();
        const float h = credits->list_height();
        EXPECT_GE(h, CreditsScreen::MIN_HEIGHT);
        // The list travels its height plus 260 px at 28 px a second. A height of 580, for example,
        // takes 840 / 28 = 30 s, or 12.5 s with down held, which is 2.4 times faster.
        const double expected = (h + 260.0) / 28.0 / (fast ? 2.4 : 1.0);
        int finished = 0;
        credits->finished.connect([&](bool skipped) {
            ++finished;
            EXPECT_FALSE(skipped);
        });
        const double step = 1.0 / 60.0;
        double t = 0.0;
        // The 200 s bound turns a roll that never ends into a failed check instead of a hang.
        while (!credits->done && t < 200.0) {
            credits->advance(step);
            t += step;
        }
        // Time advances in whole steps of 1/60 s, so the measured end may fall a step or so from
        // the exact value.
        EXPECT_NEAR(t, expected, 2.0 * step);
        EXPECT_EQ(finished, 1);
        credits->queue_free();
        frame();
    }
    EXPECT_NE(CreditsScreen::full_text().find("Gracias por devolver el color al Gran Lienzo."), std::string::npos);
}

TEST_F(GaleriaEndingTest, WithReducedMotionTheListStandsStillWithTheButtonFocused) {
    settings->reduce_motion = true;
    auto* credits = root->add<CreditsScreen>();
    frames(2);
    EXPECT_FLOAT_EQ(credits->scroll_y, CreditsScreen::STILL_Y);
    // Half a minute neither moves the list nor ends the screen; the button press below does end
    // it, and counts as a normal finish, not a skip.
    credits->advance(30.0);
    EXPECT_FLOAT_EQ(credits->scroll_y, CreditsScreen::STILL_Y);
    EXPECT_FALSE(credits->done);
    EXPECT_TRUE(credits->return_button->has_focus());
    int finished = 0;
    credits->finished.connect([&](bool skipped) {
        ++finished;
        EXPECT_FALSE(skipped);
    });
    credits->return_button->pressed.emit();
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace kelvo
