#include "engine/io/paths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/core/log.h"

#ifndef KELVO_SOURCE_ROOT_DIR
#define KELVO_SOURCE_ROOT_DIR "."
#endif

namespace kelvo::paths {

namespace fs = std::filesystem;

namespace {

std::string with_slash(std::string p) {
    if (p.empty() || p.back() != '/') p += '/';
    return p;
}

std::string exe_dir() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string{} : p.parent_path().string();
}

// A set, non-empty variable.
std::optional<std::string> given(const Environment& env, const char* name) {
    std::optional<std::string> v = env ? env(name) : std::nullopt;
    if (v && v->empty()) v.reset();
    return v;
}

}  // namespace

std::optional<std::string> process_environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

std::string find_packaged_root(const Environment& env) {
    if (auto root = given(env, "KELVO_DATA_ROOT")) return with_slash(*root);
    std::error_code ec;
    std::string dir = exe_dir();
    if (!dir.empty() && fs::is_directory(fs::path(dir) / "assets", ec)) return with_slash(dir);
    return with_slash(KELVO_SOURCE_ROOT_DIR);
}

std::string find_user_root(const Environment& env) {
    if (auto root = given(env, "KELVO_USER_DIR")) return with_slash(*root);
    if (auto xdg = given(env, "XDG_DATA_HOME")) return with_slash(*xdg + "/kelvo");
    if (auto home = given(env, "HOME")) return with_slash(*home + "/.local/share/kelvo");
    return with_slash("./kelvo-datos");
}

std::string packaged_root() {
    static const std::string root = find_packaged_root(process_environment);
    return root;
}

std::string packaged(std::string_view relative) { return packaged_root() + std::string(relative); }

std::string user_root() {
    static std::once_flag made;
    static const std::string root = find_user_root(process_environment);
    std::call_once(made, [] {
        std::error_code ec;
        fs::create_directories(root, ec);
        if (ec) log_error("No se pudo crear la carpeta de datos del usuario «%s»: %s", root.c_str(), ec.message().c_str());
    });
    return root;
}

}  // namespace kelvo::paths
