// Where a room puts the hero back: its checkpoints and its entry stay out of every enemy's reach, it
// has a checkpoint, and a boss's room has one before the arena's door. Small rooms whose answer is
// known first, then every packaged room of every painting.

#include <gtest/gtest.h>

#include "engine/app/class_registry.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "game/core/game_data.h"
#include "game/devtools/route/route_world.h"
#include "game/devtools/route/spawn_check.h"
#include "game/records/cuadro_registry.h"
#include "game/register_all.h"

namespace kelvo {
namespace {

const std::string ROOT = KELVO_SOURCE_ROOT;

// A floor 40 cells long, walled all round; `floor_row` is the row the hero and the walkers stand in.
RoomRows flat_room(const std::string& floor_row) {
    RoomRows rows;
    rows.push_back(std::string(40, '#'));
    for (int r = 1; r < 20; ++r) rows.push_back("#" + std::string(38, '.') + "#");
    rows.push_back(floor_row);
    rows.push_back(std::string(40, '#'));
    rows.push_back(std::string(40, '#'));
    return rows;
}

class SpawnCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        register_all_game_classes(classes);
        world = std::make_unique<RouteWorld>(classes, ROOT);
        taller = world->game().cuadros().get_def("taller");
        ASSERT_TRUE(taller);
    }
    std::vector<SpawnProblem> check(RoomRows rows) {
        return SpawnCheck::of(*world, RouteRoom::of_rows(std::move(rows), "(prueba)", taller));
    }
    static std::string text(const std::vector<SpawnProblem>& p) { return SpawnCheck::to_text("(prueba)", p); }

    ClassRegistry classes;
    std::unique_ptr<RouteWorld> world;
    CuadroRegistry::DefPtr taller;
};

TEST_F(SpawnCheckTest, AWalkerOnTheSameFloorReachesTheEntryAndTheCheckpointUnlessAWallTurnsIt) {
    struct Case {
        const char* row;
        size_t problems;
    };
    // Each row: "S" the entry, "C" the checkpoint, "m" a blob that walks its floor, "#" a wall.
    const Case cases[] = {
        {"#.S...C...........................m..E", 2},  // a blob down the same floor reaches both
        {"#.S...C.......#...................m..E", 0},  // a one-cell wall turns it back
        {"#.S.....#...C.....................m..E", 1},  // the wall shelters the entry only
        {"#.S...C..............................E", 0},  // nothing to reach them
    };
    for (const Case& c : cases) {
        const std::vector<SpawnProblem> p = check(flat_room(c.row));
        EXPECT_EQ(p.size(), c.problems) << c.row << "\n" << text(p);
    }
}

TEST_F(SpawnCheckTest, ARoomWithoutACheckpointOrABossRoomWithItsCheckpointPastTheDoorIsNamed) {
    const std::vector<SpawnProblem> none = check(flat_room("#.S...................................E"));
    ASSERT_EQ(none.size(), 1u) << text(none);
    EXPECT_EQ(none[0].place, "sala");

    RoomRows boss = flat_room("#.S.B..C..........................G...E");
    for (int r = 1; r < 20; ++r) boss[static_cast<size_t>(r)][4] = '#';
    boss[18][4] = 'B';
    boss[19][4] = 'B';
    const std::vector<SpawnProblem> late = check(boss);
    EXPECT_NE(text(late).find("antes de la puerta"), std::string::npos) << text(late);

    boss[20][3] = 'C';
    boss[20][7] = '.';
    EXPECT_TRUE(check(boss).empty()) << text(check(boss));
}

struct PackagedRoom {
    std::string cuadro;
    int index = 0;
};
void PrintTo(const PackagedRoom& p, std::ostream* os) { *os << p.cuadro << " sala " << p.index + 1; }

std::vector<PackagedRoom> packaged_rooms() {
    std::vector<PackagedRoom> out;
    const std::string dir = files::join(ROOT, "game/cuadros");
    for (const std::string& sub : files::list_dirs(dir)) {
        if (sub.starts_with(CuadroRegistry::TEMPLATE_PREFIX)) continue;
        const std::optional<json::Json> record = json::read_file(files::join(files::join(dir, sub), "cuadro.json"), false);
        if (!record || !record->contains("rooms") || !(*record)["rooms"].is_array()) continue;
        const std::string id = record->value("id", sub);
        for (int i = 0; i < static_cast<int>((*record)["rooms"].size()); ++i) out.push_back(PackagedRoom{id, i});
    }
    return out;
}

class PackagedSpawns : public ::testing::TestWithParam<PackagedRoom> {};

TEST_P(PackagedSpawns, NoRespawnOrRoomChangePutsTheHeroInAHit) {
    const PackagedRoom& p = GetParam();
    ClassRegistry classes;
    register_all_game_classes(classes);
    RouteWorld world(classes, ROOT);
    const CuadroRegistry::DefPtr def = world.game().cuadros().get_def(p.cuadro);
    ASSERT_TRUE(def) << p.cuadro;
    const std::optional<RouteRoom> room = RouteRoom::of_painting(def, p.index, ROOT);
    ASSERT_TRUE(room) << def->rooms[static_cast<size_t>(p.index)];
    const std::vector<SpawnProblem> problems = SpawnCheck::of(world, *room);
    EXPECT_TRUE(problems.empty()) << SpawnCheck::to_text(room->name(), problems);
}

INSTANTIATE_TEST_SUITE_P(Rooms, PackagedSpawns, ::testing::ValuesIn(packaged_rooms()),
                         [](const ::testing::TestParamInfo<PackagedRoom>& info) {
                             return info.param.cuadro + "_sala_" + std::to_string(info.param.index + 1);
                         });

}  // namespace
}  // namespace kelvo
