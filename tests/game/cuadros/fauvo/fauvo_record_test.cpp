// The jungle's packaged record and rooms: what the record names for the game to reach the painting,
// and what each room holds for the player.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/fx/ambient/background_look.h"
#include "game/levels/level_builder.h"
#include "game/levels/room_text.h"
#include "game/records/cuadro_def.h"
#include "tests/game/cuadros/fauvo/fauvo_rooms_fixture.h"

namespace kelvo {
namespace {

// Reads the jungle's real record and its room files and checks that they fit the code they refer
// to. The first test compares the record's fields with fixed values and asks the class registry
// for a factory behind each enemy and ambient effect it looks up. The second puts each room
// through the same reading, validation and building steps of LevelBuilder, then examines the arena
// more closely and gathers the markers seen across the rooms. A change to the packaged data can
// therefore fail here without any change to code.
class FauvoRecord : public test::JungleTest {};

TEST_F(FauvoRecord, TheRecordNamesEverythingThePaintingIsReachedThrough) {
    const CuadroRegistry::DefPtr def = jungle();
    // Stops the test when the record is missing, since the lines below read through the pointer.
    ASSERT_TRUE(def);
    EXPECT_EQ(def->title, "Selva de colores imposibles");
    EXPECT_EQ(def->boss_name, "El Fauvo");
    EXPECT_EQ(def->pigment_id, "llama_salvaje");
    EXPECT_EQ(def->boss_script_path, "game/cuadros/fauvo/boss/fauvo_boss");
    EXPECT_EQ(def->room_builder_script, "game/cuadros/fauvo/mechanics/fauvo_rooms");
    // Offered by the stage select between the fresco and the ghost ship.
    EXPECT_EQ(def->selector_order, 70);
    EXPECT_EQ(def->extra_markers, (std::vector<std::string>{"@", "%", "="}));
    EXPECT_EQ(def->boceto_barniz_id, "pulso_fauve");
    EXPECT_EQ(def->easel_piece_id, "impasto_brazos");
    EXPECT_EQ(def->stage_music, "fauvo_stage");
    EXPECT_FALSE(def->tile_texture_path.empty());
    EXPECT_FALSE(def->intro_text.empty());
    EXPECT_TRUE(def->grade.is_map());
    struct Enemy {
        const char* marker;
        const char* script;
        const char* anchor;
    };
    // The anchor decides where in its cell an enemy is placed, so it has to suit the enemy: the
    // mushroom on the floor, the vine from the ceiling, the parrot in the middle.
    for (const Enemy& e : {Enemy{"&", "game/cuadros/fauvo/enemies/hongo_saltarin", "floor"},
                           Enemy{"!", "game/cuadros/fauvo/enemies/liana", "ceiling"},
                           Enemy{"*", "game/cuadros/fauvo/enemies/loro_fauve", "center"}}) {
        const EnemyEntry* entry = def->enemy_spec(e.marker);
        ASSERT_NE(entry, nullptr) << e.marker;
        EXPECT_EQ(entry->script, e.script);
        EXPECT_EQ(entry->anchor, e.anchor);
        // The record names classes by path, as plain text; this catches a path that no class is
        // registered under.
        EXPECT_TRUE(classes.has_factory(e.script)) << e.script;
    }
    auto look = BackgroundLook::from_value(def->background_look, "fauvo");
    ASSERT_TRUE(look);
    for (const char* path : {"game/cuadros/fauvo/ambient/heat_haze_effect", "game/cuadros/fauvo/ambient/jungle_pollen_effect",
                             "game/cuadros/fauvo/ambient/swaying_leaves_effect"}) {
        EXPECT_NE(std::find(look->ambient_effects.begin(), look->ambient_effects.end(), path), look->ambient_effects.end())
            << path;
        EXPECT_TRUE(classes.has_factory(path)) << path;
    }
}

TEST_F(FauvoRecord, EveryRoomValidatesAndTheLastIsTheBeastsArena) {
    const CuadroRegistry::DefPtr def = jungle();
    ASSERT_EQ(def->rooms.size(), 8u);
    std::vector<char32_t> extras;
    // Markers are stored as UTF-8 strings but compared as single characters, so each is decoded
    // and its first character kept.
    for (const std::string& m : def->declared_markers()) extras.push_back(room_text::decode(m).front());
    std::u32string seen;
    for (const std::string& path : def->rooms) {
        SCOPED_TRACE(path);
        const RoomRows rows = LevelBuilder::read_rows(std::string(KELVO_SOURCE_ROOT) + "/" + path);
        ASSERT_FALSE(rows.empty());
        // An empty message means the room passed; otherwise the failure shows what validate found.
        EXPECT_EQ(LevelBuilder::validate(rows, path, extras, &game->cuadros()), "");
        BuiltGrid g = LevelBuilder::build(rows);
        // The markers are grouped by character with a list of cells for each, so a count of 1 says
        // that the character occurs, not how many cells hold it.
        EXPECT_EQ(g.markers.count(U'S'), 1u);
        EXPECT_EQ(g.markers.count(U'E'), 1u);
        // At 16 px a cell this is at least 640 by 368 px.
        EXPECT_GE(g.size.cols, 40);
        EXPECT_GE(g.size.rows, 23);
        // The pools set the running factor water sets too: no room has both.
        EXPECT_FALSE(g.markers.count(U'=') && g.markers.count(U'~'));
        for (const auto& [c, cells] : g.markers)
            if (seen.find(c) == std::u32string::npos) seen += c;
        const bool last = path == def->rooms.back();
        EXPECT_EQ(g.markers.count(U'J'), last ? 1u : 0u);
        if (!last) continue;
        ASSERT_FALSE(g.markers[U'B'].empty());
        // Flat floor from the door to the far wall, and a roof at least ten rows over it.
        const int floor_row = static_cast<int>(g.markers[U'J'].front().y) / 16 + 1;
        // The door can span several cells, so its rightmost column is taken and the floor is
        // measured from the one after it.
        int door = 0;
        for (Vec2 c : g.markers[U'B']) door = std::max(door, static_cast<int>(c.x) / 16);
        // Decoded first, because a character outside ASCII takes several bytes and would shift the
        // columns.
        const std::u32string ground = room_text::decode(rows[static_cast<size_t>(floor_row)]);
        const std::u32string above = room_text::decode(rows[static_cast<size_t>(floor_row - 1)]);
        int flat = 0;
        // Walks right along the row just above the ground until a wall and counts the columns that
        // have solid ground beneath them.
        for (int col = door + 1; col < static_cast<int>(above.size()) && above[static_cast<size_t>(col)] != U'#'; ++col)
            if (ground[static_cast<size_t>(col)] == U'#') ++flat;
        EXPECT_GE(flat, 40);
        const int jcol = static_cast<int>(g.markers[U'J'].front().x) / 16;
        // Climbs from the J marker's own row to the first solid cell, or to row 0 at the latest.
        // With the floor in row 22 and the roof in row 11 there are 22 - 11 - 1 = 10 free rows,
        // just enough.
        int roof = floor_row - 1;
        while (roof > 0 && room_text::decode(rows[static_cast<size_t>(roof)])[static_cast<size_t>(jcol)] != U'#') --roof;
        EXPECT_GE(floor_row - roof - 1, 10);
    }
    // Checked after the loop, since a marker need not be in a particular room, only somewhere in
    // the eight.
    for (char32_t c : std::u32string(U"&!*@%=CYOMhH123456"))
        EXPECT_NE(seen.find(c), std::u32string::npos) << room_text::encode(c);
}

}  // namespace
}  // namespace kelvo
