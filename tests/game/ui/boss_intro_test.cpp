// The boss introduction over the real painting records, portraits, sprites and sound catalogue,
// with a silent Audio whose voices end only when the test says so: what it shows for a boss, when
// it ends (by the voice, without one, by a skip, by the voice that never ends), and that a boss
// is introduced once per run.

#include "game/cinematics/boss_intro.h"

#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/bosses/boss_base.h"
#include "game/cinematics/cine_panel.h"
#include "game/cinematics/skip_hold.h"
#include "game/cinematics/subtitle_bar.h"
#include "tests/game/ui/screen_fixture.h"

namespace kelvo {
namespace {

using test::ScreenTest;

class BossIntroTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        test::ScreenServices with;
        with.game_data = true;
        start(with);
        auto level = std::make_unique<Node>("Nivel");
        level_ = level.get();
        intro = level->add<BossIntro>();
        tree.change_scene(std::move(level));
        tree.flush_scene_change();
        frame();
        intro->finished.connect([this](bool skipped) {
            ++finished;
            last_skipped = skipped;
        });
    }
    BossBase* boss(const std::string& id, const std::string& name) {
        auto* b = level_->add<BossBase>();
        if (!id.empty() || !name.empty()) {
            auto data = std::make_shared<BossData>();
            data->boss_id = id;
            data->display_name = name;
            b->boss_data = data;
        } else {
            b->boss_data = nullptr;
        }
        return b;
    }
    std::function<void()> counter() {
        return [this] { ++done; };
    }

    Node* level_ = nullptr;
    BossIntro* intro = nullptr;
    int done = 0;
    int finished = 0;
    bool last_skipped = false;
};

TEST_F(BossIntroTest, NamePortraitVoiceAndSubtitleFallBackInTurn) {
    struct Case {
        std::string id, display, expect_id, name, portrait, voice, speaker;
        bool voice_known;
    };
    const Case cases[] = {
        // A painting names the boss: its portrait, its voice and the voice's subtitle.
        {"goma", "", "goma", "La Goma", "assets/retratos/taller.png", "jefe_goma", "La Goma", true},
        // A boss of no painting: the folder's portrait by id; no voice, so the name speaks.
        {"sin_cuadro", "Sin Cuadro", "sin_cuadro", "Sin Cuadro", "goma/idle", "jefe_sin_cuadro", "Sin Cuadro", false},
    };
    for (const Case& c : cases) {
        state->seen_intros.clear();
        intro->play(c.id, c.display, counter());
        EXPECT_EQ(intro->boss_key, c.expect_id);
        EXPECT_EQ(intro->name_label->text(), c.name);
        EXPECT_NE(intro->portrait->path.find(c.portrait), std::string::npos) << intro->portrait->path;
        EXPECT_EQ(intro->voice_id, c.voice);
        EXPECT_EQ(intro->subtitles->speaker, c.speaker);
        EXPECT_EQ(intro->tail_left() < 0.0, c.voice_known) << c.id;
        intro->skip_now();
    }
    // A boss with no record, or with an empty id, is the workshop's eraser.
    EXPECT_EQ(BossIntro::id_of(boss("", "")), "goma");
    EXPECT_EQ(BossIntro::id_of(boss("", "Alguien")), "goma");
    EXPECT_EQ(BossIntro::id_of(boss("acuarela", "X")), "acuarela");
    state->seen_intros.clear();
    intro->request(boss("", ""), counter());
    EXPECT_EQ(intro->name_label->text(), "goma");
    EXPECT_EQ(intro->voice_id, "jefe_goma");
    EXPECT_FALSE(intro->subtitles->text.empty());
}

TEST_F(BossIntroTest, ASeenBossStartsAtOnceWithoutPause) {
    BossBase* b = boss("goma", "La Goma");
    intro->request(b, counter());
    EXPECT_TRUE(intro->playing);
    EXPECT_TRUE(tree.is_paused());
    EXPECT_TRUE(state->has_seen_intro("goma"));
    intro->skip_now();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tree.is_paused());
    intro->request(b, counter());
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(intro->playing);
    EXPECT_FALSE(intro->is_visible());
    EXPECT_FALSE(tree.is_paused());
    EXPECT_EQ(finished, 1);
    // A null callback is not called.
    intro->request(b, nullptr);
    EXPECT_EQ(done, 2);
}

