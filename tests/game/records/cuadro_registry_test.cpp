/*
 * Writes painting records into a data root, then asks the registry scanned from that root for them
 * by id, boss, marker, menu or texture. Records are written before the first query, because a
 * registry answers from the scan it was made with. Lists are compared as ids so that order counts
 * too, and captured log lines tell which records were refused or replaced. The dump tests also
 * pass in the pigments; the name filter at the end needs no data root.
 */
#include <gtest/gtest.h>

#include "game/records/cuadro_registry.h"
#include "tests/game/data_root_fixture.h"

using namespace kelvo;
using kelvo::test::DataRootFixture;
using kelvo::test::LogCapture;

namespace {

// Reduces a list to ids, so membership and order are checked in one comparison. Pointers are
// dereferenced unchecked: a null entry would crash the test.
std::vector<std::string> ids_of(const std::vector<CuadroRegistry::DefPtr>& defs) {
    std::vector<std::string> out;
    out.reserve(defs.size());
    for (const auto& d : defs) out.push_back(d->id);
    return out;
}

// Has no trailing comma, so it must come last in a fragment. It gives a painting rooms without
// giving it a scene path.
constexpr const char* ROOMS = "\"rooms\": [\"sala_01.txt\"]";

}  // namespace

class CuadroRegistryTest : public DataRootFixture {};

// Folder order decides the clash: b_segundo comes after a_primero, so its title answers for doble,
// and the id is listed once.
TEST_F(CuadroRegistryTest, ScanRegistersByIdOrFolderAndLastFolderWinsARepeatedId) {
    write_cuadro("a_primero", "\"id\": \"doble\", \"title\": \"primero\"");
    write_cuadro("b_segundo", "\"id\": \"doble\", \"title\": \"segundo\"");
    write_cuadro("sin_id", "\"title\": \"carpeta\"");
    write("game/cuadros/codigo/algo.cpp", "// no es un cuadro");
    LogCapture logs;
    EXPECT_EQ(ids_of(cuadros().all_defs(true)), (std::vector<std::string>{"doble", "sin_id"}));
    EXPECT_EQ(cuadros().get_def("doble")->title, "segundo");
    EXPECT_EQ(cuadros().get_def("sin_id")->id, "sin_id");
    EXPECT_EQ(logs.count("doble"), 1u) << logs.all();   // the replaced record is named
    EXPECT_EQ(logs.count("codigo"), 0u) << logs.all();  // a folder without a record holds code: skipped quietly
    EXPECT_EQ(logs.count_at_least(LogLevel::Error), 0u) << logs.all();
}

// The broken record lies between two good ones in name order, so finding zeta shows that the scan
// goes on after the failure.
TEST_F(CuadroRegistryTest, MalformedRecordIsOneLogLineAndTheRestStillLoads) {
    write_cuadro("acuarela", ROOMS);
    write("game/cuadros/roto/cuadro.json", "{\"type\": \"CuadroDef\", \"id\": \"roto\",");
    write_cuadro("zeta", "");
    LogCapture logs;
    EXPECT_EQ(ids_of(cuadros().all_defs(true)), (std::vector<std::string>{"acuarela", "zeta"}));
    ASSERT_EQ(logs.lines.size(), 1u) << logs.all();
    EXPECT_NE(logs.lines[0].text.find("game/cuadros/roto/cuadro.json"), std::string::npos);
    EXPECT_FALSE(cuadros().has("roto"));
}

TEST_F(CuadroRegistryTest, RecordOfAnotherTypeCountsAsNone) {
    write("game/cuadros/pig/cuadro.json", "{\"type\": \"PigmentDef\", \"id\": \"pig\"}");
    LogCapture logs;
    EXPECT_FALSE(cuadros().has("pig"));
    EXPECT_EQ(logs.count("pig/cuadro.json"), 1u) << logs.all();
}

