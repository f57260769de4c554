#pragma once
// The template painting's boss arena for the window tours, and the tests' records of that painting
// and its boss.

#include <string>

#include "game/levels/room_text.h"

namespace kelvo::test {

// A record in the bosses' test data (needs KELVO_SOURCE_ROOT).
inline std::string boss_fixture(const std::string& name) {
    return std::string(KELVO_SOURCE_ROOT) + "/tests/game/bosses/data/" + name;
}

// The template painting's own record, the one a new painting is copied from.
inline std::string ejemplo_record() { return std::string(KELVO_SOURCE_ROOT) + "/game/cuadros/_ejemplo/cuadro.json"; }

// A room 40 by 22 with walls, the door at column 3 and the boss at column 30.
inline RoomRows boss_arena_rows() {
    RoomRows rows(22, std::string(40, '.'));
    rows[0] = rows[20] = rows[21] = std::string(40, '#');
    for (int row = 1; row < 20; ++row) rows[static_cast<size_t>(row)][0] = rows[static_cast<size_t>(row)][39] = '#';
    for (int row = 17; row <= 19; ++row) rows[static_cast<size_t>(row)][3] = 'B';
    rows[19][30] = 'J';
    return rows;
}

}  // namespace kelvo::test
