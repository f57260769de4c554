/*
 * Drives the audio service inside a scene tree on the null device, so no sound hardware is needed.
 * The fixture writes short tone files and the catalogue and subtitles that describe them, then
 * adds the settings and the service that reads them. A test asks for sounds by id, advances the
 * tree in fixed frames, and reads back levels, playing states or the ids collected from signals.
 * Lengths matter throughout: they decide which sounds are still playing at a check and which
 * player holds which sound.
 */
#include "game/core/audio.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_player.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/scene/scene_tree.h"
#include "game/core/settings.h"
#include "game/levels/level_services.h"
#include "user_dir_fixture.h"

using namespace kelvo;
using kelvo::test::UserDirTest;

namespace {

// A mono 16-bit WAV of a quiet tone, `seconds` long.
void write_wav(const std::string& path, double seconds, int rate = 48000) {
    // The cast truncates, so a file can come out one sample short. That is about 0.00002 s, far
    // below the tolerance of the length checks.
    int frames = static_cast<int>(seconds * rate);
    std::string data;
    for (int i = 0; i < frames; ++i) {
        int16_t s = static_cast<int16_t>(3000 * std::sin(i * 0.05));
        data.append(reinterpret_cast<const char*>(&s), 2);
    }
    // The bytes are copied in the machine's own order, which matches the little-endian order of
    // WAV only on little-endian machines.
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    // The first size counts everything after its own field: 4 bytes of WAVE, 24 of format chunk
    // and 8 of data header make 36, plus the samples. A 0.1 s tone has 4800 samples, so 9600 bytes
    // of data and a size of 9636.
    std::string out = "RIFF" + u32(36 + data.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(rate) + u32(rate * 2) +
                      u16(2) + u16(16) + "data" + u32(data.size()) + data;
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anything opens it.
    std::ofstream(path, std::ios::binary) << out;
}

struct AudioTest : UserDirTest {
    void SetUp() override {
        UserDirTest::SetUp();
        root = file("datos");
        // Opening an output file does not create its folders, so they must exist before the first
        // tone is written.
        std::filesystem::create_directories(root + "/assets/audio");
        std::string files_json;
        // Writes the tone and its catalogue entry together so that the two cannot disagree on the
        // path. The extra text goes inside the entry's object and must begin with a comma.
        auto add = [&](const std::string& id, double seconds, const std::string& extra) {
            write_wav(root + "/assets/audio/" + id + ".wav", seconds);
            if (!files_json.empty()) files_json += ",";
            files_json += "{\"path\": \"assets/audio/" + id + ".wav\"" + extra + "}";
        };
        // Nine sounds are one more than the pool's eight players. Their lengths run from 1.0 to
        // 1.8 s, so a player's stream length tells which sound it holds.
        for (int i = 0; i < 9; ++i) add("golpe" + std::to_string(i), 1.0 + 0.1 * i, "");
        add("tema_a", 5.0, ", \"kind\": \"music\", \"loop_start\": 0.0, \"loop_end\": 5.0");
        add("tema_b", 5.0, ", \"kind\": \"music\", \"loop_start\": 0.0, \"loop_end\": 5.0");
        add("tema_c", 5.0, ", \"kind\": \"music\"");
        add("voz_corta", 0.1, ", \"kind\": \"voice\", \"duration_s\": 0.1");
        add("viento", 1.0, ", \"loop_start\": 0.0, \"loop_end\": 1.0");
        files::write_atomic(root + "/assets/audio/audio.json", "{\"files\": [" + files_json + "]}");
        files::write_atomic(root + "/assets/audio/subtitles.json",
                            "{\"voz_corta\": {\"hablante\": \"La Goma\", \"texto\": \"¡Fuera!\"}}");
        settings = tree.add_service(std::make_unique<Settings>(user_root()));
        // Built after the files are written, with root as its data folder, so the catalogue is
        // there to be read.
        audio = tree.add_service(std::make_unique<Audio>(AudioServer::DeviceChoice::Null, root));
    }
    void TearDown() override {
        // The service leaves before the base fixture cleans up, while the tree and the settings
        // still stand. The pointer must not be used after this.
        tree.root()->remove_child(audio);
        UserDirTest::TearDown();
    }
    // Each call stands for n real frames; the tree applies its time scale itself.
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) tree.advance(dt);
    }
    std::string root;
    SceneTree tree;
    Settings* settings = nullptr;
    Audio* audio = nullptr;
};

}  // namespace

TEST_F(AudioTest, CatalogueAndSubtitles) {
    EXPECT_TRUE(audio->known("golpe3"));
    EXPECT_FALSE(audio->known("nada"));
    EXPECT_EQ(audio->kind_of("tema_a"), "music");
    EXPECT_EQ(audio->ids_of_kind("music"), (std::vector<std::string>{"tema_a", "tema_b", "tema_c"}));
    EXPECT_DOUBLE_EQ(audio->duration_of("voz_corta"), 0.1);
    EXPECT_EQ(audio->subtitle("voz_corta")["hablante"].as_text(), "La Goma");
    // An unknown id gives an empty map, so callers can look fields up without checking first.
    EXPECT_TRUE(audio->subtitle("otra").as_map().empty());
}

