// The enemies' and the bosses' tuning records: every number is held to what the game can run on,
// and the bosses' records are read once for the run, however often a boss room is built.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/app/class_registry.h"
#include "game/cuadros/fauvo/boss/fauvo_data.h"
#include "game/cuadros/taller/boss/goma_data.h"
#include "game/records/boss_records.h"
#include "game/records/enemy_data.h"
#include "tests/game/data_root_fixture.h"

namespace kelvo::test {
namespace {

struct BadField {
    const char* field;
    const char* value;
};

// The refusal of a bad number: one line, naming the file and the field.
void expect_one_line_naming(const LogCapture& log, const char* file, const char* field) {
    EXPECT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_EQ(log.count(file), 1u) << log.all();
    EXPECT_EQ(log.count(field), 1u) << log.all();
}

TEST(TuningRecords, AnEnemyNumberOutsideItsRangeKeepsTheDefaultWithOneLineNamingFileAndField) {
    // A sway period or a jump of no time would divide by zero; chances and counts have their bounds.
    const BadField cases[] = {
        {"sway_period", "0"},
        {"jump_time", "0"},
        {"cooldown", "-1"},
        {"warning_time", "0"},
        {"drop_small_chance", "1.5"},
        {"fan_count", "-2"},
        {"size", "[0, 16]"},
        {"shot_speed", "0"},
        {"health", "0"},
        {"dive_time", "1e9"},
        {"sway_amplitude", "[-5, 10]"},
    };
    const EnemyData defaults;
    for (const BadField& c : cases) {
        SCOPED_TRACE(c.field);
        LogCapture log;
        auto d = EnemyData::parse(std::string(R"({"type": "EnemyData", ")") + c.field + "\": " + c.value + "}", "raro.json");
        ASSERT_TRUE(d);
        expect_one_line_naming(log, "raro.json", c.field);
        EXPECT_FLOAT_EQ(d->sway_period, defaults.sway_period);
        EXPECT_FLOAT_EQ(d->jump_time, defaults.jump_time);
        EXPECT_FLOAT_EQ(d->cooldown, defaults.cooldown);
        EXPECT_EQ(d->fan_count, defaults.fan_count);
        EXPECT_EQ(d->size, defaults.size);
        EXPECT_EQ(d->health, defaults.health);
    }
    // Values within the ranges are taken as they are, the ends included.
    LogCapture log;
    auto d = EnemyData::parse(
        R"({"type": "EnemyData", "sway_period": 0.01, "fan_count": 0, "drop_small_chance": 1.0, "speed": 0})", "bueno.json");
    ASSERT_TRUE(d);
    EXPECT_EQ(log.lines.size(), 0u) << log.all();
    EXPECT_FLOAT_EQ(d->sway_period, 0.01f);
    EXPECT_EQ(d->fan_count, 0);
    EXPECT_FLOAT_EQ(d->drop_small_chance, 1.0f);
    EXPECT_FLOAT_EQ(d->speed, 0.0f);
}

TEST(TuningRecords, ABossNumberOutsideItsRangeKeepsTheDefaultWithOneLineNamingFileAndField) {
    struct Case {
        const char* members;
        const char* field;
    };
    const Case cases[] = {
        {R"("roar_ring_speed": 0)", "roar_ring_speed"},
        {R"("roar_ring_gap": 0)", "roar_ring_gap"},
        {R"("dash_warning": -1)", "dash_warning"},
        {R"("roar_rings": 0)", "roar_rings"},
        {R"("max_health": 0)", "max_health"},
        {R"("size": [44, 0])", "size"},
        {R"("recover_time": -0.5)", "recover_time"},
        {R"("weakness": {"lavado": -3})", "weakness"},
        {R"("phases": [{"hp_fraction": 2, "patterns": ["salto_feroz"]}])", "hp_fraction"},
    };
    const FauvoData defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        LogCapture log;
        auto d = parse_boss_record<FauvoData>(std::string(R"({"type": "FauvoData", )") + c.members + "}", "fauvo_raro.json");
        EXPECT_FALSE(d->unread);
        expect_one_line_naming(log, "fauvo_raro.json", c.field);
        EXPECT_FLOAT_EQ(d->roar_ring_speed, defaults.roar_ring_speed);
        EXPECT_FLOAT_EQ(d->roar_ring_gap, defaults.roar_ring_gap);
        EXPECT_EQ(d->roar_rings, defaults.roar_rings);
        EXPECT_EQ(d->max_health, defaults.max_health);
        EXPECT_EQ(d->size, defaults.size);
        EXPECT_TRUE(d->weakness.empty());
        for (const BossPhase& p : d->phases) EXPECT_LE(p.hp_fraction, 1.0f);
    }
}

class BossRecordsTest : public DataRootFixture {
protected:
    static constexpr const char* GOMA = "game/cuadros/taller/boss/goma_data.json";
    static constexpr const char* FAUVO = "game/cuadros/fauvo/boss/fauvo_data.json";
};

TEST_F(BossRecordsTest, RegisteredRecordsAreReadOnceAtStartAndTheSameRecordServesEveryLaterAsk) {
    write(GOMA, R"({"type": "GomaData", "display_name": "La Goma", "jump_time": 0})");
    write(FAUVO, R"({"type": "FauvoData", "display_name": "El Fauvo"})");
    ClassRegistry classes;
    BossRecords::add<GomaData>(classes, GOMA);
    BossRecords records(root_);
    {
        LogCapture log;
        records.read_registered(classes);
        // The broken field is told once, when the game starts.
        EXPECT_EQ(log.count("jump_time"), 1u) << log.all();
        EXPECT_EQ(records.size(), 1u);
    }
    LogCapture log;
    const auto goma = records.find<GomaData>(GOMA);
    EXPECT_EQ(goma->display_name, "La Goma");
    EXPECT_FLOAT_EQ(goma->jump_time, GomaData{}.jump_time);
    // A rebuilt boss room asks again: the same record, nothing read or said again.
    EXPECT_EQ(records.find<GomaData>(GOMA), goma);
    // A record no registration names is read on its first ask, and only then.
    const auto fauvo = records.find<FauvoData>(FAUVO);
    EXPECT_EQ(fauvo->display_name, "El Fauvo");
    EXPECT_EQ(records.find<FauvoData>(FAUVO), fauvo);
    EXPECT_EQ(log.lines.size(), 0u) << log.all();
    // A path asked as another kind than it holds gives that kind's defaults.
    EXPECT_EQ(records.find<FauvoData>(GOMA)->display_name, BossData{}.display_name);
}

TEST_F(BossRecordsTest, AMissingRecordIsToldOnceAndItsDefaultsServeTheRest) {
    BossRecords records(root_);
    LogCapture log;
    const auto first = records.find<GomaData>(GOMA);
    const auto again = records.find<GomaData>(GOMA);
    EXPECT_EQ(first, again);
    EXPECT_TRUE(first->unread);
    EXPECT_EQ(log.lines.size(), 1u) << log.all();
    // Without a packaged root (a bare test), a boss runs on its kind's defaults, silently.
    BossRecords none;
    EXPECT_FALSE(none.find<GomaData>(GOMA)->unread);
    EXPECT_EQ(log.lines.size(), 1u) << log.all();
}

}  // namespace
}  // namespace kelvo::test
