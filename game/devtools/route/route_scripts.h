#pragma once
// The routes of a search as input scripts for ScriptedInput, written into one folder: the route
// finder's command writes them, the packaged rooms keep theirs in tests/game/levels/route/scripts/
// for the tests that replay them, and the game's --rutas plays them.

#include <string>

#include "game/devtools/route/route_finder.h"
#include "game/devtools/route/route_room.h"

namespace kelvo {

// The scripts' name for a room: "<painting>_<room file stem>" ("taller_sala_01"), or the file's stem.
std::string route_script_stem(const RouteRoom& room);

// Replaces the scripts the room wrote before with one script per reached target: <stem>_<n>.txt
// for target n of the report (from 1), and <stem>.txt for the first reached exit or boss arena (the
// route a replay of the painting follows). Each starts with a comment naming the room, the target,
// the moves and the damage. False when a file could not be written.
bool write_route_scripts(const RouteReport& report, const RouteRoom& room, const std::string& dir);

}  // namespace kelvo