TEST_F(AudioTest, PoolRotationCutsTheOldestWhenFull) {
    // No frame runs between the calls, so none of the sounds can end and free a player before the
    // ninth asks for one.
    for (int i = 0; i < 9; ++i) audio->sfx("golpe" + std::to_string(i));
    EXPECT_EQ(audio->sfx_played, 9);
    EXPECT_EQ(audio->last_sfx, "golpe8");
    // Every player was busy: the ninth went to the one at the rotating index, the first.
    const AudioPlayer* first = audio->sfx_player(0);
    ASSERT_NE(first->stream(), nullptr);
    // 1.8 s is the length of golpe8, which proves that the first player was given the ninth sound.
    EXPECT_NEAR(first->stream()->length_seconds(), 1.8, 1e-3);
    EXPECT_TRUE(audio->sfx_player(7)->is_playing());
    audio->mute_playback = true;
    audio->sfx("golpe1");
    EXPECT_EQ(audio->sfx_played, 10);  // counted even when muted
}

TEST_F(AudioTest, CrossfadeSlotChoice) {
    std::vector<std::string> changes;
    audio->music_changed.connect([&](const std::string& id) { changes.push_back(id); });
    audio->play_music("tema_a");
    frames(12);  // 0.2 s: tema_a rising, about 1/3
    audio->play_music("tema_b");
    frames(9);  // tema_a falls, tema_b rises: both play
    // The levels are measured, not assumed, so the check of which slot gets cut does not depend on
    // the exact shape of the fades.
    double a = audio->music_level("tema_a"), b = audio->music_level("tema_b");
    EXPECT_GT(a, 0.0);
    EXPECT_GT(b, 0.0);
    audio->play_music("tema_c");  // both slots busy: the quieter one is cut
    EXPECT_EQ(audio->music_level(a < b ? "tema_a" : "tema_b"), 0.0);
    audio->play_music("tema_c");  // the current id: nothing happens
    // Three entries, not four: the repeated tema_c was ignored and announced nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"tema_a", "tema_b", "tema_c"}));
    // A fade of zero reaches full level within the call, before any frame runs.
    audio->play_music("tema_a", 0.0);
    EXPECT_DOUBLE_EQ(audio->music_level("tema_a"), 1.0);
}

TEST_F(AudioTest, VolumeTable) {
    struct Case {
        const char* key;
        double value;
        const char* bus;
        double db;
    };
    // The decibels are 20 × log10(value) plus the bus's own offset: -6 for effects, 0 for music,
    // where 0.5 gives -6.0206. The result stops at -80, and a bus there is muted as well. The
    // voice case would be about -86.02 without that floor, so a volume need not be exactly zero to
    // mute.
    const Case cases[] = {{"volume_sfx", 1.0, Audio::BUS_SFX, -6.0},
                          {"volume_sfx", 0.0, Audio::BUS_SFX, -80.0},
                          {"volume_music", 0.5, Audio::BUS_MUSIC, -6.0206},
                          {"volume_voice", 0.00005, Audio::BUS_VOICE, -80.0}};
    for (const Case& c : cases) {
        settings->set(c.key, c.value);
        EXPECT_NEAR(audio->bus_db(c.bus), c.db, 1e-3) << c.key << " " << c.value;
        EXPECT_EQ(audio->server().is_bus_mute(c.bus), c.db <= -80.0) << c.key;
    }
}

TEST_F(AudioTest, FollowsTheSettingsWhicheverServiceComesFirst) {
    // Written before the settings are created, since they read it when they load.
    ASSERT_TRUE(files::write_atomic(file("settings.cfg"), "[settings]\nvolume_music=0.5\n"));
    SceneTree other;
    // Here the audio service joins first, with no settings to read yet. It must pick up both the
    // loaded volume and later changes once they arrive.
    Audio* late_ear = other.add_service(std::make_unique<Audio>(AudioServer::DeviceChoice::Null));
    Settings* late = other.add_service(std::make_unique<Settings>(user_root()));
    EXPECT_NEAR(late_ear->bus_db(Audio::BUS_MUSIC), -6.0206, 1e-3);  // the loaded volume, at once
    late->set_volume_sfx(0.0);
    EXPECT_NEAR(late_ear->bus_db(Audio::BUS_SFX), -80.0, 1e-3);
    EXPECT_TRUE(late_ear->server().is_bus_mute(Audio::BUS_SFX));
    other.root()->remove_child(late_ear);
}

