// The enemies' tuning records: the ten packaged ones load without a complaint, and a missing,
// malformed or foreign record, or a bad field, is handled the way the game promises.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/core/sprite_lib.h"
#include "game/enemies/gotero.h"
#include "game/records/enemy_records.h"
#include "tests/game/data_root_fixture.h"

namespace kelvo::test {
namespace {

const char* const COMMON[] = {"charquito", "garabato",  "manchon_mayor", "manchon", "gotero",
                              "medusa",    "pincelito", "sacapuntas",    "compas",  "gaviota"};

TEST(EnemyRecordsPackaged, AllTenLoadWithoutAWarning) {
    LogCapture logs;
    EnemyRecords records(KELVO_SOURCE_ROOT);
    for (const char* name : COMMON) {
        SCOPED_TRACE(name);
        const auto r = records.common(name);
        ASSERT_TRUE(r);
        EXPECT_GT(r->health, 0);
        EXPECT_GT(r->size.x, 0.0f);
        EXPECT_GT(r->size.y, 0.0f);
        // Every attack warns before it comes.
        EXPECT_LT(r->warning_time, r->cooldown);
        EXPECT_NE(r->display_name, EnemyData{}.display_name);
    }
    EXPECT_EQ(logs.count_at_least(LogLevel::Warning), 0u) << logs.all();
    // Read once: the same record every time.
    EXPECT_EQ(records.common("gotero"), records.common("gotero"));
}

// The drip sets its sprite's scale outright instead of taking the manifest's, so its art must stay
// at the density that scale assumes (three texels a pixel, where the other enemies' art has two).
TEST(EnemyRecordsPackaged, TheDripsArtHasTheDensityItsFixedScaleAssumes) {
    const SpriteLib sprites(KELVO_SOURCE_ROOT);
    ASSERT_TRUE(sprites.has("enemigos/gotero"));
    EXPECT_NEAR(sprites.data()["sprites"]["enemigos/gotero"]["scale"].as_real(0.0), Gotero::ART_SCALE, 1e-4);
}

class EnemyRecordFiles : public DataRootFixture {
protected:
    void write(const std::string& name, const std::string& text) {
        const auto dir = std::filesystem::path(root_) / EnemyRecords::FOLDER;
        std::filesystem::create_directories(dir);
        std::ofstream(dir / (name + ".json")) << text;
    }
};

TEST_F(EnemyRecordFiles, BadRecordsFallBackToTheDefaultsWithOneLineNamingTheFile) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
        bool loads;
        size_t lines;
        int health;
    };
    const Case cases[] = {
        {"ausente", nullptr, false, 0, 3},
        {"roto", "{\"type\": \"EnemyData\", \"health\": ", false, 1, 3},
        {"ajeno", "{\"type\": \"PlayerTuning\", \"health\": 9}", false, 1, 3},
        {"sin_tipo", "{\"health\": 9}", false, 1, 3},
        {"campo_malo", "{\"type\": \"EnemyData\", \"health\": \"mucha\", \"speed\": 12.5}", true, 1, 3},
        {"campo_raro", "{\"type\": \"EnemyData\", \"helth\": 9}", true, 1, 3},
        {"bueno", "{\"type\": \"EnemyData\", \"health\": 9, \"size\": [30, 12]}", true, 0, 9},
    };
    for (const Case& c : cases)
        if (c.text) write(c.name, c.text);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture logs;
        EnemyRecords records(root_);
        const auto r = records.common(c.name);
        ASSERT_EQ(r != nullptr, c.loads);
        const EnemyData used = r ? *r : EnemyData{};
        EXPECT_EQ(used.health, c.health);
        // Each record is read when the records are built; the lines name its file.
        size_t mine = logs.count(std::string(c.name) + ".json");
        EXPECT_EQ(mine, c.lines) << logs.all();
    }
}

}  // namespace
}  // namespace kelvo::test
