/*
 * Scans pigment records from game/weapons/pigments and checks the ids, their order and the names
 * shown for them, then the suit colour and the node fired for a pigment. Records are keyed by id,
 * with the file's base name standing in for an empty or absent one, and sorted after repeats are
 * settled. Pigments keeps the scan it was made with, so the files are written first.
 */
#include <gtest/gtest.h>

#include "engine/app/class_registry.h"
#include "game/records/pigments.h"
#include "tests/game/data_root_fixture.h"

using namespace kelvo;
using kelvo::test::DataRootFixture;
using kelvo::test::LogCapture;

using Ids = std::vector<std::string>;

class PigmentsTest : public DataRootFixture {};

// base (0) and zz (10) come first; a and b both count as 100, one for being plain data and one for
// leaving its order out, so the id settles the tie.
TEST_F(PigmentsTest, OrderIsByOrderThenIdAndPlainDataCountsAsOrderHundred) {
    write_pigment("zz.json", "PigmentDef", "\"id\": \"zz\", \"order\": 10");
    write_pigment("b.json", "PigmentDef", "\"id\": \"b\"");
    write_pigment("a.json", "PigmentData", "\"id\": \"a\", \"display_name\": \"A\"");
    write_pigment("base.json", "PigmentDef", "\"id\": \"base\", \"order\": 0");
    EXPECT_EQ(pigments().ids(), (Ids{"base", "zz", "a", "b"}));
    ASSERT_NE(pigments().get_data("a"), nullptr);
    EXPECT_EQ(pigments().get_def("a"), nullptr);  // a plain PigmentData is no PigmentDef
    EXPECT_NE(pigments().get_def("b"), nullptr);
    EXPECT_EQ(pigments().display_name("a"), "A");
    EXPECT_EQ(pigments().display_name("b"), "Pincel-cañón");  // the record's default name
    // An unknown id is shown as itself, so a caller gets a text even without a record.
    EXPECT_EQ(pigments().display_name("desconocido"), "desconocido");
}

TEST_F(PigmentsTest, EmptyOrMissingIdIsTheFileBaseName) {
    write_pigment("lavado.json", "PigmentDef", "\"id\": \"\"");
    // Left out entirely, the id would default to "base" and silently replace the paint gun.
    write_pigment("carbon.json", "PigmentDef", "\"display_name\": \"Carbón\"");
    write_pigment("base.json", "PigmentDef", "\"id\": \"base\", \"order\": 0");
    EXPECT_EQ(pigments().ids(), (Ids{"base", "carbon", "lavado"}));
    // Still the default name, so carbon, whose record has no id, did not take the place of base.
    EXPECT_EQ(pigments().display_name("base"), "Pincel-cañón");
    EXPECT_EQ(pigments().display_name("carbon"), "Carbón");
}

// The record that answers also sets the place: doble sorts by the second file's 50, after medio at
// 20. With the first file's order 1 it would lead the list.
TEST_F(PigmentsTest, TwoRecordsWithOneIdCountOnceAndTheLastFileAnswers) {
    write_pigment("a_uno.json", "PigmentDef", "\"id\": \"doble\", \"display_name\": \"Uno\", \"order\": 1");
    write_pigment("b_dos.json", "PigmentDef", "\"id\": \"doble\", \"display_name\": \"Dos\", \"order\": 50");
    write_pigment("medio.json", "PigmentDef", "\"id\": \"medio\", \"order\": 20");
    LogCapture logs;
    EXPECT_EQ(pigments().ids(), (Ids{"medio", "doble"}));  // once, in the place of the record that answers
    EXPECT_EQ(pigments().display_name("doble"), "Dos");
    EXPECT_EQ(logs.count("doble"), 1u) << logs.all();
}

// A .json file that can't be used costs one log line, while notas.txt is ignored silently. The
// extension is matched in any case, so bueno.JSON loads.
TEST_F(PigmentsTest, BrokenOrForeignRecordsAreSkippedAndTheRestLoads) {
    write("game/weapons/pigments/roto.json", "{\"type\": \"PigmentDef\", ");
    write("game/weapons/pigments/ajeno.json", "{\"type\": \"CuadroDef\", \"id\": \"ajeno\"}");
    write("game/weapons/pigments/notas.txt", "no es un registro");
    write_pigment("bueno.JSON", "PigmentDef", "\"id\": \"bueno\"");
    LogCapture logs;
    EXPECT_EQ(pigments().ids(), (Ids{"bueno"}));
    EXPECT_EQ(logs.lines.size(), 2u) << logs.all();
    EXPECT_EQ(logs.count("roto.json"), 1u);
    EXPECT_EQ(logs.count("ajeno.json"), 1u);
}

