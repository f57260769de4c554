#pragma once
// The two roots the game reads and writes under.
//  - Packaged data: a folder holding "assets/" and the game's data records ("game/..."). Next to the
//    executable when installed, the source tree when run from the build; KELVO_DATA_ROOT overrides.
//  - User data: "$XDG_DATA_HOME/kelvo" (or "~/.local/share/kelvo"); KELVO_USER_DIR overrides, so
//    tests point it at a temporary folder.

#include <string>
#include <string_view>

namespace kelvo::paths {

// Packaged root with a trailing slash.
std::string packaged_root();
// Packaged root joined with a relative path such as "assets/audio/audio.json".
std::string packaged(std::string_view relative);
// User data folder with a trailing slash; created on first use.
std::string user_root();
std::string user(std::string_view relative);

// Forget cached roots (tests that change the environment variables).
void reset_cache();

}  // namespace kelvo::paths
