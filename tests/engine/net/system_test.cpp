/*
 * Starts real child processes and checks what they leave behind. Each started child is reaped with
 * waitpid, so its exit is certain before the test goes on.
 */
#include "engine/net/system.h"

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/engine/io/temp_dir.h"

namespace kelvo::net {
namespace {

TEST(System, StartsAProgramWithItsArgumentsInItsFolder) {
    kelvo::testing::TempDir dir;
    const std::string script = dir.file("write_marker.sh");
    // The stream must be closed before the script is started, since Linux refuses to execute a
    // file still open for writing.
    std::ofstream(script) << "#!/bin/sh\necho \"$1 $2 $(pwd)\" > marker\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    const int64_t pid = start_process(script, {"uno", "dos dos"}, dir.path());
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(static_cast<pid_t>(pid), &status, 0), pid);
    std::ifstream in(dir.file("marker"));
    std::stringstream text;
    text << in.rdbuf();
    // If the second argument were split at its space, $2 would be just "dos". The canonical path
    // matches what pwd prints when the folder is reached through a link.
    EXPECT_EQ(text.str(), "uno dos dos " + std::filesystem::canonical(dir.path()).string() + "\n");

    // Only absolute paths: a bare name would be looked up in PATH.
    EXPECT_EQ(start_process("sh", {}, dir.path()), -1);
    EXPECT_EQ(start_process(dir.file("missing"), {}, dir.path()), -1);
}

TEST(System, WaitingForAProcessThatIsGoneReturnsAtOnce) {
    const int64_t pid = start_process("/bin/true", {}, "/");
    ASSERT_GT(pid, 0);
    ::waitpid(static_cast<pid_t>(pid), nullptr, 0);
    wait_for_exit(pid, 30.0);  // would hang the test for 30 s if it waited for nothing
    EXPECT_GT(process_id(), 0);
#if defined(__x86_64__)
    EXPECT_EQ(processor(), "x86-64");
#endif
}

}  // namespace
}  // namespace kelvo::net
