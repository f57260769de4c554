/*
 * Scans the room's text rows for the marker and hands the room a new target for each one found.
 */
#include "game/cuadros/_ejemplo/mechanics/ejemplo_rooms.h"

#include <memory>

#include "game/levels/level_room.h"
#include "game/levels/room_text.h"
#include "game/props/target.h"

namespace kelvo {

void EjemploRooms::attach_to_room(LevelRoom& room) {
    const float tile = static_cast<float>(LevelRoom::TILE);
    for (size_t r = 0; r < room.rows.size(); ++r) {
        // Decoded first so that c counts characters, and so columns, even where a character takes
        // several bytes.
        const std::u32string row = room_text::decode(room.rows[r]);
        for (size_t c = 0; c < row.size(); ++c) {
            if (row[c] != TARGET_MARKER) continue;
            auto target = std::make_unique<Target>();
            target->set_name("Diana_" + std::to_string(c) + "_" + std::to_string(r));
            // The target's box stands on the bottom edge of its cell.
            const Vec2 foot{(static_cast<float>(c) + 0.5f) * tile, (static_cast<float>(r) + 1.0f) * tile};
            // The position is the box's centre, so half its height is taken off. A marker at
            // column 2, row 3 has its foot at 2.5 and 4 tiles.
            target->set_position(foot - Vec2{0.0f, target->size().y / 2.0f});
            room.add_child(std::move(target));
        }
    }
}

}  // namespace kelvo
