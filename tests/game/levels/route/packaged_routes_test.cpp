// Every room of every packaged painting can be crossed with the real hero: each exit, checkpoint,
// sketch, easel and life drop is reached with the moves its painting allows, and the route found
// plays back the same from a fresh room. One test per room, so they run side by side; a painting
// that lists a room not written yet skips it. Under ctest each also leaves its routes as input
// scripts in $KELVO_RUTAS/<painting>/, so the tests that replay a whole painting read them instead
// of searching again.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/class_registry.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "game/core/game_data.h"
#include "game/devtools/route/route_finder.h"
#include "game/devtools/route/route_scripts.h"
#include "game/devtools/route/route_world.h"
#include "game/records/cuadro_registry.h"
#include "game/register_all.h"

namespace kelvo {
namespace {

const std::string ROOT = KELVO_SOURCE_ROOT;

// Where the routes go; empty when the test runs outside ctest.
std::string routes_folder(const std::string& cuadro) {
    const char* dir = std::getenv("KELVO_RUTAS");
    return dir && *dir ? files::join(dir, cuadro) : std::string();
}

struct PackagedRoom {
    std::string cuadro;
    int index = 0;
};
void PrintTo(const PackagedRoom& p, std::ostream* os) { *os << p.cuadro << " sala " << p.index + 1; }

// Read from the painting records themselves, so rooms added later are checked without a new line.
std::vector<PackagedRoom> packaged_rooms() {
    std::vector<PackagedRoom> out;
    const std::string dir = files::join(ROOT, "game/cuadros");
    for (const std::string& sub : files::list_dirs(dir)) {
        if (sub.starts_with(CuadroRegistry::TEMPLATE_PREFIX)) continue;  // the template, not a painting
        const std::optional<json::Json> record = json::read_file(files::join(files::join(dir, sub), "cuadro.json"), false);
        if (!record || !record->contains("rooms") || !(*record)["rooms"].is_array()) continue;
        const std::string id = record->value("id", sub);
        for (int i = 0; i < static_cast<int>((*record)["rooms"].size()); ++i) out.push_back(PackagedRoom{id, i});
    }
    return out;
}

// The workshop is the first level: what each of its rooms may ask for, move by move as it is taught.
// The first three rooms ask for jumps alone; the fourth hides a drop that only a dash reaches, the
// fifth asks for the dash jump and hides one up a wall-kick shaft, and from the sixth on both are
// asked.
Techniques workshop_taught_by(int index) {
    if (index < 3) return Techniques();
    if (index < 4) return Techniques(Techniques::DASH);
    return Techniques(Techniques::DASH | Techniques::WALL_KICK);
}

class PackagedRoutes : public ::testing::TestWithParam<PackagedRoom> {};

TEST_P(PackagedRoutes, EveryTargetIsReachedWithTheMovesThePaintingAllows) {
    const PackagedRoom& p = GetParam();
    ClassRegistry classes;
    register_all_game_classes(classes);
    RouteWorld world(classes, ROOT);
    const CuadroRegistry::DefPtr def = world.game().cuadros().get_def(p.cuadro);
    ASSERT_TRUE(def) << p.cuadro;
    const std::string file = def->rooms[static_cast<size_t>(p.index)];
    if (!files::exists(files::join(ROOT, file))) GTEST_SKIP() << file << " is not written yet";
    const std::optional<RouteRoom> room = RouteRoom::of_painting(def, p.index, ROOT);
    ASSERT_TRUE(room);

    // A search that fails must not leave an older route behind for the replays.
    const std::string routes = routes_folder(p.cuadro);
    if (!routes.empty()) files::remove(files::join(routes, route_script_stem(*room) + ".txt"));

    RouteFinder finder(world);
    const RouteReport report = finder.find(*room, Techniques::allowed_by(*def));
    if (!routes.empty() && report.all_reached()) {
        ASSERT_TRUE(files::make_dirs(routes)) << routes;
        EXPECT_TRUE(write_route_scripts(report, *room, routes)) << routes;
    }
    EXPECT_TRUE(report.all_reached()) << report.to_text();
    EXPECT_FALSE(report.results.empty()) << report.to_text();
    if (def->is_intro) {
        for (const RouteResult& r : report.results)
            EXPECT_TRUE(workshop_taught_by(p.index).covers(r.needs))
                << r.target.describe() << " asks for " << r.needs.names() << " before it is taught\n"
                << report.to_text();
    }
    std::printf("%s", report.to_text().c_str());
}

INSTANTIATE_TEST_SUITE_P(Rooms, PackagedRoutes, ::testing::ValuesIn(packaged_rooms()),
                         [](const ::testing::TestParamInfo<PackagedRoom>& info) {
                             return info.param.cuadro + "_sala_" + std::to_string(info.param.index + 1);
                         });

}  // namespace
}  // namespace kelvo
