// The level scenes over the packaged paintings: what they build and in which order, the switches
// they read, the music flow, the result screen's reward line and what leaving it does, the camera
// shakes of the hero, and a level that cannot build leaving for a screen with a way out.

#include <gtest/gtest.h>

#include "engine/app/command_line.h"
#include "engine/app/platform.h"
#include "engine/input/input_events.h"
#include "game/bosses/boss_base.h"
#include "game/cinematics/boss_intro.h"
#include "game/core/audio.h"
#include "game/core/level_switches.h"
#include "game/fx/backdrop/painted_background.h"
#include "game/fx/oil/oil_post.h"
#include "game/levels/level_runner.h"
#include "game/levels/room_camera.h"
#include "game/player/player.h"
#include "game/register_all.h"
#include "game/screens/cuadro_level.h"
#include "game/screens/intro_level.h"
#include "game/screens/level_flow.h"
#include "game/screens/level_overlays.h"
#include "game/ui/banner.h"
#include "game/ui/boss_bar.h"
#include "game/ui/hud.h"
#include "game/ui/restored_screen.h"
#include "tests/game/ui/screen_fixture.h"

namespace kelvo {
namespace {

// Names of the direct children only, in child order, so comparing the result with a list checks
// the order as well as the set. Grandchildren are left out.
std::vector<std::string> child_names(const Node& n) {
    std::vector<std::string> out;
    for (const auto& c : n.children()) out.push_back(c->name());
    return out;
}

// Starts the game for each test and puts levels in the tree through build() or painting(). The
// tree owns the level and the tests hold a plain pointer to it, so a pointer from one build must
// not be used once the next has replaced the scene.
class LevelScenesTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        start_game();
        // Connected after start_game(), so the list holds only ids announced from here on, in the
        // order they came.
        audio->music_changed.connect([this](const std::string& id) { music.push_back(id); });
    }
    // Builds a level as the current scene with the switches given.
    template <class L>
    L* build(std::unique_ptr<L> level, std::vector<std::string> args = {}) {
        // The level receives a plain pointer, so the fixture keeps the switches alive while the
        // scene runs. They are set before the scene change because the level builds itself as it
        // enters the tree.
        cmd = std::make_unique<LevelSwitches>(LevelSwitches::from(CommandLine(std::move(args))));
        level->switches = cmd.get();
        // Taken before the move, which leaves the unique_ptr empty.
        L* raw = level.get();
        tree.change_scene(std::move(level));
        // Makes the pending change happen now instead of at the end of a frame; the frame after it
        // gives the new level its first step.
        tree.flush_scene_change();
        frame();
        return raw;
    }
    // The id and the introductions are set before build() hands the level over, since both shape
    // what gets built.
    CuadroLevel* painting(const std::string& id, std::vector<std::string> args = {}, bool intros = true) {
        auto level = std::make_unique<CuadroLevel>();
        level->cuadro_id = id;
        level->boss_intros = intros;
        return build(std::move(level), std::move(args));
    }

    std::unique_ptr<LevelSwitches> cmd;
    std::vector<std::string> music;
};

TEST_F(LevelScenesTest, BuildsItsPartsInOrderUnderTheirNames) {
    struct Case {
        bool workshop;
        std::vector<std::string> level_children;
    };
    // Both cases show the same painting, once as a plain CuadroLevel and once through IntroLevel.
    // Their lists differ only in the Banner, which the workshop does not have.
    for (const Case& c :
         {Case{false, {"OilPost", "BossIntro", "WorldLabels", "Hud", "BossBar", "PauseMenu", "FpsCounter", "Restored", "Banner"}},
          Case{true, {"OilPost", "BossIntro", "WorldLabels", "Hud", "BossBar", "PauseMenu", "FpsCounter", "Restored"}}}) {
        SCOPED_TRACE(c.workshop ? "IntroLevel" : "CuadroLevel");
        CuadroLevel* level = c.workshop ? build(std::make_unique<IntroLevel>()) : painting("taller");
        ASSERT_TRUE(level->runner);
        EXPECT_EQ(child_names(*level), c.level_children);
        ASSERT_TRUE(level->oil);
        // With the post-process on, the played world hangs under OilPost and not directly under
        // the level, so its children are checked separately.
        EXPECT_EQ(level->world, level->oil->world());
        EXPECT_EQ(child_names(*level->world), (std::vector<std::string>{"Background", "Runner", "Player", "Camera"}));
        EXPECT_EQ(level->background->level_id, "taller");
        EXPECT_EQ(level->oil->level_grade(), "taller");
        EXPECT_TRUE(level->camera->is_current());
        EXPECT_EQ(level->banner == nullptr, c.workshop);
        EXPECT_GT(level->runner->room_count(), 0);
    }
}

