#pragma once
// The development runs the game's executable starts instead of the title screen, each chosen by a
// switch that start-up reads once with every other:
//   "--sala=<n>", "--salas-shots=<folder>", "--rutas=<folder>": the workshop's rooms in the level
//     the player gets (rooms_preview.h);
//   "--sala-enemigos", "--sala-enemigos-shots=<folder>": the enemy room (enemy_room_preview.h);
//   "--demo=", "--probe=", "--open=", "--shot=": the test room's scripted demos (demo_autoplay.h);
//   "--probe-cuadro=<id>" with "--rutas=", "--probe=", "--shot=": a painting level's frame-rate
//     probe over its proven routes (routes_probe.h);
//   "--desde-tarjeta" with "--cuadro=", "--rutas=", "--salas-shots=": a painting played by keys from
//     the title and its card on the stage select (card_run.h), in a user folder of its own.

#include <memory>
#include <string>
#include <vector>

namespace kelvo {

class CommandLine;
class Node;

namespace dev_start {

// Every switch of the development runs, without its value.
const std::vector<std::string>& switch_names();
// The first scene of the development run the command line asks for; null when it asks for none.
std::unique_ptr<Node> first_scene(const CommandLine& cmd);

// A fresh user folder for a run that must neither read nor write the player's files (settings,
// bindings, save), made when the command line asks for such a run (the card run, the kept routes'
// and rooms' replays, a kept fight) and removed with everything in
// it when this goes. The path is empty for any other run, or when no folder could be made (the run
// then stops at once rather than touch the player's).
class OwnUserFolder {
public:
    explicit OwnUserFolder(const CommandLine& cmd);
    ~OwnUserFolder();
    OwnUserFolder(const OwnUserFolder&) = delete;
    OwnUserFolder& operator=(const OwnUserFolder&) = delete;
    // Whether the command line asks for a folder of the run's own.
    bool asked() const { return asked_; }
    const std::string& path() const { return path_; }

private:
    bool asked_ = false;
    std::string path_;
};

}  // namespace dev_start

}  // namespace kelvo
