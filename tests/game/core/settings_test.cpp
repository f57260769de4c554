/*
 * Checks that options are normalised on the way in, announced by key, written to settings.cfg and
 * kept in step with the clock and the window. A value passes through the same repairs whether it
 * comes from set, a typed setter or the file. Setters announce and, while autosave is on, write;
 * loading announces but leaves the file as it was. Later Settings objects on the same folder show
 * what reached the disk.
 */
#include "game/core/settings.h"

#include <cmath>
#include <limits>

#include "engine/app/app.h"
#include "engine/io/files.h"
#include "engine/scene/scene_tree.h"
#include "game/start_up.h"
#include "user_dir_fixture.h"

using namespace kelvo;
using kelvo::test::UserDirTest;

using SettingsTest = UserDirTest;

// Out-of-range numbers move to the nearest limit (text_scale 3.0 becomes 2.0 and 0.5 becomes
// 0.75), while an unknown word or a wrong type for touch_controls becomes "auto".
TEST_F(SettingsTest, SettersClampNormaliseAndAnnounce) {
    struct Case {
        const char* key;
        Value in;
        Value stored;
    };
    const Case cases[] = {
        {"text_scale", 3.0, 2.0},       {"text_scale", 0.5, 0.75},
        {"text_scale", 1.3, 1.3},       {"volume_sfx", -0.2, 0.0},
        {"volume_sfx", 1.7, 1.0},       {"volume_music", 0.5, 0.5},
        {"touch_controls", "on", "on"}, {"touch_controls", "sí", "auto"},
        {"touch_controls", 3, "auto"},  {"skipped_update", "1.2.0", "1.2.0"},
        {"subtitles", false, false},
    };
    Settings s(user_root());
    std::vector<std::string> keys;
    s.changed.connect([&](const std::string& k) { keys.push_back(k); });
    for (const Case& c : cases) {
        keys.clear();
        ASSERT_TRUE(s.set(c.key, c.in));
        // Reals get a tolerance because a value such as 1.3 changes slightly when it passes
        // through a float.
        if (c.stored.is_real()) {
            EXPECT_NEAR(s.get(c.key).as_real(), c.stored.as_real(), 1e-6) << c.key;
        } else {
            EXPECT_EQ(s.get(c.key), c.stored) << c.key;
        }
        EXPECT_EQ(keys, std::vector<std::string>{c.key});
    }
    // set returns false for an unknown key alone; a value that had to be repaired still counts as
    // accepted above.
    EXPECT_FALSE(s.set("volumen", 1.0));
}

TEST_F(SettingsTest, SameValueStillAnnouncesAndWrites) {
    Settings s(user_root());
    int n = 0;
    s.changed.connect([&](const std::string&) { ++n; });
    s.set_subtitles(true);
    EXPECT_EQ(n, 1);
    ASSERT_TRUE(files::exists(s.path));
    // Removing the file first makes the second write visible, as the value itself does not change.
    files::remove(s.path);
    s.set_subtitles(true);
    EXPECT_TRUE(files::exists(s.path));
    // Turning autosave off stops the write but not the signal: the count reaches 3 and no file
    // appears.
    s.autosave = false;
    files::remove(s.path);
    s.set_subtitles(false);
    EXPECT_EQ(n, 3);
    EXPECT_FALSE(files::exists(s.path));
}

TEST_F(SettingsTest, AssistSpeedAndDamage) {
    SceneTree tree;
    Settings* s = tree.add_service(std::make_unique<Settings>(user_root()));
    s->set_assist_slow(true);
    // The slow option has no effect until assist mode is on; then the tree's time scale follows at
    // once.
    EXPECT_DOUBLE_EQ(s->game_speed(), 1.0);
    EXPECT_DOUBLE_EQ(tree.time_scale(), 1.0);
    s->set_assist_mode(true);
    EXPECT_DOUBLE_EQ(tree.time_scale(), 0.8);
    struct Case {
        int in, out;
    };
    // Halving rounds up, so 3 gives 2 and a hit of 1 never vanishes; zero and negatives pass
    // unchanged. The largest int guards the rounding itself, because adding 1 before dividing
    // would overflow.
    constexpr int BIG = std::numeric_limits<int>::max();
    for (Case c : {Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{4, 2}, Case{5, 3}, Case{0, 0}, Case{-2, -2}, Case{BIG, BIG / 2 + 1}})
        EXPECT_EQ(s->scale_damage(c.in), c.out) << c.in;
    s->set_assist_damage(false);
    EXPECT_EQ(s->scale_damage(4), 4);
    // Rescue follows assist mode and does not depend on the damage option just switched off.
    EXPECT_TRUE(s->rescue_enabled());
    s->set_assist_mode(false);
    EXPECT_FALSE(s->rescue_enabled());
    EXPECT_DOUBLE_EQ(tree.time_scale(), 1.0);
}

