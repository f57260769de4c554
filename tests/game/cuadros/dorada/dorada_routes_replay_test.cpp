// The altarpiece played through as a whole level: each room's kept route (the scripts in
// tests/game/levels/route/scripts/dorada/), replayed on the real hero in a CuadroLevel for
// "dorada", takes it from the first room to the arena's door, and the hero stands where the route
// search had it on every step. Its doors and censers keep their own clocks, so a room built or
// woken a step apart from the search's, or a hero who brings anything from the room before, shows
// as the first step where the two part. The rooms lose their enemies, as they did in the search.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/devtools/route/route_room.h"
#include "game/devtools/route/route_world.h"
#include "game/levels/level_runner.h"
#include "game/player/player.h"
#include "game/register_all.h"
#include "game/screens/cuadro_level.h"
#include "tests/game/cuadros/kept_route_replay.h"
#include "tests/game/ui/screen_fixture.h"

namespace kelvo {
namespace {

class DoradaRoutesReplay : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        start_game();
    }
};

TEST_F(DoradaRoutesReplay, TheKeptRoutesTakeTheHeroToTheArenaStepForStepAsTheSearchPlayedThem) {
    const std::string root = KELVO_SOURCE_ROOT;
    RouteWorld search(registry, root);
    const CuadroRegistry::DefPtr def = search.game().cuadros().get_def("dorada");
    ASSERT_TRUE(def);
    const int rooms = static_cast<int>(def->rooms.size());
    ASSERT_GE(rooms, 8);
    std::vector<InputScript> scripts = test::load_kept_routes(def, root);
    ASSERT_EQ(static_cast<int>(scripts.size()), rooms);
    // Each kept route played where it was found, alone in a freshly built room.
    std::vector<std::vector<Vec2>> searched(static_cast<size_t>(rooms));
    for (int i = 0; i < rooms; ++i) {
        SCOPED_TRACE(i + 1);
        std::optional<RouteRoom> source = RouteRoom::of_painting(def, i, root);
        ASSERT_TRUE(source);
        ASSERT_TRUE(search.build(*source, Techniques::allowed_by(*def), 0));
        const InputScript& script = scripts[static_cast<size_t>(i)];
        for (int f = 0; f < script.frame_count(); ++f) {
            searched[static_cast<size_t>(i)].push_back(search.hero().global_position());
            search.play(script, [] { return true; });
        }
    }

    const test::KeptRouteRun run = test::start_kept_route_run(tree, "dorada", std::move(scripts));
    ASSERT_TRUE(run.level);
    const int deaths = run.level->player->deaths;
    for (int f = 0; f < 60 * 180 && !(run.level->runner->current == rooms - 1 && run.replay->done()); ++f) frame();
    ASSERT_EQ(run.level->runner->current, rooms - 1);
    EXPECT_TRUE(run.replay->done());
    EXPECT_EQ(run.level->player->deaths, deaths);
    for (int i = 0; i < rooms; ++i) {
        SCOPED_TRACE(i + 1);
        const std::vector<Vec2>& got = run.replay->seen[static_cast<size_t>(i)];
        const std::vector<Vec2>& want = searched[static_cast<size_t>(i)];
        ASSERT_EQ(got.size(), want.size());
        for (size_t f = 0; f < got.size(); ++f)
            ASSERT_LT((got[f] - want[f]).length(), 0.01f)
                << "frame " << f << ": (" << got[f].x << ", " << got[f].y << ") in the level, (" << want[f].x << ", " << want[f].y
                << ") in the search";
    }
    // Past the arena's door, on the arena's floor once the last step has come down.
    frames(60);
    test::expect_past_the_arena_door(*run.level);
}

}  // namespace
}  // namespace kelvo
