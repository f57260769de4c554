/*
 * Checks how CommandLine splits switches into names and values, and that the platform facts are
 * filled in on Linux.
 */
#include <gtest/gtest.h>

#include "engine/app/command_line.h"
#include "engine/app/platform.h"

using namespace kelvo;

TEST(CommandLine, FlagsValuesAndUserArgs) {
    // Switches after the bare -- are still found by has() and value(); user_args() also lists them
    // in order, repeats included.
    CommandLine c({"--vsync=off", "--registry-dump", "--", "--oil=fast", "--oil=off", "--no-hud"});
    EXPECT_TRUE(c.has("--vsync"));
    EXPECT_EQ(c.value("--vsync"), "off");
    EXPECT_TRUE(c.has("--registry-dump"));
    EXPECT_FALSE(c.value("--registry-dump").has_value());
    EXPECT_EQ(c.value("--oil"), "off");  // the last one wins
    EXPECT_FALSE(c.has("--oi"));         // no prefix matches
    EXPECT_EQ(c.user_args(), (std::vector<std::string>{"--oil=fast", "--oil=off", "--no-hud"}));
    EXPECT_EQ(c.value_or("--probe", "ninguno"), "ninguno");
    // An equals sign with nothing after it gives an empty value, while the bare switch above has
    // none.
    CommandLine empty_value({"--registry-dump="});
    EXPECT_EQ(empty_value.value("--registry-dump"), "");
}

TEST(Platform, Facts) {
    EXPECT_EQ(platform::name(), "Linux");
    EXPECT_FALSE(platform::executable_path().empty());
    EXPECT_EQ(platform::version().find('.') != std::string::npos, true);
}
