// The route finder on small rooms whose answer is known: the moves a gap or a shaft asks for, a
// line that has to be waited for, and a corridor too low for the hero, where the report must name
// the cells where the search got stuck.

#include <gtest/gtest.h>

#include "engine/app/class_registry.h"
#include "engine/io/files.h"
#include "game/core/game_data.h"
#include "game/core/input_script.h"
#include "game/devtools/route/route_finder.h"
#include "game/devtools/route/route_report_file.h"
#include "game/devtools/route/route_world.h"
#include "game/levels/level_builder.h"
#include "game/player/player.h"
#include "game/register_all.h"

namespace kelvo {
namespace {

const std::string ROOT = KELVO_SOURCE_ROOT;

// A room `width` wide and `height` tall, walled all round, the floor two rows deep; each edit puts
// `text` at (row, col).
struct Edit {
    int row;
    int col;
    std::string text;
};
RoomRows room(int width, int height, const std::vector<Edit>& edits) {
    RoomRows rows;
    rows.push_back(std::string(static_cast<size_t>(width), '#'));
    for (int r = 1; r < height - 2; ++r) rows.push_back("#" + std::string(static_cast<size_t>(width - 2), '.') + "#");
    rows.push_back(std::string(static_cast<size_t>(width), '#'));
    rows.push_back(std::string(static_cast<size_t>(width), '#'));
    for (const Edit& e : edits) rows[static_cast<size_t>(e.row)].replace(static_cast<size_t>(e.col), e.text.size(), e.text);
    return rows;
}

// Each room with every move and without the one it asks for.
struct MovesCase {
    const char* what;
    RoomRows rows;
    unsigned allowed;
    bool reached;
    unsigned needs;
};

class RouteFinderTest : public ::testing::Test {
protected:
    void SetUp() override {
        register_all_game_classes(classes);
        world = std::make_unique<RouteWorld>(classes, ROOT);
        taller = world->game().cuadros().get_def("taller");
        ASSERT_TRUE(taller);
    }
    RouteReport find(RoomRows rows, Techniques allowed) {
        RouteFinder finder(*world);
        return finder.find(RouteRoom::of_rows(std::move(rows), "(prueba)", taller), allowed);
    }
    const RouteResult* exit_of(const RouteReport& report) const {
        for (const RouteResult& r : report.results)
            if (r.target.kind == RouteTarget::Kind::EXIT) return &r;
        return nullptr;
    }
    void expect_moves(const MovesCase& c) {
        const RouteReport report = find(c.rows, Techniques(c.allowed));
        const RouteResult* exit = exit_of(report);
        ASSERT_TRUE(exit) << c.what;
        EXPECT_EQ(exit->reached, c.reached) << c.what << "\n" << report.to_text();
        if (!c.reached) {
            EXPECT_FALSE(exit->furthest.empty()) << c.what;
            return;
        }
        EXPECT_EQ(exit->needs, Techniques(c.needs)) << c.what << "\n" << report.to_text();
        EXPECT_TRUE(exit->replayed) << c.what;
        EXPECT_EQ(exit->damage, 0) << c.what;
    }

