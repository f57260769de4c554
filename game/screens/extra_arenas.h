#pragma once
// Arenas a painting's level opens outside its list of rooms (the gallery's rematch arena and Difuso's
// arena). The development tools that must see every packaged room in play open them through the
// class registry: the painting registers, under its level scene's class id, a hook named HOOK that
// opens arena `index` (from 0) in that scene, made through the registry with its painting set and
// already built in the tree, and returns the arena's room; null when it has no arena of that index.
// The arena opens as it does in the game, its fight begun.

namespace kelvo {

class LevelRoom;
class Node;

namespace extra_arenas {

inline constexpr const char* HOOK = "open_extra_arena";
using Hook = LevelRoom*(Node& level, int index);

}  // namespace extra_arenas

}  // namespace kelvo
