#pragma once
// The game's start-up in one place: what the command line asks for before the first screen, and
// the services every screen finds in the tree. main() is these calls in order.

#include <string>

namespace kelvo {

class App;
class ClassRegistry;
class CommandLine;
class GameData;
class SceneTree;
class Settings;

// The start-up switches. Arguments after "--" are read first, then the rest.
struct StartOptions {
    // "--unlock-galeria": the final gallery opens without the eight restorations (this run only).
    bool unlock_galeria = false;
    // "--registry-dump" ("-") or "--registry-dump=FILE": print the painting and pigment registries
    // (and write them to FILE) and quit before any window opens. Empty: no dump.
    std::string registry_dump;

    static StartOptions read(const CommandLine& cmd);
};

// Adds the packaged game data (read from `packaged_root`, making classes through `classes`) and the
// core services to the tree, in the order they rely on, and applies the options. Returns the data.
GameData& add_game_services(SceneTree& tree, const ClassRegistry& classes, const std::string& packaged_root,
                            const StartOptions& options);

// Keeps the window's full screen and the "fullscreen" setting in step: the window takes the
// setting now (before it opens, it opens so), a change of the setting (the options form) is
// applied, and F11 stores the window's new state. Cut when the settings service is freed.
void link_fullscreen(App& app, Settings& settings);

}  // namespace kelvo
