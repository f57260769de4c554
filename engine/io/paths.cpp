#include "engine/io/paths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>

#include "engine/core/log.h"

#ifndef KELVO_SOURCE_ROOT_DIR
#define KELVO_SOURCE_ROOT_DIR "."
#endif

namespace kelvo::paths {

namespace fs = std::filesystem;

namespace {

std::mutex g_mutex;
std::optional<std::string> g_packaged;
std::optional<std::string> g_user;

std::string with_slash(std::string p) {
    if (p.empty() || p.back() != '/') p += '/';
    return p;
}

std::string exe_dir() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string{} : p.parent_path().string();
}

std::string find_packaged() {
    if (const char* env = std::getenv("KELVO_DATA_ROOT"); env && *env) return with_slash(env);
    std::error_code ec;
    std::string dir = exe_dir();
    if (!dir.empty() && fs::is_directory(fs::path(dir) / "assets", ec)) return with_slash(dir);
    return with_slash(KELVO_SOURCE_ROOT_DIR);
}

std::string find_user() {
    std::string root;
    if (const char* env = std::getenv("KELVO_USER_DIR"); env && *env) {
        root = env;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        root = std::string(xdg) + "/kelvo";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        root = std::string(home) + "/.local/share/kelvo";
    } else {
        root = "./kelvo-datos";
    }
    std::error_code ec;
    fs::create_directories(root, ec);
    if (ec) log_error("No se pudo crear la carpeta de datos del usuario «%s»: %s", root.c_str(), ec.message().c_str());
    return with_slash(root);
}

}  // namespace

std::string packaged_root() {
    std::lock_guard lock(g_mutex);
    if (!g_packaged) g_packaged = find_packaged();
    return *g_packaged;
}

std::string packaged(std::string_view relative) { return packaged_root() + std::string(relative); }

std::string user_root() {
    std::lock_guard lock(g_mutex);
    if (!g_user) g_user = find_user();
    return *g_user;
}

std::string user(std::string_view relative) { return user_root() + std::string(relative); }

void reset_cache() {
    std::lock_guard lock(g_mutex);
    g_packaged.reset();
    g_user.reset();
}

}  // namespace kelvo::paths
