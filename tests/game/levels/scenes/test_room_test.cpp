// The test room's generated grid and what it builds, and the demo runner: its switches, its start
// points, its scripts holding their inputs at the exact steps, and a screenshot that cannot be
// written.

#include <gtest/gtest.h>

#include "engine/app/command_line.h"
#include "engine/render/shader.h"
#include "game/core/level_switches.h"
#include "game/core/scripted_input.h"
#include "game/devtools/test_room/demo_autoplay.h"
#include "game/devtools/test_room/test_room.h"
#include "game/fx/oil/oil_post.h"
#include "game/player/player.h"
#include "game/props/target.h"
#include "game/register_all.h"
#include "game/ui/hud.h"
#include "tests/game/ui/screen_fixture.h"

namespace kelvo {
namespace {

// Checks the test room from its character grid up to a running demo. The first two tests need no
// scene: they read the generated rows, the parsed switches and the start points directly. The
// others go through DemoRunTest::run(), which parses the arguments once, gives the level's share
// to LevelSwitches and the rest to a DemoAutoplay, and makes that demo the current scene. They
// then look at the room, the player, the oil pass and the input the demo owns, stepping frames
// where a script or a screenshot has to play out.
TEST(TestRoomGrid, CellsOfEachShapeAndMark) {
    const std::vector<std::string> rows = TestRoom::make_rows();
    ASSERT_EQ(rows.size(), 24u);
    for (const std::string& r : rows) ASSERT_EQ(r.size(), 110u);
    struct Cell {
        int col, row;
        char ch;
        const char* what;
    };
    // Cells are written column first but looked up as rows[row][col]; the size checks above keep
    // the furthest one, column 109 of row 23, in range. Many come in pairs on both sides of an
    // edge, so a shape that shifts by one cell fails: the narrow pit is open at column 44 and
    // still open at 46 on the bottom row, while column 47 is floor again.
    for (const Cell& c : {Cell{0, 0, '#', "pared izquierda"},
                          Cell{109, 23, '#', "pared derecha"},
                          Cell{2, 20, '#', "suelo"},
                          Cell{44, 20, '.', "foso estrecho"},
                          Cell{46, 23, '.', "foso estrecho"},
                          Cell{47, 20, '#', "entre fosos"},
                          Cell{56, 20, '.', "foso ancho"},
                          Cell{57, 20, '#', "tras el foso"},
                          Cell{34, 17, '#', "escalón alto"},
                          Cell{34, 16, '.', "sobre el escalón alto"},
                          Cell{30, 19, '#', "primer escalón"},
                          Cell{30, 18, '.', "sobre el primero"},
                          Cell{62, 16, '#', "pared colgante"},
                          Cell{62, 17, '.', "bajo la pared colgante"},
                          Cell{69, 19, '#', "pared hasta el suelo"},
                          Cell{76, 5, '#', "repisa"},
                          Cell{77, 5, '.', "tras la repisa"},
                          Cell{80, 17, '#', "plataforma baja"},
                          Cell{89, 14, '#', "plataforma media"},
                          Cell{95, 11, '#', "plataforma alta"},
                          Cell{6, 19, 'P', "salida"},
                          Cell{49, 19, 'C', "control"},
                          Cell{59, 19, 'S', "pinchos"},
                          Cell{22, 19, 'D', "muñeco"},
                          Cell{101, 19, 'T', "diana"},
                          Cell{104, 19, 'A', "blindada"}}) {
        EXPECT_EQ(rows[c.row][c.col], c.ch) << c.what << " (" << c.col << ", " << c.row << ")";
    }
}

TEST(DemoAutoplaySwitches, LaterSwitchesOverrideEarlierOnes) {
    struct Case {
        std::vector<std::string> args;
        std::string demo;
        double probe;
        std::string page;
        int shot;
    };
    // --probe sets two things, the seconds and the demo "patrol", so its place among the switches
    // matters. With --probe=10 --demo=combo the demo ends as combo and the 10 seconds stay; the
    // other way round, patrol replaces combo. A repeated switch keeps its last value, as --shot=5
    // --shot=7 gives 7.
    for (const Case& c : {Case{{}, "running", 0.0, "", -1}, Case{{"--probe=10"}, "patrol", 10.0, "", -1},
                          Case{{"--probe=10", "--demo=combo"}, "combo", 10.0, "", -1},
                          Case{{"--demo=combo", "--probe=10"}, "patrol", 10.0, "", -1},
                          Case{{"--shot=120", "--open=options", "--open=controls"}, "running", 0.0, "controls", 120},
                          Case{{"--demo=climb", "--demo=charge", "--shot=5", "--shot=7"}, "charge", 0.0, "", 7}}) {
        SCOPED_TRACE(c.args.empty() ? std::string("sin argumentos") : c.args.front());
        DemoAutoplay d;
        d.read_args(CommandLine(c.args));
        EXPECT_EQ(d.demo, c.demo);
        EXPECT_DOUBLE_EQ(d.probe_seconds, c.probe);
        EXPECT_EQ(d.page_to_open(), c.page);
        EXPECT_EQ(d.shot_step(), c.shot);
        // A shot step of -1 means no screenshot was asked for, so there is no path to check.
        if (c.shot >= 0) {
            EXPECT_EQ(d.shot_path(), "movie/shot_" + std::to_string(c.shot) + ".png");
        }
    }
    // An unknown demo name is accepted and starts where "running" does, at x 64.
    for (const auto& [demo, x] : std::vector<std::pair<std::string, float>>{{"running", 64.0f},
                                                                            {"climb", 1056.0f},
                                                                            {"charge", 1472.0f},
                                                                            {"combo", 318.4f},
                                                                            {"patrol", 128.0f},
                                                                            {"otro", 64.0f}}) {
        EXPECT_FLOAT_EQ(DemoAutoplay::start_point(demo).x, x) << demo;
        EXPECT_FLOAT_EQ(DemoAutoplay::start_point(demo).y, 300.0f) << demo;
    }
}

class DemoRunTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        start_game();
    }
    // As start-up does: the demo's switches read once, the level's handed down.
    DemoAutoplay* run(std::vector<std::string> args) {
        const CommandLine cmd(std::move(args));
        level = std::make_unique<LevelSwitches>(LevelSwitches::from(cmd));
        auto demo = std::make_unique<DemoAutoplay>();
        demo->read_args(cmd);
        // The demo only points at the switches; the fixture owns them and has to keep them while
        // the demo runs.
        demo->level_switches = level.get();
        demo->shot_root = file("proyecto");
        DemoAutoplay* raw = demo.get();
        tree.change_scene(std::move(demo));
        // change_scene() takes ownership of the demo but the swap waits for this flush. Only after
        // it can a test read the demo's room, and the raw pointer taken before the move stays
        // usable while the demo is the current scene.
        tree.flush_scene_change();
        return raw;
    }
    std::unique_ptr<LevelSwitches> level;
};

