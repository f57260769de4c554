/*
 * Sorts command-line arguments into the level switches, skipping those that take does not
 * recognise.
 */
#include "game/core/level_switches.h"

#include "engine/app/command_line.h"

namespace kelvo {

namespace {

bool value_of(const std::string& arg, const std::string& name, std::string& value) {
    // The "=" must follow the name directly. This keeps "--oil-scale=2" from matching "--oil",
    // since the character after that name is "-". A bare "--oil" is refused, while "--oil=" gives
    // an empty value.
    if (arg.size() <= name.size() || arg.compare(0, name.size(), name) != 0 || arg[name.size()] != '=') return false;
    value = arg.substr(name.size() + 1);
    return true;
}

}  // namespace

bool LevelSwitches::take(const std::string& arg) {
    std::string value;
    if (value_of(arg, "--oil", value)) {
        oil_mode = value;
    } else if (value_of(arg, "--oil-scale", value)) {
        oil_scales.push_back(value);
    } else if (value_of(arg, "--oil-param", value)) {
        oil_params.push_back(value);
    } else if (arg == "--no-hud") {
        no_hud = true;
    } else {
        return false;
    }
    return true;
}

LevelSwitches LevelSwitches::from(const CommandLine& cmd) {
    LevelSwitches out;
    for (const std::string& arg : cmd.args()) out.take(arg);
    return out;
}

const std::vector<std::string>& LevelSwitches::names() {
    static const std::vector<std::string> all = {"--oil", "--oil-scale", "--oil-param", "--no-hud"};
    return all;
}

}  // namespace kelvo
