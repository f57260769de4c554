#pragma once
// A development switch that a game folder answers with a scene of its own ("--galeria-demo"): the
// folder registers, under the switch itself as the id, a hook named HOOK that makes the first scene
// of the run from the command line (the scene's own switches are read there, once), and a hook
// named SWITCHES_HOOK that names those other switches, so start-up does not call them unknown.
// Start-up looks the switches up in the class registry, so it names no folder's classes. Only the
// programs that carry the development tools register them.

#include <memory>
#include <string>
#include <vector>

namespace kelvo {

class CommandLine;
class Node;

namespace start_switch {

inline constexpr const char* HOOK = "start_scene";
using Hook = std::unique_ptr<Node>(const CommandLine& switches);

inline constexpr const char* SWITCHES_HOOK = "switches";
using Switches = std::vector<std::string>();

}  // namespace start_switch

}  // namespace kelvo
