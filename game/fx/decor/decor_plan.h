#pragma once
// The decoration plan of one room: what the three decoration drawers draw and where the decor
// images stand, worked out from the room's text rows alone. Cells are (column, row) of the rows,
// 16 px each, row 0 at the top.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/levels/level_room.h"

namespace kelvo {

// A small prop on a floor cell, or a prop leaning on a wall (wall true, kind "leaner").
struct DecorProp {
    Cell cell;
    std::string kind;
    uint32_t seed = 0;
    bool wall = false;
};

// A place by a wall where a prop may lean: side -1 leans on a wall to its left, +1 to its right.
struct WallProp {
    Cell cell;
    uint32_t seed = 0;
    int side = 1;
};

// A non-solid cell 1 to 3 rows below an overhang.
struct FallShadow {
    Cell cell;
    int fall = 1;
};

struct DecorPlan {
    std::vector<Cell> tops;
    std::vector<Cell> walls;
    std::vector<FallShadow> shadows;
    std::map<Cell, int> depths;
    std::vector<DecorProp> props;
    std::vector<WallProp> wall_props;
    std::vector<Cell> tufts;
    std::vector<Cell> drips;
    // The cells that hold spikes: the ground behind their teeth is painted to set them off.
    std::vector<Cell> beds;
};

using CellSet = std::set<Cell>;

}  // namespace kelvo
