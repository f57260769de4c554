#pragma once
// What the route finder searches: one room of a painting (or loose rows), where it stands in its
// level, how the hero comes into it, and the places a route must reach in it: every exit (a group of
// touching "E" cells), every checkpoint, the sketch, the easel, every life drop and the boss arena's
// trigger, and the doors of a hall of doors ("R" and "D" cells). Each target is touched by the same test the game uses for it.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/levels/level_room.h"
#include "game/levels/room_text.h"
#include "game/records/cuadro_registry.h"

namespace kelvo {

class LevelHero;

struct RouteTarget {
    enum class Kind { EXIT, CHECKPOINT, SKETCH, EASEL, PICKUP, ARENA, DOOR };
    Kind kind = Kind::EXIT;
    // What a report calls it, in Spanish ("salida", "punto de control"...).
    std::string label;
    // Its first cell, room-local, for reports.
    Cell cell;
    // The areas that count as touching it, in level coordinates (any one will do).
    std::vector<Rect2> areas;
    // The arena's trigger: the fight starts when the hero's x is past it.
    float trigger_x = 0.0f;

    // Whether the hero touches it now, as the game decides it for that kind of place.
    bool touched_by(const LevelHero& hero) const;
    // "salida (fila 18, columna 56)": rows and columns counted from 1, as the room format's
    // messages count them.
    std::string describe() const;
};

struct RouteRoom {
    // The painting, or none for rows handed over directly.
    CuadroRegistry::DefPtr def;
    // The room file as the painting names it, or a name for loose rows.
    std::string source;
    RoomRows rows;
    // Its place in the painting's list, and the x of its origin in the level (the level runner lays
    // rooms side by side; the search uses the same origin so its sums round as the game's do).
    int index = 0;
    float origin_x = 0.0f;
    // The painting's last room: its exits lead nowhere.
    bool last = false;
    // Entered at the end of a pan (every room but the first): for one step the hero moves while the
    // room's props still wait, as in the game.
    bool entered_by_pan = false;

    // "taller sala_01", or the source for loose rows.
    std::string name() const;

    // Room `index` of a painting, its file read under `packaged_root`; nullopt (logged) when the
    // painting has no such room or the file is missing or empty.
    static std::optional<RouteRoom> of_painting(const CuadroRegistry::DefPtr& def, int index, const std::string& packaged_root);
    // Loose rows, alone in their level (index 0, origin 0); their exits are targets all the same.
    static RouteRoom of_rows(RoomRows rows, std::string source, CuadroRegistry::DefPtr def = nullptr);
};

// The places a route must reach in a built room, in this order: exits (unless the room is the
// last), checkpoints, the sketch, the easel, life drops, the arena, the hall's doors.
std::vector<RouteTarget> route_targets(const LevelRoom& room, bool last);

}  // namespace kelvo
