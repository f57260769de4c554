#pragma once
// Command-line switches: "--name" flags and "--name=value" options, wherever they stand, including
// after a "--" separator (the user arguments).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

class CommandLine {
public:
    CommandLine() = default;
    CommandLine(int argc, const char* const* argv);
    explicit CommandLine(std::vector<std::string> args);

    // Every argument after the program name, the separator removed.
    const std::vector<std::string>& args() const { return args_; }
    // Only those after "--".
    const std::vector<std::string>& user_args() const { return user_args_; }

    // "--vsync" or "--vsync=..." present.
    bool has(std::string_view name) const;
    // The text after "=" of the last "--name=value"; nullopt when absent or given without "=".
    std::optional<std::string> value(std::string_view name) const;
    std::string value_or(std::string_view name, std::string_view fallback) const;

private:
    std::vector<std::string> args_;
    std::vector<std::string> user_args_;
};

}  // namespace kelvo
