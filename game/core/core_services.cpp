#include "game/core/core_services.h"

#include "engine/input/input.h"
#include "engine/scene/scene_tree.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/core/input_config.h"
#include "game/core/settings.h"
#include "game/core/updater.h"

namespace kelvo {

void add_core_services(SceneTree& tree, const GameRoots& roots) {
    // Each copes with the others' absence; this order only saves work: InputConfig installs into
    // the Input service's map, and Audio follows Settings' volumes from its first frame.
    if (!tree.service("Input")) tree.add_service(std::make_unique<Input>());
    tree.add_service(std::make_unique<Settings>(roots.user));
    tree.add_service(std::make_unique<GameState>(roots.user));
    tree.add_service(std::make_unique<InputConfig>(roots.user));
    tree.add_service(std::make_unique<Audio>(AudioServer::DeviceChoice::Auto, roots.packaged));
    tree.add_service(std::make_unique<Updater>(UpdaterSetup::from_environment(roots.user, roots.packaged)));
}

}  // namespace kelvo
