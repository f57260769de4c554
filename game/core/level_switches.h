#pragma once
// The switches of a run that the level scenes and the test room read: "--oil=" on, fast or off (the
// post-process), each "--oil-scale=<number>" and "--oil-param=<name>:<number>" in order, and
// "--no-hud". Start-up parses them once, with every other switch, and keeps them in the service
// RunSwitches; a level takes them from there unless it was handed its own (tests and tools).

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene_tree.h"

namespace kelvo {

class CommandLine;

struct LevelSwitches {
    // The text after "--oil=", the last one given; none when the switch was not given.
    std::optional<std::string> oil_mode;
    // The values after each "--oil-scale=" and "--oil-param=", in order (checked when applied).
    std::vector<std::string> oil_scales;
    std::vector<std::string> oil_params;
    // "--no-hud": the HUD is built but hidden.
    bool no_hud = false;

    // Takes one argument when it is one of these switches; false when it is not.
    bool take(const std::string& arg);
    // Every argument of a command line, a later one overriding an earlier one.
    static LevelSwitches from(const CommandLine& cmd);
    // The names of the switches taken here, without their values.
    static const std::vector<std::string>& names();
};

// The level switches start-up parsed for this run, as a service node any level finds by name.
class RunSwitches : public Node {
public:
    static constexpr const char* NAME = "RunSwitches";
    static const RunSwitches* of(const Node* from) { return service_of<RunSwitches>(from); }

    explicit RunSwitches(LevelSwitches level_switches) : Node(NAME), level(std::move(level_switches)) {}

    const LevelSwitches level;
};

}  // namespace kelvo