TEST_F(LevelScenesTest, SwitchesChooseThePostProcessAndTheHud) {
    struct Case {
        std::vector<std::string> args;
        bool has_oil;
        bool fast;
        float scale;
        bool hud_visible;
    };
    // Read from a fresh OilPost, so the cases without a valid scale switch follow the default if
    // it changes.
    const float def = OilPost{}.render_scale;
    // When a switch is repeated the last one wins: "--oil=off" then "--oil=on" gives a
    // post-process, and scales 0.3 then 0.7 give 0.7. An unknown "--oil" value acts like none. The
    // scale of 0.0 in the first case is not compared, as there is no OilPost to read it from.
    for (const Case& c : {
             Case{{"--oil=off", "--oil-scale=0.9"}, false, false, 0.0f, true},
             Case{{"--oil=fast"}, true, true, def, true},
             Case{{"--oil=acuarela", "--oil-scale=0.8"}, true, OilPost::default_fast(), 0.8f, true},
             Case{{"--oil=off", "--oil=on", "--no-hud"}, true, OilPost::default_fast(), def, false},
             Case{{"--oil-scale=0.3", "--oil-scale=0.7"}, true, OilPost::default_fast(), 0.7f, true},
         }) {
        SCOPED_TRACE(c.args.front());
        CuadroLevel* level = painting("taller", c.args);
        ASSERT_EQ(level->oil != nullptr, c.has_oil);
        if (level->oil) {
            EXPECT_EQ(level->oil->fast(), c.fast);
            EXPECT_FLOAT_EQ(level->oil->render_scale, c.scale);
        } else {
            // Without the post-process the level itself serves as the world.
            EXPECT_EQ(level->world, level);
            EXPECT_EQ(level->get_node("OilPost"), nullptr);
        }
        EXPECT_EQ(level->hud->is_visible(), c.hud_visible);
    }
}

TEST_F(LevelScenesTest, BossBarShowsWithoutTheHudAndGoesAtRoomChangeAndCompletion) {
    CuadroLevel* level = painting("taller", {"--no-hud"});
    // A bare boss and hand-emitted runner signals exercise the bar without playing a fight.
    auto* boss = level->add<BossBase>();
    level->runner->boss_started.emit(boss);
    EXPECT_FALSE(level->hud->is_visible());
    EXPECT_TRUE(level->boss_bar->is_visible());
    level->runner->room_changed.emit(1);
    EXPECT_FALSE(level->boss_bar->is_visible());
    // Brings the bar back after the room change hid it; otherwise the last check would pass
    // without completion doing anything.
    level->runner->boss_started.emit(boss);
    level->runner->level_completed.emit(61.4, 2);
    EXPECT_FALSE(level->boss_bar->is_visible());
}

TEST_F(LevelScenesTest, MusicFollowsTheLevel) {
    CuadroLevel* level = painting("taller");
    const std::string stage = level->cuadro_def->stage_music;
    // An empty id would make the sequence below meaningless, because the flow stays silent without
    // ids.
    ASSERT_FALSE(stage.empty());
    auto* boss = level->add<BossBase>();
    level->runner->boss_started.emit(boss);
    level->runner->boss_reset.emit();
    level->runner->level_completed.emit(30.0, 0);
    // The first id comes from building the level; the other three come from the boss starting, the
    // boss resetting and the level completing.
    EXPECT_EQ(music, (std::vector<std::string>{stage, level->cuadro_def->boss_music, stage, "stage_clear"}));

    // With no ids at all the flow plays nothing, not even the clear.
    music.clear();
    LevelRunner bare;
    Node owner("Dueño");
    EXPECT_EQ(LevelFlow::wire(owner, bare, "", false, ""), nullptr);
    bare.level_completed.emit(1.0, 0);
    EXPECT_TRUE(music.empty());
}

