#include "game/start_up.h"

#include <algorithm>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/command_line.h"
#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "engine/scene/scene_tree.h"
#include "game/core/core_services.h"
#include "game/core/game_data.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/core/updater.h"

namespace kelvo {

namespace {

// The name of a switch as written, without what follows its "=".
std::string switch_name(const std::string& arg) { return arg.substr(0, arg.find('=')); }

}  // namespace

StartOptions StartOptions::read(const CommandLine& cmd, const std::vector<std::string>& other_switches) {
    // The game's own, beside the level's; the updater's helper mode reads its two before anything.
    std::vector<std::string> known = {"--unlock-galeria",     "--registry-dump",         "--vsync", "--paso-fijo", "--ventana",
                                      Updater::HELPER_SWITCH, Updater::HELPER_EXE_SWITCH};
    known.insert(known.end(), other_switches.begin(), other_switches.end());
    const std::string dump_prefix = "--registry-dump=";

    StartOptions out;
    for (const std::string& a : cmd.args()) {
        if (out.level.take(a)) continue;
        if (a == "--unlock-galeria")
            out.unlock_galeria = true;
        else if (a == "--vsync=off")
            out.vsync_off = true;
        else if (a == "--paso-fijo")
            out.fixed_step = true;
        else if (a.rfind("--ventana=", 0) == 0) {
            const std::string value = a.substr(std::string("--ventana=").size());
            const int scale = value.size() == 1 && value[0] >= '1' && value[0] <= '4' ? value[0] - '0' : 0;
            if (scale == 0)
                log_error("KELVO: «%s» no es un tamaño de ventana (de 1 a 4 pantallas); se abre al de siempre.", a.c_str());
            out.window_scale = scale;
        } else if (std::find(known.begin(), known.end(), switch_name(a)) == known.end())
            out.unknown.push_back(a);
    }
    // The dump's first mention wins, the arguments after "--" looked at before the rest.
    std::vector<std::string> ordered = cmd.user_args();
    ordered.insert(ordered.end(), cmd.args().begin(), cmd.args().end());
    for (const std::string& a : ordered) {
        if (a == "--registry-dump") {
            out.registry_dump = "-";
            break;
        }
        if (a.rfind(dump_prefix, 0) == 0) {
            // An empty file name asks for nothing.
            const std::string rest = a.substr(dump_prefix.size());
            out.registry_dump = rest.substr(0, rest.find('='));
            break;
        }
    }
    return out;
}

void StartOptions::log_unknown() const {
    for (const std::string& a : unknown) log_error("KELVO no conoce la opción «%s»; se ignora.", a.c_str());
}

GameRoots process_roots() { return GameRoots{paths::packaged_root(), paths::user_root()}; }

GameData& add_game_services(SceneTree& tree, const ClassRegistry& classes, const GameRoots& roots, const StartOptions& options) {
    // The packaged data comes first: the saved progress asks the painting registry what "all eight
    // restored" means, and the hero takes its tuning from it.
    GameData* data = tree.add_service(std::make_unique<GameData>(classes, roots.packaged));
    add_core_services(tree, roots);
    tree.add_service(std::make_unique<RunSwitches>(options.level));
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
