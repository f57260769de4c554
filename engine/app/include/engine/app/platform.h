#pragma once
// Facts about the running program: platform name, executable path, build kind and version.

#include <string>

namespace kelvo::platform {

// "Linux", "Windows", "Android", "macOS" or "Desconocida".
std::string name();
// Absolute path of the running executable (empty when it cannot be found).
std::string executable_path();
// The folder holding the executable, with a trailing slash.
std::string executable_dir();
bool is_debug_build();
// Whether the system reports a touch screen (after the window is open; false before).
bool has_touch_screen();
// The game's version, "major.minor.patch".
std::string version();

}  // namespace kelvo::platform
