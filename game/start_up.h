#pragma once
// The game's start-up in one place: the roots and the command-line switches, each read once before
// the first screen, and the services every screen finds in the tree. main() is these calls in order.

#include <string>
#include <vector>

#include "game/core/core_services.h"
#include "game/core/level_switches.h"

namespace kelvo {

class App;
class ClassRegistry;
class CommandLine;
class GameData;
class SceneTree;
class Settings;

// The start-up switches.
struct StartOptions {
    // "--unlock-galeria": the final gallery opens without the eight restorations (this run only).
    bool unlock_galeria = false;
    // "--registry-dump" ("-") or "--registry-dump=FILE": print the painting and pigment registries
    // (and write them to FILE) and quit before any window opens. Empty: no dump.
    std::string registry_dump;
    // "--vsync=off": frames are shown without waiting for the display.
    bool vsync_off = false;
    // "--paso-fijo": each frame advances one fixed step of game time however long it takes to draw,
    // so a scripted run shows the same frames on a busy machine.
    bool fixed_step = false;
    // "--ventana=N": the window opens N logical screens wide (1 to 4: 640x360 to 2560x1440); 0, the
    // default size. Scripted runs in a window take 1, a quarter of the pixels to fill.
    int window_scale = 0;
    // "--oil=", "--oil-scale=", "--oil-param=", "--no-hud": what every level reads.
    LevelSwitches level;
    // The arguments that are none of the game's switches nor of `other_switches`, in order.
    std::vector<std::string> unknown;

    // Every argument once, a later one overriding an earlier one; `other_switches` names the
    // switches that others read (the development runs', with their values after "=").
    static StartOptions read(const CommandLine& cmd, const std::vector<std::string>& other_switches = {});
    // One Spanish line on the error stream for each unknown argument.
    void log_unknown() const;
};

// The roots of this run: the packaged data beside the executable (or the source tree, run from the
// build) and the player's folder, each as the environment may point it elsewhere for a scripted
// end-to-end run.
GameRoots process_roots();

// Adds the packaged game data (read from `roots.packaged`, making classes through `classes`), the
// core services (keeping the player's files in `roots.user`) and the run's level switches to the
// tree, in the order they rely on, and applies the options. Returns the data.
GameData& add_game_services(SceneTree& tree, const ClassRegistry& classes, const GameRoots& roots, const StartOptions& options);

// Keeps the window's full screen and the "fullscreen" setting in step: the window takes the
// setting now (before it opens, it opens so), a change of the setting (the options form) is
// applied, and F11 stores the window's new state. Cut when the settings service is freed.
void link_fullscreen(App& app, Settings& settings);

}  // namespace kelvo
