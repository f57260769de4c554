// The watercolour's and the charcoal's rooms as shipped: each one the record lists reads, validates
// and can be entered and left; the painting's enemies, props and stains show; the last room is the
// boss's arena, wide enough for the camera's region.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/io/files.h"
#include "game/levels/level_builder.h"
#include "game/levels/room_text.h"
#include "game/records/cuadro_def.h"

namespace kelvo {
namespace {

struct Painting {
    const char* id;
    char32_t boss;
    // Markers some room must hold: enemies, the painting's own mechanic, checkpoints, the easel,
    // the sketch and its hunter, and the stain pieces.
    std::u32string markers;
};

const Painting PAINTINGS[] = {
    {"acuarela", U'W', U"quv~CYOMh123456"},
    {"carboncillo", U'K', U"acslxf^CYOMh123456"},
};

std::string source(const std::string& relative) { return std::string(KELVO_SOURCE_ROOT) + "/" + relative; }

TEST(PaintingRoomsTest, EveryListedRoomValidatesTeachesItsMarkersAndEndsInAWideArena) {
    for (const Painting& p : PAINTINGS) {
        SCOPED_TRACE(p.id);
        const auto def = CuadroDef::load(source(std::string("game/cuadros/") + p.id + "/cuadro.json"));
        ASSERT_TRUE(def);
        ASSERT_GE(def->rooms.size(), 6u);
        ASSERT_LE(def->rooms.size(), 10u);
        std::u32string seen;
        for (const std::string& room : def->rooms) {
            SCOPED_TRACE(room);
            EXPECT_EQ(room.rfind(std::string("game/cuadros/") + p.id + "/rooms/", 0), 0u);
            const RoomRows rows = LevelBuilder::read_rows(source(room));
            ASSERT_FALSE(rows.empty());
            EXPECT_EQ(LevelBuilder::validate(rows, room), "");
            BuiltGrid g = LevelBuilder::build(rows);
            EXPECT_EQ(g.markers.count(U'S'), 1u) << "one entry";
            EXPECT_EQ(g.markers.count(U'E'), 1u) << "an exit";
            EXPECT_GE(g.size.cols, 40);
            EXPECT_GE(g.size.rows, 23);
            EXPECT_LE(g.markers[U'O'].size(), 1u) << "one sketch a room";
            // A hunting stain needs the sketch it hunts.
            if (g.markers.count(U'M')) {
                EXPECT_EQ(g.markers.count(U'O'), 1u);
            }
            for (const auto& [c, cells] : g.markers)
                if (seen.find(c) == std::u32string::npos) seen += c;
            const bool last = room == def->rooms.back();
            EXPECT_EQ(g.markers.count(p.boss), last ? 1u : 0u);
            if (!last) continue;
            ASSERT_EQ(g.markers[p.boss].size(), 1u);
            ASSERT_FALSE(g.markers[U'B'].empty());
            // The arena runs from the door's right side to the first wall of the boss's row.
            const int boss_row = static_cast<int>(g.markers[p.boss].front().y) / LevelBuilder::TILE;
            int door = 0;
            for (Vec2 c : g.markers[U'B']) door = std::max(door, static_cast<int>(c.x) / LevelBuilder::TILE);
            const std::u32string row = room_text::decode(rows[static_cast<size_t>(boss_row)]);
            int wall = static_cast<int>(row.size());
            for (int col = door + 1; col < static_cast<int>(row.size()); ++col)
                if (row[static_cast<size_t>(col)] == U'#') {
                    wall = col;
                    break;
                }
            EXPECT_GE(wall - door - 1, 40) << "arena columns";
        }
        for (char32_t c : p.markers) EXPECT_NE(seen.find(c), std::u32string::npos) << room_text::encode(c);
        // The sketch rooms the record names hold a sketch.
        for (const auto& [room_name, slot] : def->boceto_slots) {
            const RoomRows rows =
                LevelBuilder::read_rows(source(std::string("game/cuadros/") + p.id + "/rooms/" + room_name + ".txt"));
            EXPECT_EQ(LevelBuilder::build(rows).markers.count(U'O'), 1u) << room_name;
        }
    }
}

}  // namespace
}  // namespace kelvo
