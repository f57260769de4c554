#include "game/start_up.h"

#include <vector>

#include "engine/app/app.h"
#include "engine/app/command_line.h"
#include "engine/scene/scene_tree.h"
#include "game/core/core_services.h"
#include "game/core/game_data.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"

namespace kelvo {

StartOptions StartOptions::read(const CommandLine& cmd) {
    // Arguments after "--" first, then the rest (which include them; a second look is harmless).
    std::vector<std::string> ordered = cmd.user_args();
    for (const auto& a : cmd.args()) ordered.push_back(a);

    StartOptions out;
    for (const auto& a : ordered)
        if (a == "--unlock-galeria") out.unlock_galeria = true;
    const std::string prefix = "--registry-dump=";
    for (const auto& a : ordered) {
        if (a == "--registry-dump") {
            out.registry_dump = "-";
            break;
        }
        if (a.rfind(prefix, 0) == 0) {
            // An empty file name asks for nothing.
            const std::string rest = a.substr(prefix.size());
            out.registry_dump = rest.substr(0, rest.find('='));
            break;
        }
    }
    return out;
}

GameData& add_game_services(SceneTree& tree, const ClassRegistry& classes, const std::string& packaged_root,
                            const StartOptions& options) {
    // The packaged data comes first: the saved progress asks the painting registry what "all eight
    // restored" means, and the hero takes its tuning from it.
    GameData* data = tree.add_service(std::make_unique<GameData>(classes, packaged_root));
    add_core_services(tree);
    if (GameState* progress = tree.service_as<GameState>(GameState::NAME))
        progress->debug_unlock_galeria = options.unlock_galeria;
    return *data;
}

void link_fullscreen(App& app, Settings& settings) {
    app.set_fullscreen(settings.fullscreen);
    // Each side only acts on a real difference, so the two never echo each other.
    settings.changed.connect(&settings, [&app, &settings](const std::string& key) {
        if (key == "fullscreen" && app.is_fullscreen() != settings.fullscreen) app.set_fullscreen(settings.fullscreen);
    });
    app.fullscreen_changed.connect(&settings, [&settings](bool on) {
        if (settings.fullscreen != on) settings.set_fullscreen(on);
    });
}

}  // namespace kelvo
