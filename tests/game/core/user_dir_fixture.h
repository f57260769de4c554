#pragma once
// A fresh temporary user data folder for one test, handed to what the test builds, and the log
// lines captured.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace kelvo::test {

class UserDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("kelvo-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        old_sink_ = set_log_sink([this](LogLevel, const std::string& line) { log_lines.push_back(line); });
    }
    void TearDown() override {
        set_log_sink(old_sink_);
        std::filesystem::remove_all(dir_);
    }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }
    // The folder, for the services that keep their files in it.
    std::string user_root() const { return dir_.string(); }
    std::vector<std::string> log_lines;

private:
    std::filesystem::path dir_;
    LogSink old_sink_;
};

}  // namespace kelvo::test
