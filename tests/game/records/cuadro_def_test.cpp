/*
 * Checks how a painting's JSON record becomes a CuadroDef, and what that definition then gives the
 * game: fallback values, markers, enemies, sketches, a boss and a room builder. Most tests pass a
 * few members through parse_def and read the result. The later ones fill a local ClassRegistry
 * with tiny classes and ask the definition or an enemy entry to create from it. Where a LogCapture
 * is present it is declared before the calls it watches, and its line count is part of the
 * expected behaviour, so an extra or missing warning fails the test.
 */
#include <gtest/gtest.h>

#include "engine/app/class_registry.h"
#include "game/records/cuadro_def.h"
#include "tests/game/data_root_fixture.h"

using namespace kelvo;
using kelvo::test::LogCapture;

namespace {

// Splices the members after the type tag, so they must be comma-separated JSON pairs without outer
// braces, and not empty, or a trailing comma is left behind. A refused record marks the test as
// failed but still returns a default CuadroDef, so the caller's checks run on instead of crashing.
// The source name "prueba.json" is what warnings are searched for.
CuadroDef parse_def(const std::string& members, LogCapture* logs = nullptr) {
    std::optional<CuadroDef> def = CuadroDef::parse("{\"type\": \"CuadroDef\", " + members + "}", "prueba.json");
    EXPECT_TRUE(def.has_value()) << (logs ? logs->all() : "");
    return def.value_or(CuadroDef{});
}

// Its node name lets a test tell which registered class was created once only a Node pointer is
// left.
struct FakeBoss : Node {
    FakeBoss() : Node("FakeBoss") {}
};
// A sibling of FakeBoss rather than a subclass, so it can be registered and created yet never pass
// as a FakeBoss.
struct NotABoss : Node {
    NotABoss() : Node("NotABoss") {}
};
// Not a Node at all: attach_room_builder takes the caller's room type, and the hook must be
// registered for that same type. The counter shows how often the hook ran.
struct FakeRoom {
    int builds = 0;
};

}  // namespace

TEST(CuadroDef, RecordLeavingEverythingOutHoldsTheDefaults) {
    LogCapture logs;
    CuadroDef def = parse_def("\"id\": \"x\"");
    EXPECT_EQ(def.boss_marker, "J");
    EXPECT_EQ(def.boss_music, "boss");
    EXPECT_EQ(def.selector_order, 0);
    EXPECT_FALSE(def.is_playable());
    EXPECT_TRUE(def.terrain_puddle_color.is_equal_approx(Color{0.5f, 0.58f, 0.62f, 0.5f}));
    EXPECT_TRUE(def.terrain_drip_color.is_equal_approx(Color{0.78f, 0.46f, 0.2f, 1.0f}));
    EXPECT_TRUE(def.background_look.is_null());
    // Leaving a field out is normal, so the defaults must arrive without any log line.
    EXPECT_TRUE(logs.lines.empty()) << logs.all();
}

