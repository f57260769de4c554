// Every room of every packaged painting can be crossed with the real hero, by routes a person can
// follow: each exit, checkpoint, sketch, easel, life drop and arena has a route kept in the tree
// (tests/game/levels/route/scripts/<painting>/, written by the route finder), and the route still
// reaches its target, played from a freshly built room, with any one of its presses or releases two
// frames early or late. Replaying is a matter of seconds; searching again takes minutes a room, so it
// is done by hand when a room changes (the failure says the command). One test per room, so they
// run side by side.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <set>

#include "engine/app/class_registry.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "game/core/game_data.h"
#include "game/core/input_script.h"
#include "game/devtools/route/input_margin.h"
#include "game/devtools/route/route_finder.h"
#include "game/devtools/route/route_scripts.h"
#include "game/devtools/route/route_world.h"
#include "game/records/cuadro_registry.h"
#include "game/register_all.h"

namespace kelvo {
namespace {

const std::string ROOT = KELVO_SOURCE_ROOT;
const std::string SCRIPTS = ROOT + "/tests/game/levels/route/scripts";

struct PackagedRoom {
    std::string cuadro;
    int index = 0;
};
void PrintTo(const PackagedRoom& p, std::ostream* os) { *os << p.cuadro << " sala " << p.index + 1; }

// The painting records' own rooms, so rooms added later are checked without a new line.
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

// The damage the route took when it was found, from its heading ("...; daño: N; ..."): a replay may
// take as much and no more.
int damage_of(const std::string& path) {
    const std::optional<std::string> text = files::read_text(path);
    if (!text) return 0;
    const size_t at = text->find("daño: ");
    if (at == std::string::npos) return 0;
    const char* first = text->data() + at + std::string_view("daño: ").size();
    int damage = 0;
    std::from_chars(first, text->data() + text->size(), damage);
    return damage;
}

std::string search_command(const PackagedRoom& p) {
    return "build/tools/route/kelvo_rutas --cuadro=" + p.cuadro + " --sala=" + std::to_string(p.index + 1) +
           " --guiones=tests/game/levels/route/scripts/" + p.cuadro;
}

class PackagedRoutes : public ::testing::TestWithParam<PackagedRoom> {};

TEST_P(PackagedRoutes, EveryTargetIsReachedByItsKeptRouteWithTwoFramesToSpare) {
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
    const Techniques allowed = Techniques::allowed_by(*def);
    ASSERT_TRUE(world.build(*room, allowed));
    const std::vector<RouteTarget> targets = world.targets();
    ASSERT_FALSE(targets.empty()) << file << " has nothing to reach";

    const std::string folder = files::join(SCRIPTS, p.cuadro);
    const std::string stem = route_script_stem(*room);
    RouteFinder finder(world);
    bool main_route = false;
    for (size_t t = 0; t < targets.size(); ++t) {
        const RouteTarget& target = targets[t];
        SCOPED_TRACE(target.describe());
        const std::string path = files::join(folder, stem + "_" + std::to_string(t + 1) + ".txt");
        const std::optional<InputScript> script = InputScript::load(path);
        if (!script) {
            ADD_FAILURE() << "no route is kept for " << target.describe() << " (" << path << "); search it with\n  "
                          << search_command(p);
            continue;
        }
        const int damage = damage_of(path);
        const auto reaches = [&](const InputScript& s, Techniques tech) {
            return finder.replay_reaches(*room, tech, target, s, damage);
        };
        if (!reaches(*script, allowed)) {
            ADD_FAILURE() << "the kept route no longer reaches " << target.describe() << " (" << path
                          << "): the room or the hero changed; search it again with\n  " << search_command(p);
            continue;
        }
        const InputMargin::Result m =
            InputMargin::measure(*script, RouteFinder::MIN_MARGIN, [&](const InputScript& v) { return reaches(v, allowed); });
        EXPECT_GE(m.margin, RouteFinder::MIN_MARGIN)
            << "the route to " << target.describe() << " (" << path << ") fails with the "
            << (m.failed_edge && m.failed_edge->press ? "press" : "release") << " of «"
            << (m.failed_edge ? m.failed_edge->action : std::string()) << "» on frame "
            << (m.failed_edge ? m.failed_edge->frame : 0) << " moved " << m.failed_shift
            << " frames: a person cannot keep that timing; search it again with\n  " << search_command(p);
        if (def->is_intro)
            EXPECT_TRUE(reaches(*script, workshop_taught_by(p.index)))
                << target.describe() << " is reached only with a move the workshop has not taught by room " << p.index + 1;
        main_route = main_route || target.kind == RouteTarget::Kind::EXIT || target.kind == RouteTarget::Kind::ARENA;
    }
    // The route a replay of the whole painting follows.
    if (main_route)
        EXPECT_TRUE(files::exists(files::join(folder, stem + ".txt")))
            << "no main route is kept for " << file << "; search it with\n  " << search_command(p);
}

INSTANTIATE_TEST_SUITE_P(Rooms, PackagedRoutes, ::testing::ValuesIn(packaged_rooms()),
                         [](const ::testing::TestParamInfo<PackagedRoom>& info) {
                             return info.param.cuadro + "_sala_" + std::to_string(info.param.index + 1);
                         });

// A script whose room or target is gone would be trusted by nothing but would mislead whoever reads
// the folder: every kept script belongs to a packaged room, and its number to one of that room's
// targets.
TEST(KeptRoutes, EveryScriptBelongsToATargetOfAPackagedRoom) {
    ClassRegistry classes;
    register_all_game_classes(classes);
    RouteWorld world(classes, ROOT);
    std::set<std::string> expected;
    for (const PackagedRoom& p : packaged_rooms()) {
        const CuadroRegistry::DefPtr def = world.game().cuadros().get_def(p.cuadro);
        ASSERT_TRUE(def) << p.cuadro;
        const std::optional<RouteRoom> room = RouteRoom::of_painting(def, p.index, ROOT);
        if (!room || !world.build(*room, Techniques::allowed_by(*def))) continue;
        const std::string stem = route_script_stem(*room);
        expected.insert(p.cuadro + "/" + stem + ".txt");
        for (size_t t = 0; t < world.targets().size(); ++t)
            expected.insert(p.cuadro + "/" + stem + "_" + std::to_string(t + 1) + ".txt");
    }
    for (const std::string& cuadro : files::list_dirs(SCRIPTS))
        for (const std::string& name : files::list_files(files::join(SCRIPTS, cuadro)))
            EXPECT_TRUE(expected.contains(cuadro + "/" + name))
                << "tests/game/levels/route/scripts/" << cuadro << "/" << name
                << " belongs to no target of a packaged room: delete it, or search its room again";
}

}  // namespace
}  // namespace kelvo
