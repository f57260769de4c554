#pragma once
// The few system calls the self-update needs besides the web: the processor, this process's id,
// starting a program, waiting for another to end, and handing a file or address to the system's
// own handler. Done for Linux; elsewhere they answer as failures (see the README).

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo::net {

// "x86-64", "arm64", "x86", "arm", or "" for anything else.
std::string processor();
// The running process's id.
int64_t process_id();
// Starts `program` (an absolute path) with `args` in `working_dir`, not waiting for it; the
// child's id, or -1 when nothing could be started. It inherits the environment, no open connection.
int64_t start_process(const std::string& program, const std::vector<std::string>& args, const std::string& working_dir);
// Waits until the process `pid` has ended or `max_seconds` have passed; a process already gone
// returns at once. Neither case is an error.
void wait_for_exit(int64_t pid, double max_seconds);
// Hands `target` (an absolute path or a web address) to the desktop's handler; false when no
// handler could be started.
bool open_with_system(const std::string& target);

}  // namespace kelvo::net
