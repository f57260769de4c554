#pragma once
// RouteDrawing: a small picture of a room and the routes the finder found through it, for the people
// who design rooms. Each cell is a few px square: solid cells dark, empty ones pale, markers in their
// own colours (the entry green, exits blue, checkpoints gold, spikes and fire red, water light blue,
// erasing floor and construction lines grey, enemies purple). The exit's route is drawn as the
// hero's path, coloured by what the hero is doing (running and jumping black, dashing orange, kicking
// off a wall magenta, air dashing teal), each press marked with a dot; the routes to the other targets
// are drawn thin and pale beneath it.

#include <string>

#include "engine/io/image.h"
#include "game/devtools/route/route_finder.h"

namespace kelvo {

class RouteDrawing {
public:
    // Px per cell.
    static constexpr int CELL_PX = 6;

    // Draws the room (its rows) and the routes of `report`, replaying them in `world`.
    static Image draw(RouteWorld& world, const RouteRoom& room, const RouteReport& report);
};

}  // namespace kelvo
