// The overlays as a level hooks them to its runner: the boss bar comes with a fight and goes with
// a room change and the completion, the result screen comes a beat of game time after the
// completion with the runner's time, deaths and reward and leads to the stage select, and the
// runner's introduction hook plays the introduction.

#include "game/screens/level_overlays.h"

#include <gtest/gtest.h>

#include "game/bosses/boss_base.h"
#include "game/cinematics/boss_intro.h"
#include "game/levels/level_runner.h"
#include "game/player/player.h"
#include "game/screens/level_flow.h"
#include "game/ui/boss_bar.h"
#include "game/ui/hud.h"
#include "game/ui/restored_screen.h"
#include "tests/game/ui/screen_fixture.h"

namespace kelvo {
namespace {

using test::ScreenTest;

class LevelOverlaysTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        test::ScreenServices with;
        with.game_data = true;
        with.input_config = true;
        start(with);
        auto level = std::make_unique<Node>("Nivel");
        runner = level->add<LevelRunner>();
        hero = level->add<Player>();
        overlays = LevelOverlays::add_to(*level, *runner, hero);
        boss = level->add<BossBase>();
        auto data = std::make_shared<BossData>();
        data->boss_id = "acuarela";
        data->display_name = "Acuarela";
        boss->boss_data = data;
        tree.change_scene(std::move(level));
        tree.flush_scene_change();
        frame();
    }
    LevelRunner* runner = nullptr;
    Player* hero = nullptr;
    BossBase* boss = nullptr;
    LevelOverlays overlays;
};

TEST_F(LevelOverlaysTest, BossBarFollowsTheFightAndTheResultLeadsOn) {
    EXPECT_EQ(overlays.hud->name(), "Hud");
    EXPECT_EQ(overlays.restored->name(), "Restored");
    EXPECT_FALSE(overlays.boss_bar->is_shown());
    runner->boss_started.emit(boss);
    EXPECT_TRUE(overlays.boss_bar->is_shown());
    EXPECT_EQ(overlays.boss_bar->name_text(), "Acuarela");
    EXPECT_TRUE(overlays.hud->boss_active);
    runner->room_changed.emit(1);
    EXPECT_FALSE(overlays.boss_bar->is_shown());
    EXPECT_FALSE(overlays.hud->boss_active);

    runner->boss_started.emit(boss);
    runner->last_reward = "lavado";
    runner->level_completed.emit(61.2, 2);
    EXPECT_FALSE(overlays.boss_bar->is_shown());
    run_for(LevelOverlays::DEFEAT_BEAT);
    EXPECT_TRUE(overlays.restored->is_open());
    EXPECT_EQ(overlays.restored->result_text(), "Tiempo: 01:01    Muertes: 2");
    EXPECT_EQ(overlays.restored->reward_text(), "Pigmento obtenido: Lavado");
    overlays.restored->press_continue();
    tree.flush_scene_change();
    EXPECT_EQ(current_scene_name(), "StageSelect");
    EXPECT_FALSE(tree.is_paused());
}

TEST_F(LevelOverlaysTest, TheResultWaitsABeatOfGameTimeAfterTheDefeat) {
    // The beat is counted in fixed steps: a pause holds it, a hit stop's slowed clock stretches it,
    // and the result screen then opens, after the completion, with what the completion reported.
    // Connected after the overlays: it sees what their slot did at the completion.
    bool open_at_completion = true;
    runner->level_completed.connect([&](double, int) { open_at_completion = overlays.restored->is_open(); });
    runner->boss_started.emit(boss);
    runner->level_completed.emit(30.0, 1);
    EXPECT_FALSE(overlays.boss_bar->is_shown()) << "the bar goes at once";
    run_for(0.5);
    EXPECT_FALSE(overlays.restored->is_open());
    tree.set_paused(true);
    run_for(2.0);
    EXPECT_FALSE(overlays.restored->is_open()) << "held by the pause";
    tree.set_paused(false);
    tree.set_time_scale(0.05);
    run_for(1.0);
    EXPECT_FALSE(overlays.restored->is_open()) << "held by a hit stop";
    tree.set_time_scale(1.0);
    for (int i = 0; i < 60 && !overlays.restored->is_open(); ++i) frame();
    ASSERT_TRUE(overlays.restored->is_open());
    EXPECT_FALSE(open_at_completion);
    EXPECT_EQ(overlays.restored->result_text(), "Tiempo: 00:30    Muertes: 1");
}

TEST_F(LevelOverlaysTest, TheRunnersHookPlaysTheIntroduction) {
    ASSERT_TRUE(runner->boss_intro_hook);
    int begun = 0;
    runner->boss_intro_hook(boss, [&] { ++begun; });
    EXPECT_TRUE(overlays.intro->playing);
    EXPECT_EQ(overlays.intro->boss_key, "acuarela");
    EXPECT_TRUE(tree.is_paused());
    overlays.intro->skip_now();
    EXPECT_EQ(begun, 1);
    // With the introduction gone, the hook begins the fight at once.
    overlays.intro->free_now();
    runner->boss_intro_hook(boss, [&] { ++begun; });
    EXPECT_EQ(begun, 2);
}

TEST_F(LevelOverlaysTest, TheOptionsLeaveTheIntroductionToTheLevelsFlow) {
    // A level that wires its flow gets its introduction there: its overlays must not add another.
    auto level = std::make_unique<Node>("OtroNivel");
    LevelRunner* other = level->add<LevelRunner>();
    const LevelOverlays made = LevelOverlays::add_to(*level, *other, nullptr, LevelOverlays::Options{});
    EXPECT_EQ(made.intro, nullptr);
    EXPECT_FALSE(other->boss_intro_hook);
    LevelFlow::wire(*level, *other, "", true);
    int intros = 0;
    for (const auto& c : level->children()) intros += dynamic_cast<BossIntro*>(c.get()) ? 1 : 0;
    EXPECT_EQ(intros, 1);
    EXPECT_TRUE(other->boss_intro_hook);
}

}  // namespace
}  // namespace kelvo
