#pragma once
// The Windows install, run by the new build itself: started from beside the executable (as its
// ".new" copy) with the helper switch, it waits for the old game to end, moves the old executable
// aside to ".old", moves itself into place, and starts the executable again: the new build after
// success, the previous one after a failure. Every step is logged in "aplicar.log" in the update
// folder. Written for Windows (where a running executable can be renamed but not replaced) and
// tested anywhere through the platform seam.

#include <cstdint>
#include <string>

namespace kelvo {

class CommandLine;
class UpdatePlatform;

// One helper run for the game with process id `pid` whose executable is `exe`; 0 after success.
int run_update_helper(UpdatePlatform& system, int64_t pid, const std::string& exe, const std::string& log_path);

// When the command line carries the helper switch, runs the helper with the real system and puts
// its exit code in `exit_code`; false (nothing done) otherwise.
bool run_update_helper_if_asked(const CommandLine& command_line, const std::string& user_root, int& exit_code);

}  // namespace kelvo