TEST(CuadroDef, ColoursAcceptHexTextAndRealsWithAlphaOneWhenLeftOut) {
    LogCapture logs;
    CuadroDef def = parse_def(
        "\"terrain_band_color\": \"#ff8000\", \"terrain_lip_color\": [0.1, 0.2, 0.3],"
        "\"terrain_puddle_color\": [0.1, 0.2, 0.3, 0.4], \"terrain_tuft_colors\": [\"#000000\", [1, 1, 1]]");
    // Hex pairs are divided by 255: ff gives 1, 80 is 128 and gives about 0.502, 00 gives 0. With
    // no alpha pair, alpha is 1, just as for a list of three reals; a fourth real sets it.
    EXPECT_TRUE(def.terrain_band_color.is_equal_approx(Color{1.0f, 128 / 255.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(def.terrain_lip_color.is_equal_approx(Color{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_TRUE(def.terrain_puddle_color.is_equal_approx(Color{0.1f, 0.2f, 0.3f, 0.4f}));
    ASSERT_EQ(def.terrain_tuft_colors.size(), 2u);
    EXPECT_EQ(def.terrain_tuft_colors[1], Color::white());
    EXPECT_TRUE(logs.lines.empty()) << logs.all();
}

TEST(CuadroDef, TheWayOutMarkerWearsThePlayInkUnlessThePaintingTurnsItOver) {
    const Color paper = Color::from_rgba8(0xfb, 0xf1, 0xdc);
    CuadroDef plain = parse_def("\"play_ink\": \"#f2ead8\"");
    // The marker's ink follows the play ink, while its fill has a fixed paper colour that the play
    // ink doesn't touch.
    EXPECT_EQ(plain.exit_marker_ink, plain.play_ink);
    EXPECT_TRUE(plain.exit_marker_fill.is_equal_approx(paper));
    // Written before the play ink or after it, the marker's own ink holds.
    for (const char* members :
         {"\"exit_marker_ink\": \"#ffffff\", \"exit_marker_fill\": \"#000000\", \"play_ink\": \"#102030\"",
          "\"play_ink\": \"#102030\", \"exit_marker_fill\": \"#000000\", \"exit_marker_ink\": \"#ffffff\""}) {
        LogCapture logs;
        CuadroDef turned = parse_def(members);
        // In the first record play_ink is read last, so a parser that simply copied it to the
        // marker on meeting the key would overwrite the white given earlier.
        EXPECT_EQ(turned.exit_marker_ink, Color::white()) << members;
        EXPECT_TRUE(turned.exit_marker_fill.is_equal_approx(Color{0, 0, 0, 1})) << members;
        EXPECT_TRUE(logs.lines.empty()) << logs.all();
    }
}

TEST(CuadroDef, FieldsOfTheWrongKindKeepTheirDefaultWithOneWarningEach) {
    LogCapture logs;
    CuadroDef def = parse_def(
        "\"rooms\": 5, \"boss_marker\": 7, \"terrain_band_color\": \"naranja\", \"selector_order\": 2.5,"
        "\"hidden\": \"si\", \"titulo\": \"mal escrito\", \"title\": \"Bien\"");
    EXPECT_TRUE(def.rooms.empty());
    EXPECT_EQ(def.boss_marker, "J");
    EXPECT_TRUE(def.terrain_band_color.is_equal_approx(Color{0.85f, 0.55f, 0.25f}));
    // A fraction is not rounded to 2 for this whole-number field; it counts as the wrong kind and
    // the default 0 stays.
    EXPECT_EQ(def.selector_order, 0);
    EXPECT_FALSE(def.hidden);
    EXPECT_EQ(def.title, "Bien");
    // Five values of the wrong kind (rooms, boss_marker, terrain_band_color, selector_order,
    // hidden) and one unknown key, "titulo", make six lines. The correct "title" beside them is
    // still read, so one bad field doesn't spoil the record.
    EXPECT_EQ(logs.lines.size(), 6u) << logs.all();
    EXPECT_EQ(logs.count("prueba.json"), 6u);
    EXPECT_EQ(logs.count("«titulo»"), 1u);
}

TEST(CuadroDef, RecordOfAnotherTypeOrWithoutTypeIsRefused) {
    LogCapture logs;
    EXPECT_FALSE(CuadroDef::parse("{\"type\": \"PigmentDef\", \"id\": \"x\"}", "otro.json"));
    EXPECT_FALSE(CuadroDef::parse("{\"id\": \"x\"}", "sin_tipo.json"));
    EXPECT_FALSE(CuadroDef::parse("[1, 2]", "lista.json"));
    // A wrong type, a missing type and a top-level list are each refused with one line naming its
    // source, so a bad file can be found from the log.
    ASSERT_EQ(logs.lines.size(), 3u);
    EXPECT_EQ(logs.count("otro.json"), 1u);
    EXPECT_EQ(logs.count("sin_tipo.json"), 1u);
    EXPECT_EQ(logs.count("lista.json"), 1u);
}

TEST(CuadroDef, PlayableWithRoomsOrASceneOfItsOwn) {
    // An id alone is not enough; either a scene path or a non-empty room list makes the painting
    // playable.
    EXPECT_FALSE(parse_def("\"id\": \"a\"").is_playable());
    EXPECT_TRUE(parse_def("\"id\": \"a\", \"scene_path\": \"game/cuadros/a/nivel\"").is_playable());
    EXPECT_TRUE(parse_def("\"id\": \"a\", \"rooms\": [\"game/cuadros/a/rooms/sala_01.txt\"]").is_playable());
}

// The fallbacks form a chain. The boss id falls back to the id, the voice key to "jefe_" plus the
// boss id, and the subtitle key to the voice key, so setting the voice moves both while setting
// the subtitle moves only itself. Label, portrait and decor come from the painting's id, not the
// boss's: "musa_rota" with boss "musa" speaks as "jefe_musa" but shows "musa_rota.png".
TEST(CuadroDef, EffectiveValuesFallBackToTheIdAndBossId) {
    struct Case {
        const char* members;
        const char* boss_id;
        const char* label;
        const char* voice;
        const char* subtitle;
        const char* portrait;
        const char* decor;
    } cases[] = {
        {"\"id\": \"fauvo\"", "fauvo", "Fauvo", "jefe_fauvo", "jefe_fauvo", "assets/retratos/fauvo.png",
         "assets/sprites/decor/fauvo"},
        {"\"id\": \"musa_rota\", \"boss_id\": \"musa\"", "musa", "Musa Rota", "jefe_musa", "jefe_musa",
         "assets/retratos/musa_rota.png", "assets/sprites/decor/musa_rota"},
        {"\"id\": \"x\", \"short_label\": \"Equis\", \"intro_voice_key\": \"voz_x\", \"portrait_path\": \"p.png\","
         "\"decor_png_dir\": \"d\"",
         "x", "Equis", "voz_x", "voz_x", "p.png", "d"},
        {"\"id\": \"x\", \"intro_subtitle_key\": \"sub_x\"", "x", "X", "jefe_x", "sub_x", "assets/retratos/x.png",
         "assets/sprites/decor/x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        CuadroDef def = parse_def(c.members);
        EXPECT_EQ(def.effective_boss_id(), c.boss_id);
        EXPECT_EQ(def.effective_short_label(), c.label);
        EXPECT_EQ(def.effective_voice_key(), c.voice);
        EXPECT_EQ(def.effective_subtitle_key(), c.subtitle);
        EXPECT_EQ(def.effective_portrait_path(), c.portrait);
        EXPECT_EQ(def.effective_decor_dir(), c.decor);
    }
    EXPECT_EQ(parse_def("\"id\": \"x\"").effective_easel_piece_id(), "veladura_piernas");
    EXPECT_EQ(parse_def("\"easel_piece_id\": \"veladura_cuerpo\"").effective_easel_piece_id(), "veladura_cuerpo");
}

TEST(CuadroDef, DeclaredMarkersKeepOrderAndDropEmptiesAndRepeats) {
    CuadroDef def = parse_def(
        "\"boss_marker\": \"J\", \"enemy_set\": {\"a\": \"game/enemies/a\", \"J\": \"game/enemies/j\"},"
        "\"extra_markers\": [\"m\", \"\", \"a\"]");
    // The boss marker comes first, then the enemy keys, then the extras, and the first occurrence
    // wins. The enemy key "J" repeats the boss marker, "" is dropped and the extra "a" repeats an
    // enemy, which leaves J, a, m.
    EXPECT_EQ(def.declared_markers(), (std::vector<std::string>{"J", "a", "m"}));
    EXPECT_EQ(parse_def("\"boss_marker\": \"\", \"extra_markers\": [\"t\"]").declared_markers(), (std::vector<std::string>{"t"}));
}

TEST(CuadroDef, EnemyEntriesAreRecordsOrBarePaths) {
    LogCapture logs;
    CuadroDef def = parse_def(
        "\"enemy_set\": {\"g\": {\"script\": \"game/enemies/gotero\", \"anchor\": \"ceiling\"},"
        "\"n\": \"game/cuadros/x/enemigo\", \"z\": 12}");
    ASSERT_NE(def.enemy_spec("g"), nullptr);
    EXPECT_EQ(*def.enemy_spec("g"), (EnemyEntry{"", "game/enemies/gotero", "ceiling"}));
    // A bare path fills the class field, not the scene, and the anchor defaults to "center".
    EXPECT_EQ(*def.enemy_spec("n"), (EnemyEntry{"", "game/cuadros/x/enemigo", "center"}));
    // A value that describes no enemy still belongs to the painting but places nothing.
    ASSERT_NE(def.enemy_spec("z"), nullptr);
    EXPECT_TRUE(def.enemy_spec("z")->empty());
    // A marker that was never listed gives null, unlike the empty entry above, so a caller has to
    // tell the two apart before creating anything.
    EXPECT_EQ(def.enemy_spec("q"), nullptr);
    EXPECT_EQ(logs.lines.size(), 1u) << logs.all();
}

TEST(CuadroDef, SketchSlotsGiveARecordABareVarnishOrNothing) {
    LogCapture logs;
    CuadroDef def = parse_def(
        "\"boceto_slots\": {\"sala_01\": {\"id\": \"carga_rapida\", \"name\": \"Mi nombre\"},"
        "\"sala_02\": \"pulso_luz\", \"sala_03\": 4, \"sala_04\": \"barniz_nuevo\"}");
    EXPECT_EQ(def.boceto_spec_for_room("sala_01"), (BocetoSpec{"carga_rapida", "Mi nombre"}));
    // A bare varnish id gets its name from the catalogue, whereas the record for sala_01 keeps the
    // name it gives itself. An id the catalogue lacks, as in sala_04, still gets a readable name
    // made from its words.
    EXPECT_EQ(def.boceto_spec_for_room("sala_02"), (BocetoSpec{"pulso_luz", "Pulso de luz"}));
    EXPECT_TRUE(def.boceto_spec_for_room("sala_03").empty());  // a number: the painting-wide varnish applies
    EXPECT_EQ(def.boceto_spec_for_room("sala_04"), (BocetoSpec{"barniz_nuevo", "Barniz Nuevo"}));
    EXPECT_TRUE(def.boceto_spec_for_room("sala_09").empty());
    EXPECT_EQ(logs.lines.size(), 1u) << logs.all();
}

TEST(CuadroDef, OwnStainProfileSkipsEmptyEntries) {
    LogCapture logs;
    CuadroDef def = parse_def("\"mancha_profile\": [null, {\"level\": 2, \"hour\": \"noche\"}, {\"level\": 9}]");
    // The null is dropped rather than kept as a blank, so later entries move up: the second one
    // written is at index 0. Only the level of 9, clamped to 3, earns a log line.
    ASSERT_EQ(def.mancha_profile.size(), 2u);
    EXPECT_EQ(def.mancha_profile[0].level, 2);
    EXPECT_EQ(def.mancha_profile[0].min_cleared, 1);
    EXPECT_EQ(def.mancha_profile[1].level, 3);  // out of range: clamped, with a warning
    EXPECT_EQ(logs.lines.size(), 1u) << logs.all();
}

TEST(CuadroDef, BossComesFromTheSceneElseTheClassAndOnlyIfRegistered) {
    ClassRegistry classes;
    classes.add<FakeBoss>("game/bosses/prueba/jefe");
    classes.add<NotABoss>("game/bosses/prueba/no_jefe");
    LogCapture logs;

    EXPECT_NE(parse_def("\"boss_script_path\": \"game/bosses/prueba/jefe\"").instantiate_boss<FakeBoss>(classes), nullptr);
    // A scene that is not registered falls back to the class, with a line naming the scene.
    auto boss = parse_def("\"boss_scene\": \"game/bosses/prueba/escena\", \"boss_script_path\": \"game/bosses/prueba/jefe\"")
                    .instantiate_boss<FakeBoss>(classes);
    // Finding the fallback class does not silence the missing scene; the line is still logged so
    // the wrong path can be noticed.
    EXPECT_NE(boss, nullptr);
    EXPECT_EQ(logs.count("game/bosses/prueba/escena"), 1u);

    EXPECT_EQ(parse_def("\"boss_script_path\": \"game/bosses/prueba/no_existe\"").instantiate_boss<FakeBoss>(classes), nullptr);
    EXPECT_EQ(logs.count("game/bosses/prueba/no_existe"), 1u);
    // This path is registered, but what it makes is not a FakeBoss, so the typed call returns null
    // instead of a node of the wrong kind.
    EXPECT_EQ(parse_def("\"boss_script_path\": \"game/bosses/prueba/no_jefe\"").instantiate_boss<FakeBoss>(classes), nullptr);
    EXPECT_EQ(parse_def("\"id\": \"sin_jefe\"").instantiate_boss_node(classes), nullptr);
    // Two of the three lines were counted by path above, which leaves one for the last two calls
    // together.
    EXPECT_EQ(logs.lines.size(), 3u) << logs.all();
}

TEST(CuadroDef, RoomBuilderHookRunsOnlyWhenRegisteredWithTheRoomSignature) {
    ClassRegistry classes;
    classes.add_hook<void(FakeRoom&)>("game/cuadros/x/salas", CuadroDef::ROOM_BUILDER_HOOK, [](FakeRoom& r) { ++r.builds; });
    // The same hook name under another signature: the lookup has to compare the signature too, or
    // the hook would be called with a FakeRoom where it expects an int.
    classes.add_hook<void(int&)>("game/cuadros/x/otra_firma", CuadroDef::ROOM_BUILDER_HOOK, [](int&) {});
    FakeRoom room;
    LogCapture logs;

    EXPECT_TRUE(parse_def("\"room_builder_script\": \"game/cuadros/x/salas\"").attach_room_builder(room, classes));
    EXPECT_EQ(room.builds, 1);
    // A painting that names no builder gets false with no log line, since rooms may do without
    // one.
    EXPECT_FALSE(parse_def("\"id\": \"x\"").attach_room_builder(room, classes));
    EXPECT_TRUE(logs.lines.empty());
    EXPECT_FALSE(parse_def("\"room_builder_script\": \"game/cuadros/x/no_existe\"").attach_room_builder(room, classes));
    EXPECT_FALSE(parse_def("\"room_builder_script\": \"game/cuadros/x/otra_firma\"").attach_room_builder(room, classes));
    // Still 1, so neither refused attach ran a hook; each of them is reported in the log instead.
    EXPECT_EQ(room.builds, 1);
    EXPECT_EQ(logs.lines.size(), 2u) << logs.all();
}

TEST(EnemyEntry, MakesTheSceneElseTheClassAndLogsWhatIsMissing) {
    ClassRegistry classes;
    classes.add<FakeBoss>("game/enemies/escena");
    classes.add<NotABoss>("game/enemies/clase");
    LogCapture logs;
    // The entry's fields are scene, class and anchor, in that order. Both paths are registered
    // here, so getting "FakeBoss" proves the scene is tried first.
    EXPECT_EQ(EnemyEntry({"game/enemies/escena", "game/enemies/clase", "center"}).instantiate(classes)->name(), "FakeBoss");
    EXPECT_TRUE(logs.lines.empty());
    // A missing scene falls back to the class, and says so.
    EXPECT_EQ(EnemyEntry({"game/enemies/falta", "game/enemies/clase", "center"}).instantiate(classes)->name(), "NotABoss");
    EXPECT_EQ(EnemyEntry({"", "game/enemies/tampoco", "floor"}).instantiate(classes), nullptr);
    EXPECT_EQ(EnemyEntry{}.instantiate(classes), nullptr);
    // The two lines belong to the missing scene and the missing class; an entry with neither path
    // gives null silently.
    ASSERT_EQ(logs.lines.size(), 2u) << logs.all();
    EXPECT_EQ(logs.count("game/enemies/falta"), 1u);
    EXPECT_EQ(logs.count("game/enemies/tampoco"), 1u);
}
