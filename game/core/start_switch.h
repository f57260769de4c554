#pragma once
// A development switch that a game folder answers with a scene of its own ("--galeria-demo"): the
// folder registers, under the switch itself as the id, a hook named HOOK that gives the scene to
// open, or an empty id when the switch cannot run here (after logging why). Start-up looks the
// switches up in the class registry, so it names no folder's classes.

#include <string>

namespace kelvo::start_switch {

inline constexpr const char* HOOK = "start_scene";
using Hook = std::string();

}  // namespace kelvo::start_switch