TEST_F(SettingsTest, LoadRepairsWithoutRewriting) {
    const std::string text = "[settings]\ntext_scale=5\ntouch_controls=\"raro\"\nvolume_music=0.25\n";
    ASSERT_TRUE(files::write_atomic(file("settings.cfg"), text));
    Settings s(user_root());
    std::vector<std::string> keys;
    s.changed.connect([&](const std::string& k) { keys.push_back(k); });
    EXPECT_EQ(s.load_settings(), ConfigFile::Error::Ok);
    EXPECT_FLOAT_EQ(s.text_scale, 2.0f);
    EXPECT_EQ(s.touch_controls, "auto");
    EXPECT_FLOAT_EQ(s.volume_music, 0.25f);
    EXPECT_TRUE(s.subtitles);  // missing key: default
    // Loading announces every key, including those absent from the file. The size is asserted
    // first so that front and back have something to return.
    ASSERT_EQ(keys.size(), Settings::KEYS.size());
    EXPECT_EQ(keys.front(), "reduce_motion");
    EXPECT_EQ(keys.back(), "fullscreen");
    EXPECT_EQ(*files::read_text(file("settings.cfg")), text);  // repaired in memory only
    // Loading must hand autosave back switched on, or later changes would not be stored.
    EXPECT_TRUE(s.autosave);
}

TEST_F(SettingsTest, NonFiniteNumbersReadAsTheDefault) {
    // A NaN passes every clamp; written back it would mute its bus for good.
    ASSERT_TRUE(files::write_atomic(file("settings.cfg"),
                                    "[settings]\ntext_scale=inf\nvolume_music=nan\nvolume_sfx=-inf\nvolume_voice=nan\n"));
    Settings s(user_root());
    ASSERT_EQ(s.load_settings(), ConfigFile::Error::Ok);
    // Infinities go to the default too, not to the nearest limit: text_scale=inf gives 1.0 and not
    // 2.0, and volume_sfx=-inf gives 1.0 and not 0.
    for (const char* key : {"text_scale", "volume_music", "volume_sfx", "volume_voice"})
        EXPECT_DOUBLE_EQ(s.get(key).as_real(), 1.0) << key;

    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* key;
        Value in;
    };
    const Case by_key[] = {{"volume_music", nan}, {"volume_sfx", -inf}, {"text_scale", inf}, {"volume_voice", "nan"}};
    for (const Case& c : by_key) {
        // Moves the value away from 1.0 first, so the default seen afterwards must come from the
        // bad input and not be left over. For text_scale this stores 0.75, its lower limit.
        s.set(c.key, 0.3);
        ASSERT_TRUE(s.set(c.key, c.in));
        EXPECT_DOUBLE_EQ(s.get(c.key).as_real(), 1.0) << c.key << " " << c.in.debug_string();
    }
    s.set_volume_music(nan);  // the setters themselves too
    EXPECT_FLOAT_EQ(s.volume_music, 1.0f);
    Settings back(user_root());
    ASSERT_EQ(back.load_settings(), ConfigFile::Error::Ok);
    EXPECT_FLOAT_EQ(back.volume_music, 1.0f);
    // Looks at the text itself, since a reader that repairs its input would hide a NaN in the
    // file.
    EXPECT_EQ(files::read_text(file("settings.cfg"))->find("nan"), std::string::npos);
}

