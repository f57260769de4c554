/*
 * Swaps a new executable into place once the process using the old one has ended, then starts the
 * game from the same path. run_update_helper_if_asked reads the switches and hands over to
 * run_update_helper, which calls install for the file moves and starts the game whatever install
 * returned. An empty string from install means success; its text decides both the log line and the
 * exit code.
 */
#include "game/core/update_helper.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/app/command_line.h"
#include "engine/io/files.h"
#include "game/core/update_platform.h"
#include "game/core/updater.h"

namespace kelvo {

namespace fs = std::filesystem;

namespace {

constexpr double WAIT_SECONDS = 60.0;
// With 500 ms between tries, 40 of them give the old executable about 20 seconds to be released,
// on top of the wait for its process.
constexpr int SET_ASIDE_ATTEMPTS = 40;
constexpr int RETRY_MS = 500;

void log_line(const std::string& log_path, const std::string& message) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local);
    // A log that cannot be opened is skipped and the install goes on.
    if (FILE* f = std::fopen(log_path.c_str(), "a")) {
        std::fprintf(f, "%s %s\n", stamp, message.c_str());
        std::fclose(f);
    }
}

// The install steps; the failure's text when one fails.
std::string install(UpdatePlatform& system, int64_t pid, const std::string& exe, const std::string& log_path) {
    log_line(log_path, "esperando a que cierre el proceso " + std::to_string(pid));
    // This returns nothing, so a process still running after 60 seconds is not noticed here; the
    // moves below show whether its file is free.
    system.wait_for_exit(pid, WAIT_SECONDS);

    const std::string old = exe + ".old";
    const std::string fresh = exe + ".new";
    bool set_aside = false;
    std::string why;
    for (int attempt = 0; attempt < SET_ASIDE_ATTEMPTS && !set_aside; ++attempt) {
        // The old game may still hold its executable for a moment after it ended.
        std::error_code ec;
        fs::remove(old, ec);
        set_aside = system.move_file(exe, old, why);
        if (!set_aside) system.sleep_ms(RETRY_MS);
    }
    if (!set_aside) return "no se pudo apartar " + exe;

    if (!system.move_file(fresh, exe, why)) {
        std::string back;
        // The old executable gets its own name back, so the restart in run_update_helper still
        // finds a game at `exe`.
        if (!system.move_file(old, exe, back))
            return "no se pudo poner la versión nueva (" + why + ") ni devolver la anterior (" + back + ")";
        return "no se pudo poner la versión nueva (" + why + ")";
    }
    log_line(log_path, "actualizado");
    return {};
}

}  // namespace

int run_update_helper(UpdatePlatform& system, int64_t pid, const std::string& exe, const std::string& log_path) {
    const std::string failure = install(system, pid, exe, log_path);
    if (!failure.empty()) log_line(log_path, "fallo: " + failure);
    // Whatever happened, the player gets a game back: the new build, or the previous one.
    if (!system.start_process(exe, {}, fs::path(exe).parent_path().string()))
        log_line(log_path, "fallo: no se pudo abrir " + exe);
    return failure.empty() ? 0 : 1;
}

bool run_update_helper_if_asked(const CommandLine& command_line, const std::string& user_root, int& exit_code) {
    const std::optional<std::string> pid = command_line.value(Updater::HELPER_SWITCH);
    const std::optional<std::string> exe = command_line.value(Updater::HELPER_EXE_SWITCH);
    // Without the process id switch this is an ordinary start: no folder is made and exit_code
    // stays untouched.
    if (!pid) return false;
    const std::string dir = files::join(user_root, Updater::UPDATES_DIR);
    files::make_dirs(dir);
    const std::string log_path = files::join(dir, "aplicar.log");
    if (!exe || exe->empty()) {
        log_line(log_path, "fallo: falta " + std::string(Updater::HELPER_EXE_SWITCH));
        exit_code = 1;
        return true;
    }
    UpdatePlatform system;
    exit_code = run_update_helper(system, std::strtoll(pid->c_str(), nullptr, 10), *exe, log_path);
    return true;
}

}  // namespace kelvo