    ClassRegistry classes;
    std::unique_ptr<RouteWorld> world;
    CuadroRegistry::DefPtr taller;
};

// A bottomless gap ten tiles wide in a flat floor: past a running jump, within a dash jump. The
// rooms are as small as their question allows: a search that must fail explores all of them.
RoomRows pit_room() {
    return room(30, 12, {{9, 3, "S"}, {7, 29, "E"}, {8, 29, "E"}, {9, 29, "E"}, {10, 10, ".........."}, {11, 10, ".........."}});
}

// The exit high on the right, at the top of a four-wide shaft that is entered from below.
RoomRows shaft_room() {
    std::vector<Edit> edits{{17, 3, "S"}, {2, 23, "E"}, {3, 23, "E"}, {4, 23, "E"}, {5, 12, "#######"}};
    for (int r = 5; r < 15; ++r) edits.push_back({r, 18, "#"});
    return room(24, 20, edits);
}

// The gap and the shaft are cases of their own so the two searches run side by side.
TEST_F(RouteFinderTest, NamesTheSmallestSetOfMovesEachRoomAsksFor) {
    expect_moves({"wide gap, every move", pit_room(), Techniques::BASE_HERO, true, Techniques::DASH});
    expect_moves({"wide gap, no dash", pit_room(), Techniques::WALL_KICK, false, 0});
}

TEST_F(RouteFinderTest, NamesTheWallKickAShaftAsksFor) {
    expect_moves({"shaft, every move", shaft_room(), Techniques::BASE_HERO, true, Techniques::WALL_KICK});
    expect_moves({"shaft, no wall kicks", shaft_room(), Techniques::DASH, false, 0});
}

TEST_F(RouteFinderTest, WaitsForATimedLineRatherThanCrossTheSpikes) {
    // Twelve tiles of spikes, twice a running jump; a construction line above them comes and goes,
    // short enough that a plain jump on and off it keeps its margins: the search finds the wait on
    // its first set of moves instead of exhausting it.
    const RoomRows rows =
        room(40, 12, {{9, 3, "S"}, {7, 39, "E"}, {8, 39, "E"}, {9, 39, "E"}, {9, 10, "^^^^^^^^^^^^"}, {7, 11, "llllllllll"}});
    const RouteReport report = find(rows, Techniques(Techniques::BASE_HERO));
    const RouteResult* exit = exit_of(report);
    ASSERT_TRUE(exit);
    ASSERT_TRUE(exit->reached) << report.to_text();
    EXPECT_EQ(exit->damage, 0) << report.to_text();
    EXPECT_EQ(exit->needs, Techniques()) << report.to_text();
    EXPECT_TRUE(exit->replayed);
    // The replay is exact: the same script from a fresh room touches the exit again, and a script
    // cut short before the line is crossed does not.
    // The route stands on the line above the spikes (too wide for a plain jump) on its way.
    world->build(RouteRoom::of_rows(rows, "(prueba)", taller), exit->used);
    const float floor_y = world->hero().global_position().y;
    bool touched = false;
    bool stood_on_the_line = false;
    world->play(exit->script, [&] {
        const Player& hero = world->hero();
        const Vec2 at = hero.global_position();
        if (hero.on_floor() && at.x > 11 * 16 && at.x < 21 * 16 && at.y < floor_y - 16.0f) stood_on_the_line = true;
        return touched = exit->target.touched_by(hero);
    });
    EXPECT_TRUE(touched);
    EXPECT_TRUE(stood_on_the_line);
    InputScript half;
    for (const InputScript::Run& r : exit->script.runs())
        if (half.frame_count() + r.frames < exit->script.frame_count() / 2) half.add(r.frames, r.held);
    world->build(RouteRoom::of_rows(rows, "(prueba)", taller), exit->used);
    touched = false;
    world->play(half, [&] { return touched = exit->target.touched_by(world->hero()); });
    EXPECT_FALSE(touched);
}

TEST_F(RouteFinderTest, ACorridorTooLowForTheHeroIsReportedWithTheCellsWhereItGotStuck) {
    // Two rows under a block: 32 px for a hero 40 px tall, as the workshop's second room once had.
    const RoomRows rows = LevelBuilder::read_rows(ROOT + "/tests/game/levels/data/rutas/pasillo_bajo.txt");
    ASSERT_FALSE(rows.empty());
    const RouteReport report = find(rows, Techniques(Techniques::BASE_HERO));
    const RouteResult* exit = exit_of(report);
    ASSERT_TRUE(exit);
    EXPECT_FALSE(exit->reached);
    EXPECT_FALSE(report.all_reached());
    ASSERT_FALSE(exit->furthest.empty());
    // The block stands in columns 18 and 19 (from 0): the search got no further than the cell
    // before it, up in the corridor.
    EXPECT_EQ(exit->furthest.front().col, 17);
    EXPECT_LE(exit->furthest.front().row, 4);
    const std::string text = report.to_text();
    EXPECT_NE(text.find("salida (fila 3, columna 44): NO se alcanza"), std::string::npos) << text;
    EXPECT_NE(text.find("lo más lejos: fila 3, columna 18"), std::string::npos) << text;
    // The checkpoint on the way up is still reached.
    EXPECT_NE(text.find("punto de control (fila 6, columna 13): se alcanza"), std::string::npos) << text;
}

TEST_F(RouteFinderTest, HallDoorsAreTargetsOnlyInTheGalleryNotAPaintingsMirrorsOrShade) {
    // The same letters: the gallery's hall doors, the altarpiece's mirror, the garden's shade.
    const RoomRows rows = room(30, 12, {{9, 3, "S"}, {8, 29, "E"}, {9, 29, "E"}, {9, 12, "R"}, {4, 18, "DDD"}});
    auto doors = [&](const std::string& cuadro) {
        const CuadroRegistry::DefPtr def = world->game().cuadros().get_def(cuadro);
        EXPECT_TRUE(def) << cuadro;
        if (!def) return -1;
        world->build(RouteRoom::of_rows(rows, "(prueba)", def), Techniques(Techniques::BASE_HERO));
        int n = 0;
        for (const RouteTarget& t : world->targets()) n += t.kind == RouteTarget::Kind::DOOR ? 1 : 0;
        return n;
    };
    EXPECT_EQ(doors("dorada"), 0);
    EXPECT_EQ(doors("puntillista"), 0);
    EXPECT_EQ(doors("galeria"), 4);
}

// A study put together from searches run apart reads each room's report back as it was found, and
// never takes one for cells, moves or pieces that have changed since.
TEST_F(RouteFinderTest, AKeptReportReadsBackOnlyForTheRoomItWasFoundIn) {
    const RouteRoom pit = RouteRoom::of_rows(pit_room(), "(prueba)", taller);
    const Techniques every(Techniques::BASE_HERO);
    const RouteReport report = find(pit.rows, every);
    const RouteResult* exit = exit_of(report);
    ASSERT_TRUE(exit && exit->reached) << report.to_text();
    const std::string dir = ::testing::TempDir() + "/informes_rutas";
    ASSERT_TRUE(files::make_dirs(dir));
    const std::string path = route_report_path(dir, pit);
    ASSERT_TRUE(save_route_report(report, pit, path));

    const std::optional<RouteReport> back = load_route_report(path, pit, *world, every, {});
    ASSERT_TRUE(back);
    ASSERT_EQ(back->results.size(), report.results.size());
    for (size_t i = 0; i < report.results.size(); ++i) {
        const RouteResult& a = report.results[i];
        const RouteResult& b = back->results[i];
        SCOPED_TRACE(a.target.describe());
        EXPECT_EQ(b.target.describe(), a.target.describe());
        EXPECT_EQ(b.reached, a.reached);
        EXPECT_EQ(b.used, a.used);
        EXPECT_EQ(b.needs, a.needs);
        EXPECT_EQ(b.margin, a.margin);
        EXPECT_EQ(b.damage, a.damage);
        EXPECT_EQ(b.script, a.script);
        EXPECT_EQ(b.furthest, a.furthest);
    }
    EXPECT_EQ(back->to_text(), report.to_text());

    RouteRoom changed = pit;
    changed.rows[5][20] = '#';
    EXPECT_FALSE(load_route_report(path, changed, *world, every, {})) << "other cells";
    EXPECT_FALSE(load_route_report(path, pit, *world, Techniques(Techniques::DASH), {})) << "other moves";
    EXPECT_FALSE(load_route_report(path, pit, *world, every, U"~")) << "other pieces";
    EXPECT_FALSE(load_route_report(dir + "/nada.json", pit, *world, every, {})) << "no file";
    ASSERT_TRUE(files::write_atomic(path, "{ no es json"));
    EXPECT_FALSE(load_route_report(path, pit, *world, every, {})) << "a broken file";
}

TEST(InputScriptTest, TextFormReadsBackAndBadLinesAreRefused) {
    InputScript script;
    script.add(30, {});
    script.add(1, {"move_right", "dash"});
    script.add(3, {"move_right"});
    script.add(2, {"move_right"});
    script.add(5, {"jump", "move_right", "jump"});
    EXPECT_EQ(script.runs().size(), 4u);  // equal neighbours join; repeated actions count once
    EXPECT_EQ(script.frame_count(), 41);
    EXPECT_EQ(script.held_at(30), (std::vector<std::string>{"dash", "move_right"}));
    EXPECT_TRUE(script.held_at(41).empty());
    const std::optional<InputScript> back = InputScript::parse(script.to_text("ruta\nde prueba"), "(prueba)");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, script);

    for (const char* bad : {"0 jump\n", "-3 -\n", "x jump\n", "10 Jump\n", "5 jump 7\n", "99999999 -\n"})
        EXPECT_FALSE(InputScript::parse(bad, "(prueba)")) << bad;
}

}  // namespace
}  // namespace kelvo