TEST_F(BossIntroTest, EndsOnRealTimeAfterTheVoiceOrWithoutIt) {
    tree.set_time_scale(0.8);
    // No voice: 1.5 real seconds.
    intro->play("sin_voz", "Sin Voz", counter());
    run_for(1.4);
    EXPECT_TRUE(intro->playing);
    run_for(0.15);
    EXPECT_FALSE(intro->playing);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(last_skipped);
    EXPECT_FALSE(tree.is_paused());

    // A voice: 0.6 real seconds after it ends; another voice's end is not its end.
    intro->play("goma", "La Goma", counter());
    run_for(0.5);
    audio->voice_finished.emit("jefe_acuarela");
    run_for(0.7);
    EXPECT_TRUE(intro->playing);
    audio->finish_voice();
    run_for(0.55);
    EXPECT_TRUE(intro->playing);
    EXPECT_TRUE(tree.is_paused());
    run_for(0.1);
    EXPECT_FALSE(intro->playing);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(finished, 2);
}

TEST_F(BossIntroTest, SkipStopsTheVoiceAndBeginsTheFight) {
    intro->play("goma", "La Goma", counter());
    EXPECT_TRUE(audio->is_voice_playing());
    intro->skip->skipped.emit();
    EXPECT_FALSE(intro->playing);
    EXPECT_TRUE(intro->was_skipped);
    EXPECT_TRUE(last_skipped);
    EXPECT_FALSE(audio->is_voice_playing());
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(intro->subtitles->is_showing());
    EXPECT_FALSE(tree.is_paused());
}

TEST_F(BossIntroTest, AVoiceThatNeverEndsStopsHoldingTheGame) {
    const double length = audio->duration_of("jefe_goma");
    intro->play("goma", "La Goma", counter());
    run_for(length + BossIntro::VOICE_GRACE - 0.1);
    EXPECT_TRUE(intro->playing);
    EXPECT_LT(intro->tail_left(), 0.0);
    run_for(0.15);
    EXPECT_GT(intro->tail_left(), 0.0);
    run_for(BossIntro::TAIL + 0.05);
    EXPECT_FALSE(intro->playing);
    EXPECT_FALSE(last_skipped);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tree.is_paused());
}

// A second fight asked for while a first is introduced keeps both callbacks: the first fight
// begins when its card ends, then the second boss gets its own card (or its fight, when seen, or
// when it is gone).
TEST_F(BossIntroTest, ARequestDuringAnIntroductionWaitsItsTurn) {
    int first = 0, second = 0, third = 0;
    BossBase* goma = boss("goma", "La Goma");
    BossBase* acuarela = boss("acuarela", "La Acuarela");
    BossBase* gone = boss("carboncillo", "El Carboncillo");
    intro->request(goma, [&] { ++first; });
    intro->request(acuarela, [&] { ++second; });
    intro->request(gone, [&] { ++third; });
    EXPECT_EQ(intro->waiting(), 2u);
    gone->free_now();
    EXPECT_EQ(intro->boss_key, "goma");
    intro->skip_now();
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(intro->playing);
    EXPECT_EQ(intro->boss_key, "acuarela");
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(tree.is_paused());
    run_for(audio->duration_of("jefe_acuarela") + BossIntro::VOICE_GRACE + BossIntro::TAIL + 0.2);
    EXPECT_FALSE(intro->playing);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(third, 1);
    EXPECT_EQ(intro->waiting(), 0u);
    EXPECT_FALSE(tree.is_paused());
    EXPECT_EQ(first, 1);
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

// The card never opens on an empty frame: from its first frame the portrait shows under the paint
// that comes in over it, and a later boss never shows the one before.
TEST_F(BossIntroTest, ThePortraitIsInTheFrameFromTheFirstFrameOfEachCard) {
    for (const char* id : {"goma", "acuarela"}) {
        SCOPED_TRACE(id);
        intro->play(id, "", counter());
        frame();
        const TextureRect* front = intro->portrait->front_layer();
        const TextureRect* back = intro->portrait->back_layer();
        ASSERT_NE(front->texture(), nullptr);
        EXPECT_LT(intro->portrait->reveal_progress, 0.1f);  // the paint has only begun
        EXPECT_TRUE(back->is_visible_in_tree());
        EXPECT_EQ(back->texture(), front->texture());
        EXPECT_GT(back->modulate().a, 0.9f);
        EXPECT_LT(back->modulate().r, 0.9f);  // darker than the painted portrait
        intro->skip_now();
        run_for(2.0);
    }
}

}  // namespace
}  // namespace kelvo
