// The tuning record: the packaged file, and the fall-backs for missing, broken and half-wrong files.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "hero_fixture.h"

namespace kelvo::test {
namespace {

// Captures log lines for as long as it lives. The sink holds this object's address, so it must not
// be copied or moved while installed.
struct Lines {
    std::vector<std::pair<LogLevel, std::string>> all;
    LogSink old;
    Lines() {
        old = set_log_sink([this](LogLevel l, const std::string& s) { all.emplace_back(l, s); });
    }
    // Without this, the next line logged after the test would be written into a destroyed object.
    ~Lines() { set_log_sink(old); }
};

// Compares a selection of members, scalars as well as pairs and per-swing lists. Exact float
// equality is fine here because untouched defaults come from the same constants, with no
// arithmetic in between.
bool same_numbers(const PlayerTuning& a, const PlayerTuning& b) {
    return a.run_speed == b.run_speed && a.gravity == b.gravity && a.jump_velocity == b.jump_velocity &&
           a.wall_jump_velocity == b.wall_jump_velocity && a.dash_time == b.dash_time && a.shot_damage == b.shot_damage &&
           a.melee_hitbox_size == b.melee_hitbox_size && a.melee_hitbox_offset == b.melee_hitbox_offset &&
           a.air_melee_hitbox_offset == b.air_melee_hitbox_offset && a.max_health == b.max_health &&
           a.hurt_knockback == b.hurt_knockback && a.pit_damage == b.pit_damage && a.air_dash_enabled == b.air_dash_enabled;
}

TEST(PlayerTuning, PackagedRecordReadsCleanly) {
    // Installed before the game data is created, so that anything logged while reading the record
    // is caught.
    Lines log;
    ClassRegistry classes;
    const GameData game(classes, KELVO_SOURCE_ROOT);
    auto t = game.player_tuning();
    ASSERT_TRUE(t);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(log.all.empty()) << log.all.front().second;
    EXPECT_EQ(t.get(), game.player_tuning().get()) << "loaded once and shared";
    EXPECT_EQ(t->max_health, 8);
    EXPECT_EQ(t->melee_hitbox_offset[2], (Vec2{28.0f, -2.0f}));
}

TEST(PlayerTuning, MissingOrBrokenFileGivesDefaultsAndOneSpanishLine) {
    const PlayerTuning defaults;
    struct Case {
        const char* what;
        std::string text;  // empty: read a file that is not there
    };
    // The last case is valid JSON with a usable run_speed, but its type names another record, so
    // the 200 must not be taken over.
    const Case cases[] = {
        {"missing", ""},
        {"syntax", "{\"type\": \"PlayerTuning\", \"run_speed\": 200,"},
        {"not an object", "[1, 2, 3]"},
        {"other record", "{\"type\": \"PigmentDef\", \"run_speed\": 200}"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so the count of one below belongs to that case alone.
        Lines log;
        PlayerTuning t = c.text.empty() ? PlayerTuning::load(paths::packaged("game/player/no_such_tuning.json"))
                                        : PlayerTuning::parse(c.text, "player_tuning.json");
        EXPECT_TRUE(same_numbers(t, defaults)) << c.what;
        ASSERT_EQ(log.all.size(), 1u) << c.what;
        // The line has to name its source: the path for load, or the name passed as the second
        // argument for parse.
        EXPECT_NE(log.all[0].second.find(c.text.empty() ? "no_such_tuning.json" : "player_tuning.json"), std::string::npos)
            << c.what << ": " << log.all[0].second;
    }
}

TEST(PlayerTuning, BadMembersKeepTheirDefaultsAndTheRestIsRead) {
    Lines log;
    // Each bad member is refused on its own while its neighbours are still read. Lists are all or
    // nothing: the "x" in melee_lunge also discards the valid 1 and 3, and a list that is too long
    // or too short is refused whole.
    PlayerTuning t = PlayerTuning::parse(R"({
        "type": "PlayerTuning",
        "run_speed": 180,
        "gravity": "heavy",
        "wall_jump_velocity": [200, 300],
        "hurt_knockback": [1, 2, 3],
        "melee_duration": [0.2, 0.2],
        "melee_damage": [2, 2, 3],
        "melee_lunge": [1, "x", 3],
        "max_health": 0,
        "jump_hieght": 400
    })",
                                         "player_tuning.json");
    const PlayerTuning d;
    EXPECT_EQ(t.run_speed, 180.0f);
    EXPECT_EQ(t.wall_jump_velocity, (Vec2{200.0f, 300.0f}));
    EXPECT_EQ(t.melee_damage, (std::array<int, 3>{2, 2, 3}));
    EXPECT_EQ(t.gravity, d.gravity);
    EXPECT_EQ(t.hurt_knockback, d.hurt_knockback);
    EXPECT_EQ(t.melee_duration, d.melee_duration) << "a short list keeps every default swing";
    EXPECT_EQ(t.melee_lunge, d.melee_lunge);
    EXPECT_EQ(t.max_health, d.max_health) << "a hero needs health";
    // gravity, hurt_knockback, melee_duration, melee_lunge, max_health, the misspelt key.
    EXPECT_EQ(log.all.size(), 6u);
}

TEST(PlayerTuning, NumbersBeyondAFloatKeepTheirDefaults) {
    // 1e100 is a finite JSON number but no float: it would read as infinity.
    Lines log;
    // A float ends near 3.4e38, so 3.0e38 still fits while 1e100 does not. One oversized element
    // rejects its whole list: the 200 beside -1e60 is not kept either.
    PlayerTuning t = PlayerTuning::parse(R"({
        "type": "PlayerTuning",
        "gravity": 1e100,
        "wall_jump_velocity": [200, -1e60],
        "melee_lunge": [1, 2, 1e300],
        "run_speed": 3.0e38
    })",
                                         "player_tuning.json");
    const PlayerTuning d;
    EXPECT_EQ(t.gravity, d.gravity);
    EXPECT_EQ(t.wall_jump_velocity, d.wall_jump_velocity);
    EXPECT_EQ(t.melee_lunge, d.melee_lunge);
    EXPECT_EQ(t.run_speed, 3.0e38f) << "the largest floats are still floats";
    // One line for each refused member, not for each number: gravity, wall_jump_velocity and
    // melee_lunge.
    EXPECT_EQ(log.all.size(), 3u);
}

}  // namespace
}  // namespace kelvo::test
