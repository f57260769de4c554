// The pacing of narrated lines: a voice that never reports its end, a late end restarting the gap,
// and voice ends that must not move the line (another voice, or after the finish).

#include "game/cinematics/narration.h"

#include <gtest/gtest.h>

#include "game/core/audio.h"
#include "tests/game/ui/screen_fixture.h"

namespace kelvo {
namespace {

constexpr const char* FIXTURE_CATALOGUE = "tests/game/cinematics/data/audio.json";
constexpr const char* FIXTURE_SUBTITLES = "tests/game/cinematics/data/subtitles.json";
constexpr double GAP = 0.45;
constexpr double GRACE = 1.0;

class NarrationTest : public test::ScreenTest {
protected:
    void SetUp() override {
        test::ScreenTest::SetUp();
        start();
        audio->load_tables(FIXTURE_CATALOGUE, FIXTURE_SUBTITLES);
        owner = tree.root()->add<Node>("Owner");
        narration.listen(owner, *audio);
    }
    // A voice end, delivered as in a running game.
    void voice_ends(const std::string& id) {
        audio->voice_finished.emit(id);
        frame();
    }
    Node* owner = nullptr;
    Narration narration{GAP};
};

TEST_F(NarrationTest, AStuckVoiceIsGivenUpOnAndALateEndStartsTheGapAgain) {
    narration.speak(*audio, "narr_02", GRACE);  // 1 s in the catalogue
    EXPECT_TRUE(audio->is_voice_playing());
    EXPECT_FALSE(narration.advance(1.0 + GRACE - 0.01));
    EXPECT_TRUE(narration.waiting_for_voice());
    EXPECT_FALSE(narration.advance(0.02));
    EXPECT_FALSE(narration.waiting_for_voice());
    EXPECT_NEAR(narration.pause_left(), GAP, 1e-9);
    EXPECT_FALSE(narration.advance(0.3));
    voice_ends("narr_02");
    EXPECT_NEAR(narration.pause_left(), GAP, 1e-9);
    // Frame steps a rounding error short of the gap still end it, once.
    for (int i = 0; i < 26; ++i) EXPECT_FALSE(narration.advance(1.0 / 60.0));
    EXPECT_TRUE(narration.advance(1.0 / 60.0));
    EXPECT_FALSE(narration.advance(1.0));
}

TEST_F(NarrationTest, OnlyTheCurrentLinesVoiceEndCountsAndNothingAfterTheFinish) {
    narration.speak(*audio, "narr_01", GRACE);
    voice_ends("narr_02");
    EXPECT_TRUE(narration.waiting_for_voice());
    voice_ends("narr_01");
    EXPECT_NEAR(narration.pause_left(), GAP, 1e-9);

    // A line without a voice stands its time; its id's voice end still starts the gap.
    narration.stand("narr_03", 2.0);
    EXPECT_FALSE(narration.advance(1.9));
    voice_ends("narr_03");
    EXPECT_NEAR(narration.pause_left(), GAP, 1e-9);

    narration.speak(*audio, "narr_04", GRACE);
    narration.finish(audio);
    EXPECT_FALSE(audio->is_voice_playing());
    voice_ends("narr_04");
    EXPECT_LT(narration.pause_left(), 0.0);
    EXPECT_FALSE(narration.advance(10.0));
}

}  // namespace
}  // namespace kelvo
