// The workshop's rooms as shipped: each one reads, validates, and can be entered and left.

#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "game/levels/level_builder.h"
#include "game/records/cuadro_def.h"

namespace kelvo {
namespace {

// Reads the workshop's room files straight from the source tree, with no scene or game services.
// The first two tests take the file names from the folder and run the rows through LevelBuilder,
// which validates them and builds a grid with a table of marker characters. The last one goes the
// other way, from the painting's record to the files it names.
const std::string ROOM_DIR = std::string(KELVO_SOURCE_ROOT) + "/game/cuadros/taller/rooms";

TEST(TallerRoomsTest, EveryRoomValidatesAndHasAnEntryAndAnExit) {
    const std::vector<std::string> names = files::list_files(ROOM_DIR, ".txt");
    ASSERT_GE(names.size(), 6u);
    ASSERT_LE(names.size(), 10u);
    for (const std::string& name : names) {
        const RoomRows rows = LevelBuilder::read_rows(files::join(ROOM_DIR, name));
        ASSERT_FALSE(rows.empty()) << name;
        EXPECT_EQ(LevelBuilder::validate(rows, name), "") << name;
        BuiltGrid g = LevelBuilder::build(rows);
        EXPECT_EQ(g.markers.count(U'S'), 1u) << name << " needs one entry";
        EXPECT_EQ(g.markers.count(U'E'), 1u) << name << " needs an exit";
        // Rooms at least fill the screen, so the camera never shows past their edges.
        EXPECT_GE(g.size.cols, 40) << name;
        EXPECT_GE(g.size.rows, 23) << name;
    }
}

TEST(TallerRoomsTest, TheLevelTeachesEveryHazardAndEndsAtTheEraser) {
    const std::vector<std::string> names = files::list_files(ROOM_DIR, ".txt");
    std::u32string seen;
    for (const std::string& name : names) {
        // Markers are pooled over the whole level, so a hazard may appear in any one room.
        for (const auto& [c, cells] : LevelBuilder::build(LevelBuilder::read_rows(files::join(ROOM_DIR, name))).markers)
            if (seen.find(c) == std::u32string::npos) seen += c;
    }
    for (char32_t c : std::u32string(U"C^fx~mgphHBG")) EXPECT_NE(seen.find(c), std::u32string::npos) << static_cast<char>(c);
    // The last name returned is taken as the level's final room, so the file names have to follow
    // the order of play.
    BuiltGrid last = LevelBuilder::build(LevelBuilder::read_rows(files::join(ROOM_DIR, names.back())));
    EXPECT_EQ(last.markers.count(U'G'), 1u);
    // Indexing adds an empty list when the marker is absent, so a missing one fails this check as
    // size 0.
    EXPECT_GE(last.markers[U'B'].size(), 1u);
}

TEST(TallerRoomsTest, EveryRoomTheWorkshopRecordListsIsShipped) {
    const auto def = CuadroDef::load(std::string(KELVO_SOURCE_ROOT) + "/game/cuadros/taller/cuadro.json");
    ASSERT_TRUE(def);
    ASSERT_FALSE(def->rooms.empty());
    for (const std::string& room : def->rooms) {
        EXPECT_TRUE(files::exists(std::string(KELVO_SOURCE_ROOT) + "/" + room)) << room;
        // Searching from position 0 only makes this a test that the path starts with the folder.
        EXPECT_EQ(room.rfind("game/cuadros/taller/rooms/", 0), 0u) << room;
    }
}

}  // namespace
}  // namespace kelvo
