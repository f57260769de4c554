#pragma once
// SpawnCheck: the places a room puts the hero, held out of its enemies' reach. A respawn puts the
// hero at a checkpoint and a room change at the entry, each for a whole second of the hero standing
// there; neither may lie in an enemy's patrol, leap, swoop or line of fire from where the room puts
// that enemy (EnemyReach, from the enemy's record and the room's cells). Every room has a
// checkpoint, and a boss's room has one before the arena's door, so that a lost fight starts again
// at the door and not a room back.

#include <string>
#include <vector>

#include "game/devtools/route/route_room.h"
#include "game/levels/level_room.h"

namespace kelvo {

class RouteWorld;

struct SpawnProblem {
    // "entrada", "punto de control".
    std::string place;
    Cell cell;
    // What is wrong, in Spanish: "en el recorrido de un enemigo (fila 21, columna 19)".
    std::string what;
};

class SpawnCheck {
public:
    // The room's problems, none when it is sound.
    static std::vector<SpawnProblem> of(RouteWorld& world, const RouteRoom& room);
    // "taller sala_02: punto de control (fila 21, columna 11): en el recorrido de un enemigo
    // (fila 21, columna 19)", one line per problem.
    static std::string to_text(const std::string& room_name, const std::vector<SpawnProblem>& problems);
};

}  // namespace kelvo