TEST_F(DemoRunTest, TheRoomIsBuiltWithTheDemosStartAndSwitches) {
    DemoAutoplay* demo = run({"--demo=charge", "--oil=off", "--no-hud"});
    TestRoom* room = demo->room;
    ASSERT_TRUE(room && room->player);
    EXPECT_EQ(room->oil, nullptr);
    EXPECT_EQ(room->world, room);
    EXPECT_FALSE(room->hud->is_visible());
    EXPECT_FLOAT_EQ(room->player->global_position().x, 1472.0f);
    // The bottom is the grid's 24 rows at 16 pixels each, 384; the x above is the start point of
    // the "charge" demo.
    EXPECT_FLOAT_EQ(room->player->room_bottom, 384.0f);
    int targets = 0, armored = 0, dummies = 0;
    for (Node* n : tree.nodes_in_group(Target::GROUP)) {
        auto* t = dynamic_cast<Target*>(n);
        if (!t) continue;
        ++targets;
        // The flag and the health must both match on the same target, so an armoured target with a
        // different health is left out of the count and fails the check below.
        armored += t->armored && t->health == 8 ? 1 : 0;
        dummies += t->dummy && t->health == 99 ? 1 : 0;
    }
    EXPECT_EQ(targets, 5);
    EXPECT_EQ(armored, 1);
    EXPECT_EQ(dummies, 1);
}

