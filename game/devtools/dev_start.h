#pragma once
// The development runs the game's executable starts instead of the title screen, each chosen by a
// switch that start-up reads once with every other:
//   "--sala=<n>", "--salas-shots=<folder>", "--rutas=<folder>": the workshop's rooms in the level
//     the player gets (rooms_preview.h);
//   "--sala-enemigos", "--sala-enemigos-shots=<folder>": the enemy room (enemy_room_preview.h);
//   "--demo=", "--probe=", "--open=", "--shot=": the test room's scripted demos (demo_autoplay.h);
//   "--probe-cuadro=<id>" with "--rutas=", "--probe=", "--shot=": a painting level's frame-rate
//     probe over its proven routes (routes_probe.h).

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

}  // namespace dev_start

}  // namespace kelvo