// get_def and has resolve the name intro to the painting marked is_intro. find_by_boss_id accepts
// the boss_id (goma) or the painting's own id (taller), but returns null for that alias.
TEST_F(CuadroRegistryTest, IntroIsAnotherNameOfTheWorkshopButNotABossId) {
    write_cuadro("taller", "\"is_intro\": true, \"boss_id\": \"goma\"");
    EXPECT_EQ(cuadros().get_def("intro")->id, "taller");
    EXPECT_TRUE(cuadros().has("intro"));
    EXPECT_EQ(cuadros().find_by_boss_id("intro"), nullptr);
    EXPECT_EQ(cuadros().find_by_boss_id("goma")->id, "taller");
    EXPECT_EQ(cuadros().find_by_boss_id("taller")->id, "taller");
    EXPECT_EQ(cuadros().get_def("nada"), nullptr);
}

// The two lists rank apart: cincuenta is last in the selector by its selector_order 9, yet second
// in the debug menu by its debug_order 50. Rooms alone bring alfa into the selector but not into
// the debug menu.
TEST_F(CuadroRegistryTest, SelectorAndDebugListsFilterAndOrder) {
    write_cuadro("taller",
                 std::string("\"is_intro\": true, \"selector_order\": 1, \"scene_path\": \"game/screens/intro_level\""));
    write_cuadro("bravo", std::string("\"selector_order\": 2, \"scene_path\": \"s/b\", ") + ROOMS);
    write_cuadro("alfa", std::string("\"selector_order\": 2, ") + ROOMS);
    write_cuadro("cero", std::string("\"selector_order\": 0, \"scene_path\": \"s/c\""));
    write_cuadro("tres", std::string("\"selector_order\": 3, \"scene_path\": \"s/t\""));
    write_cuadro("cincuenta", std::string("\"debug_order\": 50, \"selector_order\": 9, \"scene_path\": \"s/x\""));
    write_cuadro("oculto", std::string("\"hidden\": true, \"selector_order\": 1, \"scene_path\": \"s/o\""));

    // Ties on selector_order go by id; order 0, the intro and hidden paintings stay out.
    EXPECT_EQ(ids_of(cuadros().selector_defs()), (std::vector<std::string>{"alfa", "bravo", "tres", "cincuenta"}));
    // Debug ranks: taller -1000, cincuenta 50, bravo 102, tres 103, cero 100; alfa has no scene of its own.
    EXPECT_EQ(ids_of(cuadros().debug_menu_defs()), (std::vector<std::string>{"taller", "cincuenta", "cero", "bravo", "tres"}));
    EXPECT_EQ(ids_of(cuadros().all_defs()).size(), 6u);
    EXPECT_EQ(ids_of(cuadros().all_defs(true)).size(), 7u);
    // tres sets no debug_order, so its rank is 100 plus its selector_order: 100 + 3 = 103.
    EXPECT_EQ(CuadroRegistry::debug_rank(*cuadros().get_def("tres")), 103);
}

// textured_level_ids goes by the recorded path, so dos is listed although falta.png was not
// written. tile_texture_for also wants the file on disk, and gives an empty string alike for an
// absent file, no recorded path and an unknown id.
TEST_F(CuadroRegistryTest, TexturedLevelsAndTileTextureNeedTheFile) {
    write("assets/texturas/uno.png", "png");
    write_cuadro("uno", "\"selector_order\": 2, \"tile_texture_path\": \"assets/texturas/uno.png\"");
    write_cuadro("dos", "\"selector_order\": 1, \"tile_texture_path\": \"assets/texturas/falta.png\"");
    write_cuadro("tres", "\"hidden\": true, \"tile_texture_path\": \"assets/texturas/uno.png\"");
    write_cuadro("cuatro", "");
    EXPECT_EQ(cuadros().textured_level_ids(), (std::vector<std::string>{"dos", "uno"}));
    EXPECT_EQ(cuadros().tile_texture_for("uno"), "assets/texturas/uno.png");
    EXPECT_EQ(cuadros().tile_texture_for("dos"), "");
    EXPECT_EQ(cuadros().tile_texture_for("cuatro"), "");
    EXPECT_EQ(cuadros().tile_texture_for("nadie"), "");
}

