#pragma once
// Points the user data folder at a fresh temporary folder for one test, and captures log lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/paths.h"

namespace kelvo::test {

class UserDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("kelvo-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        ::setenv("KELVO_USER_DIR", dir_.c_str(), 1);
        paths::reset_cache();
        old_sink_ = set_log_sink([this](LogLevel, const std::string& line) { log_lines.push_back(line); });
    }
    void TearDown() override {
        set_log_sink(old_sink_);
        ::unsetenv("KELVO_USER_DIR");
        paths::reset_cache();
        std::filesystem::remove_all(dir_);
    }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }
    std::vector<std::string> log_lines;

private:
    std::filesystem::path dir_;
    LogSink old_sink_;
};

}  // namespace kelvo::test