TEST_F(SettingsTest, RealFilesRoundTripAndCorruption) {
    {
        Settings s(user_root());
        // Nothing calls save_settings in this block: the setters' own writes are what the next
        // object reads.
        s.set_volume_voice(0.4);
        s.set_touch_controls("off");
        s.set_reduce_motion(true);
    }
    Settings back(user_root());
    EXPECT_EQ(back.load_settings(), ConfigFile::Error::Ok);
    EXPECT_FLOAT_EQ(back.volume_voice, 0.4f);
    EXPECT_EQ(back.touch_controls, "off");
    EXPECT_TRUE(back.reduce_motion);

    // A torn or foreign file keeps the defaults and is left alone until a real change.
    const std::string junk = "[settings\nvolume_voice=\"sin cerrar\n";
    ASSERT_TRUE(files::write_atomic(file("settings.cfg"), junk));
    Settings fresh(user_root());
    // The load reports the failure through its result, while the fields keep their defaults and
    // the broken text stays on disk.
    EXPECT_NE(fresh.load_settings(), ConfigFile::Error::Ok);
    EXPECT_FLOAT_EQ(fresh.volume_voice, 1.0f);
    EXPECT_EQ(*files::read_text(file("settings.cfg")), junk);
}

TEST_F(SettingsTest, FailedSaveIsLoggedAndKeptInMemory) {
    Settings s(user_root());
    // The folder does not exist, so the write fails. The new volume still holds for this run, with
    // a single log line.
    s.path = file("no_existe/settings.cfg");
    s.set_volume_music(0.3);
    EXPECT_FLOAT_EQ(s.volume_music, 0.3f);
    ASSERT_EQ(log_lines.size(), 1u);
    EXPECT_NE(log_lines[0].find("No se pudo escribir"), std::string::npos);
    EXPECT_NE(s.save_settings(), ConfigFile::Error::Ok);
}

// First starts an App against three kinds of file, then drives the link between window and option
// from both ends.
TEST_F(SettingsTest, FullScreenIsKeptAppliedAtStartAndInStepWithF11) {
    struct Start {
        const char* file;  // nullptr: no file yet
        bool full;
        float scale;
    };
    // A file from before the option existed opens a window, as it always did, keeping the rest.
    const Start starts[] = {{nullptr, false, 1.0f},
                            {"[settings]\nreduce_motion=false\ntext_scale=1.25\n", false, 1.25f},
                            {"[settings]\nfullscreen=true\n", true, 1.0f}};
    for (const Start& start : starts) {
        files::remove(file("settings.cfg"));
        if (start.file) ASSERT_TRUE(files::write_atomic(file("settings.cfg"), start.file));
        App app{CommandLine{}};
        Settings* s = app.tree().add_service(std::make_unique<Settings>(user_root()));
        // Brings the window to the stored option and keeps the two together from then on. Once it
        // returns, the file's values are in force without an explicit load here.
        link_fullscreen(app, *s);
        EXPECT_EQ(app.is_fullscreen(), start.full) << (start.file ? start.file : "sin archivo");
        EXPECT_FLOAT_EQ(s->text_scale, start.scale);
    }

    files::remove(file("settings.cfg"));
    App app{CommandLine{}};
    Settings* s = app.tree().add_service(std::make_unique<Settings>(user_root()));
    link_fullscreen(app, *s);
    int announced = 0;
    // Counts announcements for this one key, so other options cannot blur the total.
    s->changed.connect([&](const std::string& key) { announced += key == "fullscreen"; });
    // F11 stores the window's new state; the option switches the window.
    app.toggle_fullscreen();
    EXPECT_TRUE(s->fullscreen);
    EXPECT_NE(files::read_text(file("settings.cfg"))->find("fullscreen=true"), std::string::npos);
    s->set_fullscreen(false);
    EXPECT_FALSE(app.is_fullscreen());
    app.toggle_fullscreen();
    app.toggle_fullscreen();
    EXPECT_FALSE(s->fullscreen);
    // Two toggles, one set_fullscreen and one toggle more make four changes in all: first on, then
    // off, on and off. Exactly four announcements means that window and option do not echo each
    // other's change back.
    EXPECT_EQ(announced, 4);
    Settings back(user_root());
    ASSERT_EQ(back.load_settings(), ConfigFile::Error::Ok);
    EXPECT_FALSE(back.fullscreen);
}