// A painting with a boss script but no boss_marker answers to J, so a_jota and b_jota compete for
// it. The active painting wins if it has a boss, otherwise the first in registry order.
TEST_F(CuadroRegistryTest, BossMarkersPreferTheActivePaintingAndIncludeHiddenOnes) {
    write_cuadro("a_jota", "\"boss_script_path\": \"game/bosses/a\"");
    write_cuadro("b_jota", "\"boss_script_path\": \"game/bosses/b\"");
    write_cuadro("c_sin_jefe", "");
    write_cuadro("oculto", "\"hidden\": true, \"boss_marker\": \"Q\", \"boss_scene\": \"game/bosses/q\"");
    auto b = cuadros().get_def("b_jota");
    auto c = cuadros().get_def("c_sin_jefe");

    EXPECT_EQ(cuadros().find_boss_def_by_marker("J")->id, "a_jota");
    EXPECT_EQ(cuadros().find_boss_def_by_marker("J", b.get())->id, "b_jota");
    EXPECT_EQ(cuadros().find_boss_def_by_marker("J", b.get()).get(), b.get());
    // An active painting without a boss does not capture its marker.
    EXPECT_EQ(cuadros().find_boss_def_by_marker("J", c.get())->id, "a_jota");
    EXPECT_EQ(cuadros().find_boss_def_by_marker("Q")->id, "oculto");
    EXPECT_EQ(cuadros().find_boss_def_by_marker("Z"), nullptr);
    // Two paintings share J, yet it is listed once.
    EXPECT_EQ(cuadros().boss_markers(), (std::vector<std::string>{"J", "Q"}));
}

// An entry can be an object or a plain string; a string is taken as the script, with center as the
// anchor. The number under x in painting a is neither and leaves an empty entry that still counts
// as a's own, so with a active the search for x stops there and does not reach b's script.
TEST_F(CuadroRegistryTest, EnemyMarkersPreferTheActivePaintingThenRegistryOrder) {
    write_cuadro("a", "\"enemy_set\": {\"m\": {\"script\": \"game/enemies/manchon\", \"anchor\": \"floor\"}, \"x\": 3}");
    write_cuadro("b", "\"enemy_set\": {\"m\": \"game/cuadros/b/otro\", \"x\": \"game/cuadros/b/equis\"}");
    write_cuadro("oculto", "\"hidden\": true, \"enemy_set\": {\"n\": \"game/cuadros/oculto/ene\"}, \"extra_markers\": [\"@\"]");
    LogCapture logs;  // the number entry is warned about once, at load
    auto b = cuadros().get_def("b");
    auto a = cuadros().get_def("a");

    EXPECT_EQ(cuadros().find_enemy_spec("m"), (EnemyEntry{"", "game/enemies/manchon", "floor"}));
    EXPECT_EQ(cuadros().find_enemy_spec("m", b.get()), (EnemyEntry{"", "game/cuadros/b/otro", "center"}));
    EXPECT_EQ(cuadros().find_enemy_spec("n", b.get()).script, "game/cuadros/oculto/ene");
    // The active painting's own entry answers even when it describes nothing.
    EXPECT_TRUE(cuadros().find_enemy_spec("x", a.get()).empty());
    EXPECT_EQ(cuadros().find_enemy_spec("x", b.get()).script, "game/cuadros/b/equis");
    EXPECT_TRUE(cuadros().find_enemy_spec("k").empty());
    // J leads although none of these paintings names a boss. Then come m and x from a, not
    // repeated for b, and last the hidden painting's n and its extra marker.
    EXPECT_EQ(cuadros().registered_markers(), (std::vector<std::string>{"J", "m", "x", "n", "@"}));
}

