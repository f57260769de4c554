#pragma once
// UpdatePlatform: what the self-update asks of the system, in one place so that tests can stand in
// for it (a fake process wait, a move that fails, a platform key of another system). Every member
// does the real thing by default; a test overrides only what it fakes.

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

class UpdatePlatform {
public:
    virtual ~UpdatePlatform() = default;

    // The update server's name for this system: "windows-x64", "linux-x64", "android", or ""
    // where there are no updates.
    virtual std::string key() const;
    // The running executable, absolute ("" when unknown).
    virtual std::string executable_path() const;
    virtual int64_t process_id() const;
    // Starts `program` (absolute) with `args` in `working_dir` without waiting; false when nothing started.
    virtual bool start_process(const std::string& program, const std::vector<std::string>& args, const std::string& working_dir);
    // Hands a file or address to the system's handler (the package installer, the browser).
    virtual bool open_with_handler(const std::string& target);
    // Waits for process `pid` to end, at most `max_seconds`.
    virtual void wait_for_exit(int64_t pid, double max_seconds);
    virtual void sleep_ms(int ms);
    // Renames `from` to `to`, replacing `to`; false with the system's words in `error`.
    virtual bool move_file(const std::string& from, const std::string& to, std::string& error);
};

// The key for a system and processor as named by the engine ("Linux", "x86-64").
std::string update_platform_key(const std::string& system, const std::string& processor);

}  // namespace kelvo
