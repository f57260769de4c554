#pragma once
// The service nodes that exist before the first screen: Input (the engine's action state), then
// Settings, GameState, InputConfig, Audio and Updater, each reachable by name from any node.

#include <string>

namespace kelvo {

class SceneTree;

// Where a run reads its packaged data and keeps the player's files; start-up finds both once.
struct GameRoots {
    std::string packaged;
    std::string user;
};

// The services, reading the packaged data and keeping the player's files under `roots`.
void add_core_services(SceneTree& tree, const GameRoots& roots);

}  // namespace kelvo
