#pragma once
// Arenas a painting's level opens outside its list of rooms (the gallery's rematch arenas, one for each
// painting's boss, and Difuso's arena). The development tools that must see every packaged room in
// play open them through the class registry: the painting registers, under its level scene's class
// id, a hook named HOOK that opens arena `index` (from 0) in that scene, made through the registry
// with its painting set and already built in the tree, and returns the arena's room; null when it has
// no arena of that index. The arena opens as it does in the game, its fight begun. Arenas built from
// one room file are told apart by their room's name, from its first "_" on (the gallery names each
// rematch's room "ArenaRevancha_<painting id>").

#include <string>
#include <vector>

namespace kelvo {

class CuadroRegistry;
class LevelRoom;
class Node;
class Player;

namespace extra_arenas {

inline constexpr const char* HOOK = "open_extra_arena";
using Hook = LevelRoom*(Node& level, int index);

// The fights of those arenas, for the fight finder and the window that replays its fights, listed by
// the painting under the same class id: each has an id of its own, the painting whose boss it is
// (empty for the level's own boss), the boss's name, and whether its weakness turns through every
// pigment instead of staying on one.
struct Fight {
    std::string id;
    std::string painting;
    std::string boss_name;
    bool rotating_weakness = false;
};
inline constexpr const char* FIGHTS_HOOK = "extra_arena_fights";
using Fights = std::vector<Fight>(const CuadroRegistry& cuadros);
// Opens fight `id` under `world` (a node in a tree that holds the game data) with `hero`, as the level
// opens that arena, the fight begun; the arena's room, or null for an unknown fight.
inline constexpr const char* OPEN_FIGHT_HOOK = "open_extra_arena_fight";
using OpenFight = LevelRoom*(Node& world, Player& hero, const std::string& id);

}  // namespace extra_arenas

}  // namespace kelvo
