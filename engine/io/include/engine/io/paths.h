#pragma once
// The two roots the game reads and writes under, as start-up finds them once and hands them down.
//  - Packaged data: a folder holding "assets/" and the game's data records ("game/..."). Next to the
//    executable when installed, the source tree when run from the build; KELVO_DATA_ROOT overrides.
//  - User data: "$XDG_DATA_HOME/kelvo" (or "~/.local/share/kelvo"); KELVO_USER_DIR overrides, so
//    the end-to-end scripts can point a whole run at a temporary folder.
// Tests hand their own roots to what they build and never change the environment.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::paths {

// An environment variable's value, or nullopt when it is not set.
using Environment = std::function<std::optional<std::string>(const char* name)>;
// The process's own environment.
std::optional<std::string> process_environment(const char* name);

// Where the packaged root is under `env`, with a trailing slash.
std::string find_packaged_root(const Environment& env);
// Where the user data folder is under `env`, with a trailing slash; the folder is not made.
std::string find_user_root(const Environment& env);

// The process's packaged root with a trailing slash, found once.
std::string packaged_root();
// Packaged root joined with a relative path such as "assets/audio/audio.json".
std::string packaged(std::string_view relative);
// The process's user data folder with a trailing slash, found once and made on first use.
std::string user_root();

}  // namespace kelvo::paths