// The constructor scans and has() does not look again: dos, written later, is found only through a
// registry made after it.
TEST_F(CuadroRegistryTest, ARegistryKeepsTheScanItWasMadeWith) {
    write_cuadro("uno", "");
    const CuadroRegistry before(root_);
    EXPECT_TRUE(before.has("uno"));
    write_cuadro("dos", "");
    EXPECT_FALSE(before.has("dos"));
    EXPECT_TRUE(CuadroRegistry(root_).has("dos"));
    EXPECT_FALSE(CuadroRegistry().has("uno")) << "an empty registry knows no painting";
}

// The header counts take different sets: total has all three paintings, selector has alfa and
// beta, playable has beta alone. The hidden intro prints playable=true on its own line but is left
// out of that count. Pigment p2 precedes p1 because its order 5 is below the 100 a plain
// PigmentData counts as.
TEST_F(CuadroRegistryTest, DumpListsPaintingsInIdOrderAndPigmentsInRegistryOrder) {
    write_cuadro("beta", std::string("\"selector_order\": 2, \"pigment_id\": \"p2\", \"weakness_pigment\": \"p1\", ") +
                             "\"rooms\": [\"r1.txt\", \"r2.txt\"]");
    write_cuadro("alfa", "\"selector_order\": 1");
    write_cuadro("oculto", "\"hidden\": true, \"is_intro\": true, \"scene_path\": \"s\"");
    write_pigment("p2.json", "PigmentDef", "\"display_name\": \"Segundo\", \"paint_cost\": 4, \"order\": 5");
    write_pigment("p1.json", "PigmentData", "\"display_name\": \"Primero\"");
    EXPECT_EQ(cuadros().dump_text(pigments()),
              "CUADRO_REGISTRY total=3 selector=2 playable=1\n"
              "  cuadro id=alfa order=1 intro=false hidden=false playable=false pigment= weak= rooms=0\n"
              "  cuadro id=beta order=2 intro=false hidden=false playable=true pigment=p2 weak=p1 rooms=2\n"
              "  cuadro id=oculto order=0 intro=true hidden=true playable=true pigment= weak= rooms=0\n"
              "PIGMENT_REGISTRY total=2\n"
              "  pigment id=p2 name=Segundo cost=4\n"
              "  pigment id=p1 name=Primero cost=0");
}

// registry_dump returns the text without a final line end and adds one to what it prints and
// writes. A file name gives both outputs; the name "-" gives the printed one and creates no file.
TEST_F(CuadroRegistryTest, EmptyRegistriesDumpTheTwoHeadersAndTheDumpFileGetsALineEnd) {
    EXPECT_EQ(cuadros().dump_text(pigments()), "CUADRO_REGISTRY total=0 selector=0 playable=0\nPIGMENT_REGISTRY total=0");
    std::string file = files::join(root_, "volcado.txt");
    testing::internal::CaptureStdout();
    std::string text = cuadros().registry_dump(file, pigments());
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, text + "\n");
    EXPECT_EQ(files::read_text(file).value_or(""), text + "\n");

    testing::internal::CaptureStdout();
    cuadros().registry_dump("-", pigments());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), text + "\n");
    EXPECT_FALSE(files::exists(files::join(root_, "-")));
}

// Case is ignored for the match, but names come back as written, so b.PNG keeps its capitals. The
// name png fails for want of the dot, and d.png.txt because it ends in another extension.
TEST(CuadroRegistryNames, ResourceNamesMatchTheExtensionInAnyCaseOnceAndSorted) {
    EXPECT_EQ(CuadroRegistry::collect_resource_names({"b.PNG", "a.png", "a.png", "c.txt", "png", "d.png.txt"}, ".png"),
              (std::vector<std::string>{"a.png", "b.PNG"}));
}