// A missing folder is an ordinary empty registry: no log line, null for the record, and the id
// itself as the name.
TEST_F(PigmentsTest, WithoutTheFolderThereAreNoPigments) {
    LogCapture logs;
    EXPECT_TRUE(pigments().ids().empty());
    EXPECT_FALSE(pigments().has("base"));
    EXPECT_EQ(pigments().get_data("base"), nullptr);
    EXPECT_EQ(pigments().display_name("base"), "base");
    EXPECT_TRUE(logs.lines.empty()) << logs.all();
}

TEST_F(PigmentsTest, IdsIsACopyAndARegistryKeepsItsScan) {
    write_pigment("uno.json", "PigmentDef", "\"id\": \"uno\"");
    const Pigments before(root_);
    Ids ids = before.ids();
    ids.push_back("intruso");
    EXPECT_EQ(before.ids(), (Ids{"uno"}));
    write_pigment("dos.json", "PigmentDef", "\"id\": \"dos\"");
    EXPECT_FALSE(before.has("dos"));
    EXPECT_TRUE(Pigments(root_).has("dos"));
}

// Paths come back joined to the folder, ready to open. c.json.bak is dropped because .json must be
// the ending, and a missing folder gives an empty list.
TEST_F(PigmentsTest, DiscoverPathsKeepsRecordFilesSortedAndFull) {
    write("game/weapons/pigments/b.json", "{}");
    write("game/weapons/pigments/A.Json", "{}");
    write("game/weapons/pigments/c.json.bak", "{}");
    std::string folder = files::join(root_, "game/weapons/pigments");
    EXPECT_EQ(Pigments::discover_paths(folder), (Ids{files::join(folder, "A.Json"), files::join(folder, "b.json")}));
    EXPECT_TRUE(Pigments::discover_paths(files::join(root_, "no_existe")).empty());
}

// A suit colour left at its default gives way to the tint. An alpha of 0.01 is already enough for
// the suit colour to be used.
TEST(PigmentDef, SuitColourFallsBackToTheTintWhileTransparent) {
    PigmentDef def;
    def.tint = Color{0.1f, 0.2f, 0.3f};
    EXPECT_EQ(def.resolved_suit_color(), def.tint);
    def.suit_color = Color{0.9f, 0.8f, 0.7f, 0.01f};
    EXPECT_EQ(def.resolved_suit_color(), def.suit_color);
}

namespace {
// The two node names tell the test which of the registered classes was built.
struct Shot : Node {
    Shot() : Node("Shot") {}
};
struct Weapon : Node {
    Weapon() : Node("Weapon") {}
};
}  // namespace

// projectile_scene is tried before weapon_script: once both are set, the result changes from
// Weapon to Shot. A record that names neither gives null without a log line.
TEST(PigmentShot, SceneFirstThenWeaponClassAndMissingClassesAreLogged) {
    ClassRegistry classes;
    classes.add<Shot>("game/weapons/disparo");
    classes.add<Weapon>("game/weapons/arma");
    PigmentDef def;
    def.id = "prueba";
    def.weapon_script = "game/weapons/arma";
    EXPECT_EQ(instantiate_pigment_shot(def, classes)->name(), "Weapon");
    def.projectile_scene = "game/weapons/disparo";
    EXPECT_EQ(instantiate_pigment_shot(def, classes)->name(), "Shot");

    LogCapture logs;
    PigmentData plain;  // a plain record names no weapon class: nothing to fire
    plain.id = "plano";
    EXPECT_EQ(instantiate_pigment_shot(plain, classes), nullptr);
    EXPECT_TRUE(logs.lines.empty());
    def.projectile_scene = "game/weapons/no_existe";
    // Cleared so that the unregistered scene is the one class left to try; the result is null,
    // with one line naming the path.
    def.weapon_script.clear();
    EXPECT_EQ(instantiate_pigment_shot(def, classes), nullptr);
    EXPECT_EQ(logs.count("game/weapons/no_existe"), 1u) << logs.all();
}
