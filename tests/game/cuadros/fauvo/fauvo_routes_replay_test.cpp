// The jungle played through as a whole level: the route finder's routes for each room, replayed on
// the real hero in a CuadroLevel for "fauvo", take it from the first room to the arena's door. The
// rooms lose their enemies, as they did in the search. The routes are the ones kept in the tree
// (tests/game/levels/route/scripts/fauvo/), which the replay of the packaged rooms proves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/devtools/route/route_world.h"
#include "game/levels/level_runner.h"
#include "game/player/player.h"
#include "game/register_all.h"
#include "game/screens/cuadro_level.h"
#include "tests/game/cuadros/kept_route_replay.h"
#include "tests/game/ui/screen_fixture.h"

namespace kelvo {
namespace {

class FauvoRoutesReplay : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        start_game();
    }
};

TEST_F(FauvoRoutesReplay, TheRoutesTakeTheHeroFromTheFirstRoomToTheArenaDoor) {
    const std::string root = KELVO_SOURCE_ROOT;
    RouteWorld search(registry, root);
    const CuadroRegistry::DefPtr def = search.game().cuadros().get_def("fauvo");
    ASSERT_TRUE(def);
    const int rooms = static_cast<int>(def->rooms.size());
    ASSERT_EQ(rooms, 8);
    std::vector<InputScript> scripts = test::load_kept_routes(def, root);
    ASSERT_EQ(static_cast<int>(scripts.size()), rooms);

    const test::KeptRouteRun run = test::start_kept_route_run(tree, "fauvo", std::move(scripts));
    ASSERT_TRUE(run.level);
    const int deaths = run.level->player->deaths;
    // The eight rooms' routes take a little over two minutes, with a pan between rooms.
    for (int f = 0; f < 60 * 180 && !(run.level->runner->current == rooms - 1 && run.replay->done()); ++f) frame();
    EXPECT_EQ(run.replay->rooms_entered(), rooms);
    ASSERT_EQ(run.level->runner->current, rooms - 1);
    EXPECT_TRUE(run.replay->done());
    EXPECT_EQ(run.level->player->deaths, deaths);
    // Past the arena's door, on the arena's floor once the last jump has come down.
    frames(60);
    test::expect_past_the_arena_door(*run.level);
}

}  // namespace
}  // namespace kelvo
