// The Windows install helper's steps on real files, with a fake process wait and scripted failures
// of the moves that Windows refuses while the old game still holds its executable.

#include <gtest/gtest.h>

#include <regex>

#include "engine/app/command_line.h"
#include "game/core/update_helper.h"
#include "tests/game/core/updater_fixture.h"

namespace kelvo::test {
namespace {

class UpdateHelperTest : public UserDirTest {
protected:
    void SetUp() override {
        UserDirTest::SetUp();
        exe = file("Juegos/Kelvo/kelvo.exe");
        write_file(exe, "vieja");
        write_file(exe + ".new", "nueva");
        // A leftover from an earlier update already occupies the name the current build is moved
        // to, so each run also covers replacing an existing .old file.
        write_file(exe + ".old", "de una vez anterior");
    }
    // The log's messages, each checked for its sortable local time stamp first.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        std::stringstream in(read_file(file("aplicar.log")));
        const std::regex stamp(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2} (.*)$)");
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            EXPECT_TRUE(std::regex_match(line, m, stamp)) << line;
            // When the stamp does not match, m is empty and the whole line is kept, so the failure
            // output still shows what was logged.
            out.push_back(m.size() > 1 ? m[1].str() : line);
        }
        return out;
    }
    int run() { return run_update_helper(system, 4242, exe, file("aplicar.log")); }

    // Moves really happen on disk unless refuse_move blocks them, while waits, sleeps and process
    // starts are only recorded.
    FakePlatform system;
    std::string exe;
};

TEST_F(UpdateHelperTest, WaitsSetsTheOldBuildAsideMovesItselfInAndStartsIt) {
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(read_file(exe), "nueva");
    // The file contents tell the builds apart: .old must now hold the build that was just
    // replaced, not the older leftover.
    EXPECT_EQ(read_file(exe + ".old"), "vieja");
    EXPECT_FALSE(exists(exe + ".new"));
    EXPECT_EQ(system.waits, (std::vector<std::pair<int64_t, double>>{{4242, 60.0}}));
    EXPECT_TRUE(system.sleeps.empty());
    EXPECT_EQ(messages(), (std::vector<std::string>{"esperando a que cierre el proceso 4242", "actualizado"}));
    ASSERT_EQ(system.started.size(), 1u);
    EXPECT_EQ(system.started[0].program, exe);
    EXPECT_TRUE(system.started[0].args.empty());
    EXPECT_EQ(system.started[0].working_dir, file("Juegos/Kelvo"));
}

TEST_F(UpdateHelperTest, RetriesWhileTheOldExecutableIsHeld) {
    int refusals = 3;
    // The && stops early for other sources, so only moves of the executable use up the counter. It
    // refuses at 3, 2 and 1 and lets the fourth attempt through, hence three pauses of 500 ms
    // below.
    system.refuse_move = [&](const std::string& from, const std::string&) { return from == exe && refusals-- > 0; };
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(system.sleeps, (std::vector<int>{500, 500, 500}));
    EXPECT_EQ(read_file(exe), "nueva");
    EXPECT_EQ(messages().back(), "actualizado");
}

TEST_F(UpdateHelperTest, GivesUpAfterFortyAttemptsAndStartsThePreviousBuild) {
    system.refuse_move = [&](const std::string& from, const std::string&) { return from == exe; };
    EXPECT_EQ(run(), 1);
    // Sleeps are recorded, not slept, so the test does not wait. At the 500 ms pause seen in the
    // retry test, forty of them would take about 20 seconds.
    EXPECT_EQ(system.sleeps.size(), 40u);
    EXPECT_EQ(read_file(exe), "vieja");
    EXPECT_EQ(read_file(exe + ".new"), "nueva");
    EXPECT_EQ(messages(),
              (std::vector<std::string>{"esperando a que cierre el proceso 4242", "fallo: no se pudo apartar " + exe}));
    ASSERT_EQ(system.started.size(), 1u);
    EXPECT_EQ(system.started[0].program, exe);
}

TEST_F(UpdateHelperTest, PutsThePreviousBuildBackWhenTheNewOneCannotMoveIn) {
    // Setting the old build aside succeeds and only the second move is refused. The move back from
    // .old has a different source, so it goes through, and .old must be gone afterwards.
    system.refuse_move = [&](const std::string& from, const std::string&) { return from == exe + ".new"; };
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(read_file(exe), "vieja");
    EXPECT_FALSE(exists(exe + ".old"));
    const std::vector<std::string> m = messages();
    ASSERT_EQ(m.size(), 2u);
    // The text in brackets is the error the fake's move_file reports, so this also proves that the
    // system's reason reaches the log.
    EXPECT_EQ(m[1], "fallo: no se pudo poner la versión nueva (acceso denegado)");
    // A failed update returns 1 but still starts the game, so the player is not left without a
    // running build.
    ASSERT_EQ(system.started.size(), 1u);
    EXPECT_EQ(system.started[0].program, exe);
}

TEST_F(UpdateHelperTest, RunsOnlyWhenItsSwitchIsGiven) {
    // A value the helper does not return in these tests, so an untouched code can be told from a
    // written one.
    int code = -1;
    EXPECT_FALSE(run_update_helper_if_asked(CommandLine(std::vector<std::string>{"--vsync=off"}), user_root(), code));
    EXPECT_EQ(code, -1);
    // Without an executable to install there is nothing to do but say so.
    EXPECT_TRUE(
        run_update_helper_if_asked(CommandLine(std::vector<std::string>{"--aplicar-actualizacion=1"}), user_root(), code));
    EXPECT_EQ(code, 1);
    EXPECT_NE(read_file(file("updates/aplicar.log")).find("fallo: falta --ejecutable"), std::string::npos);
}

}  // namespace
}  // namespace kelvo::test
