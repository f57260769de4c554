#pragma once
// The service nodes that exist before the first screen: Input (the engine's action state), then
// Settings, GameState, InputConfig, Audio and Updater, each reachable by name from any node.

namespace kelvo {

class SceneTree;

void add_core_services(SceneTree& tree);

}  // namespace kelvo
