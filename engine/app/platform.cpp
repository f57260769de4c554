/*
 * Reports facts about the program: its name, build kind and version are fixed by the preprocessor,
 * while the executable's path and the touch devices are asked of the system at run time.
 */
#include "engine/app/platform.h"

#include <filesystem>
#include <system_error>

#include <SDL.h>

#ifndef KELVO_VERSION
#define KELVO_VERSION "0.0.0"
#endif

namespace kelvo::platform {

std::string name() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "macOS";
#elif defined(__linux__)
    return "Linux";
#else
    return "Desconocida";
#endif
}

std::string executable_path() {
#if defined(__linux__)
    std::error_code ec;
    // With the error_code overload a failed read gives an empty string instead of a filesystem
    // exception.
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string{} : p.string();
#else
    return {};
#endif
}

std::string executable_dir() {
    std::string exe = executable_path();
    // Falls back to the working directory, so a file name can still be appended.
    if (exe.empty()) return "./";
    return std::filesystem::path(exe).parent_path().string() + "/";
}

bool is_debug_build() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

bool has_touch_screen() { return SDL_GetNumTouchDevices() > 0; }

std::string version() { return KELVO_VERSION; }

}  // namespace kelvo::platform
