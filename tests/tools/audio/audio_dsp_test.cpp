// The generator's own pieces where a fault would not be heard at once: the WAV reader and
// writer, the seconds written for loop frames, seamless loops and level limits.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "tools/audio/dsp.h"
#include "tools/audio/generator.h"
#include "tools/audio/sfx_kit.h"
#include "tools/audio/sound_file.h"

using namespace kelvo::audio;

TEST(AudioWav, WriteThenReadKeepsFormatAndSamples) {
    const std::string path = (std::filesystem::temp_directory_path() / "kelvo_wav_roundtrip.wav").string();
    std::vector<float> in = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f, 2.0f, -3.0f};  // last two clamp
    ASSERT_TRUE(write_wav(path, in, 2, 48000));
    auto out = read_wav(path);
    std::remove(path.c_str());
    ASSERT_TRUE(out);
    EXPECT_EQ(out->rate, 48000);
    EXPECT_EQ(out->channels, 2);
    EXPECT_EQ(out->frames, 4u);
    for (size_t i = 0; i < in.size(); ++i) EXPECT_NEAR(out->samples[i], std::clamp(in[i], -1.0f, 1.0f), 1.0f / 16000);
}

TEST(AudioWav, DamagedOrForeignFilesAreRefused) {
    std::vector<uint8_t> good;
    {
        const std::string path = (std::filesystem::temp_directory_path() / "kelvo_wav_good.wav").string();
        ASSERT_TRUE(write_wav(path, {0.1f, 0.2f}, 1, 44100));
        std::FILE* f = std::fopen(path.c_str(), "rb");
        good.resize(46);
        ASSERT_EQ(std::fread(good.data(), 1, good.size(), f), good.size());
        std::fclose(f);
        std::remove(path.c_str());
    }
    ASSERT_TRUE(parse_wav(good));
    struct Case {
        const char* what;
        size_t offset;
        uint8_t value;
        size_t keep;
    };
    const Case cases[] = {
        {"not RIFF", 0, 'X', 46},      {"float samples", 20, 3, 46},     {"8-bit samples", 34, 8, 46},
        {"no data chunk", 0, 'R', 36}, {"header cut short", 0, 'R', 10},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad(good.begin(), good.begin() + static_cast<long>(c.keep));
        if (c.offset < bad.size()) bad[c.offset] = c.value;
        EXPECT_FALSE(parse_wav(bad)) << c.what;
    }
}

TEST(AudioCatalogueSeconds, DroppingTheFractionGivesTheFrameBack) {
    for (int rate : {44100, 48000, 22050})
        for (size_t frames : {size_t{0}, size_t{1}, size_t{441}, size_t{44099}, size_t{44100}, size_t{1234567}, size_t{2646000},
                              size_t{9999991}}) {
            const double s = frames_to_catalogue_seconds(frames, rate);
            EXPECT_EQ(static_cast<size_t>(s * rate), frames) << frames << " @ " << rate;
        }
}

TEST(AudioLoops, SeamlessBufferJoinsEndToStart) {
    Noise n(7);
    Biquad lp(Biquad::LOWPASS, 800, 0.7f);
    Mono longer = render(1.3f, [&](float) { return lp.tick(n.white()); });
    Mono loop = seamless(longer, 1.0f, 0.25f);
    ASSERT_EQ(loop.size(), frames_of(1.0));
    float max_step = 0.0f;
    for (size_t i = 1; i < loop.size(); ++i) max_step = std::max(max_step, std::fabs(loop[i] - loop[i - 1]));
    // Without the crossfade the jump from end to start would be as big as the noise itself.
    EXPECT_LE(std::fabs(loop.front() - loop.back()), max_step);
}

TEST(AudioLevels, LevelToReachesTargetButNeverPassesTheCeiling) {
    Mono quiet = render(0.5f, [](float t) { return 0.01f * std::sin(TAU * 440.0f * t); });
    level_to(quiet, -20.0f, -1.0f);
    EXPECT_NEAR(loudness_db(quiet), -20.0f, 0.2f);
    // A spiky sound cannot reach a loud target without clipping: the ceiling wins.
    Mono spiky(frames_of(0.5), 0.0f);
    spiky[1000] = 0.05f;
    level_to(spiky, -3.0f, -1.0f);
    EXPECT_NEAR(peak_of(spiky), db_gain(-1.0f), 1e-4f);
}

#include "tools/audio/sequencer.h"

TEST(AudioSequencer, LoopedPieceLeadsIntoItsEndAsIntoItsLoopStart) {
    Song song;
    song.id = "prueba";
    song.bpm = 120;
    song.intro_bars = 1;
    song.body_bars = 4;
    song.tail_s = 1.0f;
    song.room_size = 0.3f;
    Track strings{Instrument::HARP, 0.8f, -0.3f, 0.4f, {}};
    Track bells{Instrument::BELL, 0.5f, 0.4f, 0.6f, {}};
    for (int beat = 0; beat < 20; ++beat) {
        // A different note on every beat, so a loop cut one note off would show.
        strings.notes.push_back({beat + 0.013, 0.9, 48.0f + static_cast<float>((beat * 5) % 12), 0.8f});
        if (beat % 3 == 0) bells.notes.push_back({static_cast<double>(beat), 2.0, 72.0f + static_cast<float>(beat % 7), 0.7f});
    }
    song.tracks = {strings, bells};
    const RenderedSong r = render_song(song);
    const int lead = lead_in_bars(song);
    ASSERT_GE(lead, 1);
    const size_t bar = frames_of(2.0);  // 4 beats at 120 bpm
    EXPECT_EQ(r.loop_start_frame, (1 + lead) * bar);
    EXPECT_EQ(r.audio.size(), (1 + 4 + lead) * bar);
    const float peak = std::max(peak_of(r.audio.l), peak_of(r.audio.r));
    ASSERT_GT(peak, 0.0f);
    float differ = 0.0f;
    // Just before the seam, both sides must agree: the loop start is heard right after the end.
    for (size_t k = 1; k <= bar / 8; ++k) {
        differ = std::max(differ, std::fabs(r.audio.l[r.loop_start_frame - k] - r.audio.l[r.audio.size() - k]));
        differ = std::max(differ, std::fabs(r.audio.r[r.loop_start_frame - k] - r.audio.r[r.audio.size() - k]));
    }
    // Only the intro's last whisper of room differs.
    EXPECT_LT(differ / peak, 0.01f);

    song.loop = false;
    const RenderedSong once = render_song(song);
    EXPECT_EQ(once.loop_start_frame, 0u);
    EXPECT_EQ(once.audio.size(), 5 * bar + frames_of(1.0));
}
