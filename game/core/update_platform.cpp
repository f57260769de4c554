/*
 * Gives the update code its real system calls: the UpdatePlatform methods pass straight to the
 * engine's functions or the standard library and keep no state. update_platform_key takes the
 * names as arguments, so its mapping works for systems other than the running one.
 */
#include "game/core/update_platform.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/app/platform.h"
#include "engine/net/system.h"

namespace kelvo {

// Names must match exactly, case included. Android ignores the processor, while Linux on anything
// but x86-64 gives "".
std::string update_platform_key(const std::string& system, const std::string& processor) {
    if (system == "Android") return "android";
    if (system == "Windows" && processor == "x86-64") return "windows-x64";
    if (system == "Linux" && processor == "x86-64") return "linux-x64";
    return "";
}

std::string UpdatePlatform::key() const { return update_platform_key(platform::name(), net::processor()); }

std::string UpdatePlatform::executable_path() const { return platform::executable_path(); }

int64_t UpdatePlatform::process_id() const { return net::process_id(); }

bool UpdatePlatform::start_process(const std::string& program, const std::vector<std::string>& args,
                                   const std::string& working_dir) {
    // Only a positive result counts as started.
    return net::start_process(program, args, working_dir) > 0;
}

bool UpdatePlatform::open_with_handler(const std::string& target) { return net::open_with_system(target); }

void UpdatePlatform::wait_for_exit(int64_t pid, double max_seconds) { net::wait_for_exit(pid, max_seconds); }

void UpdatePlatform::sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool UpdatePlatform::move_file(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    // `error` keeps its earlier text on success, so read it only after false.
    if (ec) error = ec.message();
    return !ec;
}

}  // namespace kelvo