TEST_F(DemoRunTest, OilParamsApplyInOrderAndOnesWithoutAColonAreIgnored) {
    DemoAutoplay* demo =
        run({"--oil-param=light_amount:0.25", "--oil-param=light_amount", "--oil-scale=0.4", "--oil-param=light_brightness:0.5"});
    // The second parameter has no colon, so it leaves light_amount at the 0.25 set just before,
    // and the switches after it still apply. It is also the one that accounts for the single log
    // line expected at the end.
    OilPost* oil = demo->room->oil;
    ASSERT_TRUE(oil);
    EXPECT_FLOAT_EQ(oil->render_scale, 0.4f);
    const ShaderMaterial& m = *oil->get_material_for_tests();
    ASSERT_TRUE(m.param("light_amount") && m.param("light_brightness"));
    EXPECT_FLOAT_EQ(m.param("light_amount")->v[0], 0.25f);
    EXPECT_FLOAT_EQ(m.param("light_brightness")->v[0], 0.5f);
    EXPECT_EQ(log_count("--oil-param"), 1u);
}

TEST_F(DemoRunTest, ScriptsHoldTheirInputsAtTheExactSteps) {
    // What the input should read once the demo's frame counter has reached after_steps.
    struct Probe {
        int after_steps;
        const char* action;
        bool held;
    };
    struct Case {
        std::string demo;
        std::vector<Probe> probes;
    };
    // Probes must be listed in rising order, because the loop below only steps forward; two may
    // share a step, as the charge demo's 11 does to show the run released and the shot held
    // together. Holds are pinned at both ends: in "running", jump is up after 70 steps, down after
    // 71 and 92, and up after 93.
    for (const Case& c :
         {Case{"running",
               {{10, "move_right", false},
                {11, "move_right", true},
                {70, "jump", false},
                {71, "jump", true},
                {92, "jump", true},
                {93, "jump", false},
                {131, "dash", true},
                {132, "dash", false},
                {261, "move_right", false}}},
          Case{"charge",
               {{7, "move_right", true},
                {11, "move_right", false},
                {11, "shoot", true},
                {100, "shoot", true},
                {101, "shoot", false}}},
          Case{"combo", {{40, "melee", false}, {41, "melee", true}, {42, "melee", false}, {50, "melee", true}}}}) {
        SCOPED_TRACE(c.demo);
        DemoAutoplay* demo = run({"--demo=" + c.demo, "--oil=off"});
        for (const Probe& p : c.probes) {
            while (demo->frame < p.after_steps) frame();
            // Makes sure the counter landed on the step itself and did not jump past it, which
            // would make the reading below meaningless.
            ASSERT_EQ(demo->frame, p.after_steps);
            EXPECT_EQ(demo->inp->is_pressed(p.action), p.held) << p.action << " tras " << p.after_steps << " pasos";
        }
    }
}

TEST_F(DemoRunTest, AScreenshotThatCannotBeWrittenSaysSoAndQuitsWithAFailure) {
    // Tests draw nothing, so there is no frame to capture: the write fails as on a read-only folder.
    DemoAutoplay* demo = run({"--shot=3", "--oil=off"});
    testing::internal::CaptureStdout();
    // Six frames leave room after step 3, so the single log line below also shows that the failed
    // shot is not tried again on later steps.
    frames(6);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_GE(demo->frame, 3);
    EXPECT_EQ(out.find("shot saved:"), std::string::npos);
    EXPECT_EQ(log_count("No se pudo guardar la captura"), 1u);
    EXPECT_TRUE(tree.quit_requested());
    EXPECT_EQ(tree.exit_code(), 1);
}

}  // namespace
}  // namespace kelvo
