// The gallery's capture and probe tool without a window: what it does with no job, that it never
// touches the player's save, that the first room's probe opens no arena, that the fight's probe
// forces Difuso's second form, and that a capture it cannot write fails the run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/command_line.h"
#include "engine/io/files.h"
#include "game/cuadros/galeria/boss/borron_boss.h"
#include "game/cuadros/galeria/demo/galeria_demo.h"
#include "game/cuadros/galeria/galeria_level.h"
#include "game/levels/level_runner.h"
#include "game/register_all.h"
#include "tests/game/ui/screen_fixture.h"

namespace kelvo {
namespace {

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class GaleriaDemoTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The player's own save, which the tool must leave as it is.
        std::ofstream(file("save.cfg")) << "[progress]\nintro_cleared=true\n";
        start_game();
    }
    // As the start switch does: its switches read once before it enters the tree.
    GaleriaDemo* run(std::vector<std::string> args) {
        auto demo = std::make_unique<GaleriaDemo>();
        demo->read_switches(CommandLine(std::move(args)));
        GaleriaDemo* raw = demo.get();
        tree.change_scene(std::move(demo));
        tree.flush_scene_change();
        frame();
        return raw;
    }
};

TEST_F(GaleriaDemoTest, WithoutAJobItQuitsAtOnceLeavingNoSaveAndThePlayersUntouched) {
    const std::string before = read_all(file("save.cfg"));
    GaleriaDemo* demo = run({"--galeria-demo"});
    EXPECT_TRUE(tree.quit_requested());
    EXPECT_EQ(tree.exit_code(), 0);
    EXPECT_EQ(demo->exit_code, 0);
    EXPECT_FALSE(files::exists(demo->save_path()));
    EXPECT_EQ(read_all(file("save.cfg")), before);
}

TEST_F(GaleriaDemoTest, TheProbeModesMeasureTheFirstRoomOrTheFightInItsSecondForm) {
    const std::string before = read_all(file("save.cfg"));
    {
        GaleriaDemo* demo = run({"--galeria-demo", "--probe=10", "--probe-mode=sala1"});
        frames(130);
        GaleriaLevel* level = demo->level.get();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->runner->current, 0);
        EXPECT_FALSE(level->arena_open());
        EXPECT_TRUE(demo->probe_started);
    }
    {
        GaleriaDemo* demo = run({"--galeria-demo", "--probe=10"});
        frame();
        GaleriaLevel* level = demo->level.get();
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(level->arena_open());
        auto* boss = dynamic_cast<BorronBoss*>(level->arena_boss.get());
        ASSERT_NE(boss, nullptr);
        int forced_at = -1;
        for (int i = 0; i < 600 && forced_at < 0; ++i) {
            frame();
            if (boss->phase_index == 1) forced_at = demo->steps;
        }
        EXPECT_GT(forced_at, GaleriaDemo::FORM_TWO_AFTER);
        EXPECT_GE(boss->health, 16);
    }
    EXPECT_EQ(read_all(file("save.cfg")), before);
}

TEST_F(GaleriaDemoTest, ACaptureThatCannotBeWrittenFailsTheRun) {
    // Without a renderer there is nothing to capture.
    const std::string out = (std::filesystem::temp_directory_path() / ("kelvo-capturas-" + std::to_string(::getpid()))).string();
    GaleriaDemo* demo = run({"--galeria-demo", "--shots", "--out=" + out});
    frames(GaleriaDemo::CAPTURE_STEP + 2);
    EXPECT_TRUE(tree.quit_requested());
    EXPECT_NE(tree.exit_code(), 0);
    EXPECT_EQ(demo->exit_code, 1);
    EXPECT_FALSE(files::exists(demo->save_path()));
    std::filesystem::remove_all(out);
}

}  // namespace
}  // namespace kelvo
