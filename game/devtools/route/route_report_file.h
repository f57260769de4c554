#pragma once
// A room's route report kept in a file, so a painting's study can be put together from searches
// run one room per process, side by side (`kelvo_rutas --sala=N --piezas --informes=DIR`, then
// `kelvo_rutas --estudio --informes=DIR`), instead of one search after another. The file names
// the room's cells: a report of a room that has changed since is not taken.

#include <optional>
#include <string>

#include "game/devtools/route/route_finder.h"
#include "game/devtools/route/route_room.h"

namespace kelvo {

// "<dir>/<painting>_<room>.json".
std::string route_report_path(const std::string& dir, const RouteRoom& room);

// Writes the report atomically; false when it could not be written.
bool save_route_report(const RouteReport& report, const RouteRoom& room, const std::string& path);

// The report kept for `room`, or none when there is no file, it cannot be read, or it was made for
// other cells, other moves, other pieces or other targets than `room` has now (the targets are
// those of `world` built for the room with `allowed`).
std::optional<RouteReport> load_route_report(const std::string& path, const RouteRoom& room, RouteWorld& world,
                                             Techniques allowed, const std::u32string& pieces);

}  // namespace kelvo
