/*
 * Sorts the arguments once, at construction, into the full list and those after the separator,
 * then answers each query by scanning the full list.
 */
#include "engine/app/command_line.h"

namespace kelvo {

CommandLine::CommandLine(int argc, const char* const* argv) {
    std::vector<std::string> a;
    for (int i = 1; i < argc; ++i) a.emplace_back(argv[i]);
    *this = CommandLine(std::move(a));
}

CommandLine::CommandLine(std::vector<std::string> args) {
    bool after = false;
    for (auto& s : args) {
        // Only the first "--" is dropped: "a -- b -- c" gives args a, b, --, c and user args b,
        // --, c.
        if (!after && s == "--") {
            after = true;
            continue;
        }
        // The copy must come before the move below, which gives up the text of s.
        if (after) user_args_.push_back(s);
        args_.push_back(std::move(s));
    }
}

namespace {
// Matches "name" or "name=..." and returns the position after the name.
bool matches(std::string_view arg, std::string_view name) {
    if (arg.substr(0, name.size()) != name) return false;
    // The size test comes first, so the index is in range. "--vsync" matches "--vsync=1" but not
    // "--vsync2".
    return arg.size() == name.size() || arg[name.size()] == '=';
}
}  // namespace

bool CommandLine::has(std::string_view name) const {
    for (const auto& a : args_)
        if (matches(a, name)) return true;
    return false;
}

std::optional<std::string> CommandLine::value(std::string_view name) const {
    std::optional<std::string> out;
    // A match longer than the name has "=" next, so "--name=" yields an empty string, not nullopt.
    for (const auto& a : args_)
        if (matches(a, name) && a.size() > name.size()) out = a.substr(name.size() + 1);
    return out;
}

std::string CommandLine::value_or(std::string_view name, std::string_view fallback) const {
    auto v = value(name);
    return v ? *v : std::string(fallback);
}

}  // namespace kelvo