TEST_F(LevelScenesTest, ResultLineNamesTheRewardOnlyWhenThereIsOne) {
    struct Case {
        bool workshop;
        std::string reward;
        std::string line;
    };
    // The workshop case has a reward set and still expects an empty line, so the kind of level
    // matters and not just the reward.
    for (const Case& c : {Case{false, "lavado", "Pigmento obtenido: Lavado"}, Case{false, "", ""}, Case{true, "lavado", ""}}) {
        SCOPED_TRACE(c.reward);
        CuadroLevel* level = c.workshop ? build(std::make_unique<IntroLevel>()) : painting("taller");
        level->runner->last_reward = c.reward;
        level->runner->level_completed.emit(75.0, 1);
        // The result follows the completion after a beat, so that time must run before the screen
        // is looked at.
        run_for(LevelOverlays::DEFEAT_BEAT);
        EXPECT_TRUE(level->restored->is_visible());
        EXPECT_EQ(level->restored->reward_text(), c.line);
    }
}

TEST_F(LevelScenesTest, APaintingsFirstEntryNamesItAndItsGuardianOnTheBanner) {
    // First entry of the watercolour: its title and its boss for two seconds, the game running.
    CuadroLevel* level = painting("acuarela");
    ASSERT_NE(level->banner, nullptr);
    EXPECT_TRUE(level->banner->is_open());
    EXPECT_EQ(level->banner->text, "Puerto que se destiñe\nLo guarda Acuarela Ahogada");
    EXPECT_FALSE(tree.is_paused());
    // The two runs bracket the two seconds: still open after 1.9, closed after 2.1.
    run_for(1.9);
    EXPECT_TRUE(level->banner->is_open());
    run_for(0.2);
    EXPECT_FALSE(level->banner->is_open());
    // A retry of the same painting goes straight to play; another painting has its own first entry.
    level = painting("acuarela");
    // This is a new level object, so the memory of the first entry lives outside the level;
    // new_game() below clears it.
    EXPECT_FALSE(level->banner->is_open());
    level = painting("carboncillo");
    EXPECT_TRUE(level->banner->is_open());
    EXPECT_EQ(level->banner->text, "Estudio de bocetos infinito\nLo guarda Barón Carboncillo");
    // A new game forgets what was entered.
    state->new_game();
    level = painting("acuarela");
    EXPECT_TRUE(level->banner->is_open());
}

TEST_F(LevelScenesTest, LeavingTheResultReloadsOnlyWithAutoReload) {
    for (bool reload : {true, false}) {
        SCOPED_TRACE(reload);
        auto fresh = std::make_unique<CuadroLevel>();
        fresh->cuadro_id = "taller";
        fresh->auto_reload = reload;
        CuadroLevel* level = build(std::move(fresh));
        int restarts = 0;
        level->restart_requested.connect([&] { ++restarts; });
        level->restored->finished.emit();
        // The request goes out once in both cases; auto_reload decides only whether the scene then
        // changes.
        EXPECT_EQ(restarts, 1);
        tree.flush_scene_change();
        // With reload true the current scene must no longer be "CuadroLevel"; with false it must
        // still be.
        EXPECT_EQ(current_scene_name() == "CuadroLevel", !reload);
    }
}

TEST_F(LevelScenesTest, IntroductionsOffLeaveNoBossIntroAndFightsStartAtOnce) {
    CuadroLevel* level = painting("taller", {}, false);
    EXPECT_EQ(level->get_node(BossIntro::NAME), nullptr);
    // The hook must be empty as well as the node absent, since the runner consults the hook and
    // not the scene tree.
    EXPECT_FALSE(level->runner->boss_intro_hook);
}

