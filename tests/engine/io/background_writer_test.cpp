// The background writer: what it is handed lands on disk, the latest contents win, a failure is
// counted and logged, and nothing is lost when it goes away.

#include "engine/io/background_writer.h"

#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "tests/engine/io/temp_dir.h"

namespace kelvo {
namespace {

TEST(BackgroundWriter, WritesTheLatestContentsAndFlushesWhenItGoes) {
    testing::TempDir dir;
    const std::string a = dir.file("a.cfg"), b = dir.file("b.cfg");
    {
        BackgroundWriter writer;
        for (int i = 0; i < 50; ++i) writer.write(a, "vuelta " + std::to_string(i));
        writer.write(b, "otro");
        writer.flush();
        EXPECT_EQ(files::read_text(a).value_or(""), "vuelta 49");
        EXPECT_EQ(files::read_text(b).value_or(""), "otro");
        writer.write(a, "al salir");
    }  // the destructor writes what still waits
    EXPECT_EQ(files::read_text(a).value_or(""), "al salir");
}

TEST(BackgroundWriter, AFailedWriteIsCountedAndTheOthersStillLand) {
    testing::TempDir dir;
    BackgroundWriter writer;
    writer.write(dir.file("no/existe/save.cfg"), "x");
    writer.write(dir.file("bien.cfg"), "y");
    writer.flush();
    EXPECT_EQ(writer.failures(), 1);
    EXPECT_EQ(files::read_text(dir.file("bien.cfg")).value_or(""), "y");
}

}  // namespace
}  // namespace kelvo