TEST_F(AudioTest, DuckingRunsInRealTimeUnderHitStop) {
    // On game time the six frames below would count as 0.005 s and the duck would hardly have
    // begun. In real time they are 0.1 s, half of the 0.2 s ramp down to -8 dB.
    tree.set_time_scale(0.05);
    audio->play_voice("golpe8");  // 1.8 s: still talking when the ramp ends
    frames(6);                    // 0.1 s of real time: half way down
    EXPECT_NEAR(audio->duck_db, -4.0, 0.01);
    frames(6);
    EXPECT_NEAR(audio->duck_db, -8.0, 1e-9);
    // The duck is added to the music bus's own volume, which is 0 dB at the default setting, so
    // the bus shows the duck alone.
    EXPECT_NEAR(audio->bus_db(Audio::BUS_MUSIC), -8.0, 1e-3);
}

TEST_F(AudioTest, VoiceEnds) {
    std::vector<std::string> finished;
    audio->voice_finished.connect([&](const std::string& id) { finished.push_back(id); });
    audio->play_voice("voz_corta");
    EXPECT_TRUE(audio->is_voice_playing());
    frames(12);  // 0.2 s > 0.1 s line, on the null device
    EXPECT_EQ(finished, std::vector<std::string>{"voz_corta"});
    EXPECT_FALSE(audio->is_voice_playing());

    audio->play_voice("no_listada");  // warning, then finished at the end of the frame
    EXPECT_TRUE(audio->is_voice_playing());
    // Even a frame of no length delivers the end. Until then the line counts as playing, so a
    // caller can start waiting for the signal after asking for the voice.
    tree.advance(0.0);
    EXPECT_EQ(finished.back(), "no_listada");
    EXPECT_EQ(log_lines.back(), "Audio: «no_listada» no está en el catálogo");

    audio->play_voice("voz_corta");
    audio->stop_voice();
    // Twice the line's length, so an end that was still going to be reported would have arrived.
    frames(12);
    EXPECT_EQ(finished.size(), 2u);  // stopped lines say nothing
}

TEST_F(AudioTest, LoopsAndMutedMode) {
    audio->loop_start("viento");
    // Starts are not counted: a second one changes nothing, and the single stop below ends the
    // loop.
    audio->loop_start("viento");
    EXPECT_TRUE(audio->loop_playing("viento"));
    audio->loop_stop("viento");
    EXPECT_FALSE(audio->loop_playing("viento"));
    audio->mute_playback = true;
    audio->loop_start("viento");
    // Muting silences playback but keeps the state, so the loop and the current music are still
    // reported while the music level stays at zero.
    EXPECT_TRUE(audio->loop_playing("viento"));
    audio->play_music("tema_a");
    EXPECT_EQ(audio->current_music, "tema_a");
    EXPECT_EQ(audio->music_level("tema_a"), 0.0);
}

TEST_F(AudioTest, ALevelsServicesPlayThroughTheTreesAudio) {
    TreeLevelServices level(tree);
    level.sfx("golpe1");
    level.loop("viento", true);
    EXPECT_EQ(audio->last_sfx, "golpe1");
    EXPECT_TRUE(audio->loop_playing("viento"));
    level.loop("viento", false);
    EXPECT_FALSE(audio->loop_playing("viento"));
}

// With no audio or settings in the tree, sounds are dropped quietly, motion counts as not reduced,
// and following the motion setting returns a connection that is not connected.
TEST(TreeLevelServices, SilentAndStillWithoutTheServices) {
    SceneTree tree;
    Node* owner = tree.root()->add<Node>("Dentro");
    TreeLevelServices level(tree);
    level.sfx("golpe0");
    level.loop("viento", true);
    level.voice("jefe_goma");
    EXPECT_FALSE(level.reduce_motion());
    EXPECT_FALSE(level.follow_motion(*owner, [] {}).connected());
    EXPECT_EQ(Audio::of(owner), nullptr);
}

TEST_F(AudioTest, OnTheStepClockALineLastsItsLengthInGameTime) {
    std::vector<std::string> finished;
    audio->voice_finished.connect([&](const std::string& id) { finished.push_back(id); });
    tree.use_step_clock(true);
    audio->play_voice("voz_corta");  // 0.1 s
    // Pushes the device a full second on, ten times the line's length, without moving game time,
    // so only the step clock can be holding the end back.
    audio->server().update(1.0);     // the device got through the line in a slow frame
    EXPECT_TRUE(finished.empty());
    EXPECT_TRUE(audio->is_voice_playing());
    // Five steps are about 0.083 s, short of the line's 0.1 s. Two more make about 0.117 s, which
    // avoids checking at exactly six steps, where rounding could decide.
    frames(5);
    EXPECT_TRUE(audio->is_voice_playing());
    frames(2);  // past six steps of game time
    EXPECT_EQ(finished, std::vector<std::string>{"voz_corta"});
    EXPECT_FALSE(audio->is_voice_playing());

    // Off the step clock the device's end is the line's end, as before.
    tree.use_step_clock(false);
    audio->play_voice("voz_corta");
    // The end is reported from within the device update itself, so no frame is needed before the
    // count is read.
    audio->server().update(1.0);
    EXPECT_EQ(finished.size(), 2u);
}