TEST_F(LevelScenesTest, HeroHitsAndStrongShotsShakeTheCamera) {
    struct Case {
        const char* what;
        int shot_level;  // 0: a hit
        float strength;
        float time;
    };
    // Each case builds its own level, so no shake carries over from the one before. A level 1 shot
    // leaves the camera still, while level 2 gives strength 2 for 0.12 seconds.
    for (const Case& c : {Case{"golpe", 0, 3.0f, 0.2f}, Case{"disparo 1", 1, 0.0f, 0.0f}, Case{"disparo 2", 2, 2.0f, 0.12f}}) {
        SCOPED_TRACE(c.what);
        CuadroLevel* level = painting("taller");
        if (c.shot_level == 0)
            level->player->hurt_taken.emit(1);
        else
            level->player->shot_fired.emit(c.shot_level);
        // Read straight after the signal, with no frame between, so the time left is still the
        // full duration.
        EXPECT_FLOAT_EQ(level->camera->shake_strength(), c.strength);
        EXPECT_FLOAT_EQ(level->camera->shake_time_left(), c.time);
    }
}

// An extending level that runs the base build and records what it finds.
class SeenLevel : public CuadroLevel {
public:
    // The flag belongs to the test, so its value can still be read whatever becomes of the level.
    explicit SeenLevel(bool* had_runner) : had_runner_(had_runner) {}

protected:
    // Looks at the runner after the base build returns, which is where an extending level would
    // start using it. A failed base build still returns here, with runner null.
    void build() override {
        CuadroLevel::build();
        *had_runner_ = runner != nullptr;
    }

private:
    bool* had_runner_;
};

TEST_F(LevelScenesTest, ALevelThatCannotBuildLogsAndLeavesForTheStageSelect) {
    // Starts as true, so finding it false proves that the extending build ran and saw no runner.
    bool had_runner = true;
    auto fresh = std::make_unique<SeenLevel>(&had_runner);
    fresh->cuadro_id = "no_existe";
    // Done by hand instead of through build(), whose extra frame would let the level leave before
    // the checks in between.
    cmd = std::make_unique<LevelSwitches>(LevelSwitches::from(CommandLine(std::vector<std::string>{})));
    fresh->switches = cmd.get();
    tree.change_scene(std::move(fresh));
    tree.flush_scene_change();
    EXPECT_FALSE(had_runner);
    EXPECT_EQ(log_count("CuadroLevel: no existe CuadroDef para «no_existe»."), 1u);
    // The change waits for the end of the frame: the extending build has run by then.
    EXPECT_EQ(current_scene_name(), "CuadroLevel");
    // The frame lets the requested change come due and the flush carries it out.
    frame();
    tree.flush_scene_change();
    EXPECT_EQ(current_scene_name(), "StageSelect");
}

TEST_F(LevelScenesTest, OnlyDebugBuildsOpenTheTestRoomWithF9) {
#ifdef NDEBUG
    // Checked only where NDEBUG is defined: there the test room must follow the platform's debug
    // flag.
    EXPECT_EQ(IntroLevel::can_open_test_room(), platform::is_debug_build());
#endif
    build(std::make_unique<IntroLevel>());
    InputEventKey f9;
    f9.key = Key::F9;
    f9.pressed = true;
    // The key goes in as an event and is handled during the next frame; any scene change it asks
    // for is then flushed.
    input->parse_event(f9);
    frame();
    tree.flush_scene_change();
    // The test room is a development tool, registered by the game's entry point and not by this
    // program: a debug build's F9 opens it only where it is registered.
    const bool opens = IntroLevel::can_open_test_room() && registry.has_factory(IntroLevel::TEST_ROOM_SCENE);
    // "Taller" is the workshop's scene name, so it must remain current exactly when F9 opens
    // nothing.
    EXPECT_EQ(current_scene_name() == "Taller", !opens);
}

}  // namespace
}  // namespace kelvo
