/*
 * Starts and watches other programs on desktop Linux and tells which processor the build is for.
 * Both launching calls go through one helper around posix_spawn: one insists on an absolute path,
 * the other lets the PATH search find xdg-open. A failed launch comes back as -1 or false rather
 * than as an exception. On other platforms the process functions are stubs that report failure or
 * do nothing.
 */
#include "engine/net/system.h"

#include <cerrno>
#include <chrono>
#include <thread>

#if defined(__linux__) && !defined(__ANDROID__)
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>
extern char** environ;
#define KELVO_NET_POSIX 1
#endif

namespace kelvo::net {

// Settled when compiling, so an x86-64 build running under emulation on an arm64 machine still
// answers x86-64.
std::string processor() {
#if defined(__x86_64__) || defined(_M_X64)
    return "x86-64";
#elif defined(__aarch64__) || defined(_M_ARM64)
    return "arm64";
#elif defined(__i386__) || defined(_M_IX86)
    return "x86";
#elif defined(__arm__) || defined(_M_ARM)
    return "arm";
#else
    return "";
#endif
}

#if KELVO_NET_POSIX

namespace {

int64_t spawn(const std::string& program, const std::vector<std::string>& args, const std::string& working_dir,
              bool search_path) {
    // posix_spawn takes a null-terminated array of mutable char pointers, so the strings are
    // copied and argv points into the copies. Program /bin/ls with args {-l} gives {/bin/ls, -l,
    // null}.
    std::vector<std::string> owned;
    owned.reserve(args.size() + 1);
    owned.push_back(program);
    owned.insert(owned.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // Taken only once owned is complete: growing it later could move the strings and leave these
    // pointers dangling.
    for (std::string& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return -1;
    // The directory change happens in the child, so this process keeps its own. An empty
    // working_dir lets the child inherit the current one.
    if (!working_dir.empty() && posix_spawn_file_actions_addchdir_np(&actions, working_dir.c_str()) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return -1;
    }
    pid_t pid = -1;
    const int rc = search_path ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ)
                               : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns an error number instead of setting errno, so only zero means success.
    return rc == 0 ? static_cast<int64_t>(pid) : -1;
}

}  // namespace

int64_t process_id() { return static_cast<int64_t>(::getpid()); }

int64_t start_process(const std::string& program, const std::vector<std::string>& args, const std::string& working_dir) {
    // Relative paths are refused, so the program started never depends on a current directory.
    if (program.empty() || program.front() != '/') return -1;
    return spawn(program, args, working_dir, false);
}

void wait_for_exit(int64_t pid, double max_seconds) {
    // kill treats zero and negative pids as process groups, so these, including the -1 of a failed
    // start, return at once.
    if (pid <= 0) return;
    // Signal 0 in the loop below delivers nothing and only checks the pid. EPERM means the process
    // exists but may not be signalled, so it counts as still running.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(max_seconds);
    // Not our child, so no waitpid: ask whether it still exists until it does not.
    while (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) {
        if (std::chrono::steady_clock::now() >= until) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool open_with_system(const std::string& target) {
    if (target.empty()) return false;
    // True means xdg-open was launched, not that it managed to open the target.
    return spawn("xdg-open", {target}, {}, true) > 0;
}

#else

// Not done on this machine: these builds have no system calls behind them yet.
int64_t process_id() { return 0; }
int64_t start_process(const std::string&, const std::vector<std::string>&, const std::string&) { return -1; }
void wait_for_exit(int64_t, double) {}
bool open_with_system(const std::string&) { return false; }

#endif

}  // namespace kelvo::net
