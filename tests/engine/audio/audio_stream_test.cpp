#include <gtest/gtest.h>

#include "audio_test_util.h"
#include "engine/audio/audio_stream.h"
#include "engine/core/rng.h"
#include "engine/io/files.h"

using namespace kelvo;
using namespace kelvo::testing;

namespace {
const std::string FIXTURES = std::string(KELVO_SOURCE_ROOT) + "/tests/fixtures/audio/";

// A short wave that uses the whole range, both signs and the extremes.
std::vector<double> test_signal(int frames, int channels) {
    std::vector<double> s;
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) s.push_back(std::sin(0.3 * f + c) * (f == 3 ? 1.0 : 0.9) * (c ? -1 : 1));
    return s;
}
}  // namespace

TEST(AudioStream, DecodesEveryWavSampleFormat) {
    struct Case {
        const char* name;
        WavSpec wav;
        float tolerance;  // one step of the format
    };
    const Case cases[] = {
        {"pcm8", {1, 8, 1, 48000}, 1.0f / 127},
        {"pcm16", {1, 16, 1, 44100}, 1.0f / 32767},
        {"pcm16_stereo", {1, 16, 2, 22050}, 1.0f / 32767},
        {"pcm24", {1, 24, 1, 48000}, 1.0f / 8388607},
        {"pcm24_extensible", {1, 24, 2, 96000, true}, 1.0f / 8388607},
        {"pcm32", {1, 32, 1, 48000}, 1e-6f},
        {"float32", {3, 32, 2, 48000}, 1e-7f},
        {"float64", {3, 64, 1, 8000}, 1e-7f},
        {"float32_extensible", {3, 32, 1, 48000, true}, 1e-7f},
        {"odd_chunk_before_fmt", {1, 16, 1, 48000, false, true}, 1.0f / 32767},
    };
    for (const Case& c : cases) {
        const int frames = 40;
        std::vector<double> signal = test_signal(frames, c.wav.channels);
        auto s = AudioStream::from_bytes(make_wav(c.wav, signal), c.name);
        ASSERT_TRUE(s) << c.name;
        EXPECT_EQ(s->format(), AudioStream::Format::Pcm) << c.name;
        EXPECT_EQ(s->sample_rate(), static_cast<int>(c.wav.rate)) << c.name;
        EXPECT_EQ(s->channels(), c.wav.channels) << c.name;
        ASSERT_EQ(s->frame_count(), frames) << c.name;
        for (size_t i = 0; i < signal.size(); ++i)
            ASSERT_NEAR(s->samples()[i], signal[i], c.tolerance) << c.name << " sample " << i;
    }
}

TEST(AudioStream, WavEdgeLayouts) {
    // Three channels keep the first two.
    auto three = AudioStream::from_bytes(make_wav({1, 16, 3, 48000}, {0.5, -0.5, 0.25, 0.125, 0.375, -1.0}), "tres");
    ASSERT_TRUE(three);
    EXPECT_EQ(three->channels(), 2);
    EXPECT_EQ(three->samples(), (std::vector<float>{0.5f, -0.5f, 0.125f, 0.375f}));

    // A data size larger than the file (left unset by a streaming writer) takes what is there,
    // and a half frame at the end is dropped.
    std::string wav = make_wav({1, 16, 1, 48000}, {0.5, 0.25, -0.25});
    wav[wav.size() - 6 - 4 + 3] = '\x7f';  // size field of "data" becomes huge
    wav.pop_back();
    auto cut = AudioStream::from_bytes(wav, "cortado");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->frame_count(), 2);

    // Non-finite float samples would silence the whole mix: they read as silence.
    auto nan = AudioStream::from_bytes(make_wav({3, 32, 1, 48000}, {std::nan(""), 0.5, INFINITY}), "nan");
    ASSERT_TRUE(nan);
    EXPECT_EQ(nan->samples(), (std::vector<float>{0.0f, 0.5f, 0.0f}));
}

TEST(AudioStream, RefusesBrokenFilesWithALineNamingThem) {
    std::string good = make_wav({1, 16, 1, 48000}, {0.1, 0.2});
    std::string no_fmt = good;
    no_fmt.replace(12, 4, "junk");
    std::string no_data = good.substr(0, 12 + 8 + 16);
    struct Bad {
        const char* name;
        std::string bytes;
    };
    const Bad cases[] = {
        {"vacio", ""},
        {"texto", "hola, no soy un sonido"},
        {"sin_fmt", no_fmt},
        {"sin_datos", no_data},
        {"adpcm", make_wav({2, 16, 1, 48000}, {0.1})},
        {"doce_bits", make_wav({1, 12, 1, 48000}, {})},
        {"sin_canales", make_wav({1, 16, 0, 48000}, {})},
        {"frecuencia_absurda", make_wav({1, 16, 1, 4000000}, {0.1})},
        {"ogg_roto", "OggS" + std::string(200, '\x01')},
    };
    for (const Bad& b : cases) {
        LogLines log;
        EXPECT_FALSE(AudioStream::from_bytes(b.bytes, b.name)) << b.name;
        ASSERT_EQ(log.lines.size(), 1u) << b.name;
        EXPECT_NE(log.lines[0].find(b.name), std::string::npos) << log.lines[0];
    }
    LogLines log;
    EXPECT_FALSE(AudioStream::load(FIXTURES + "no_existe.ogg"));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(AudioStream, CorruptedHeadersNeverReadOutOfBounds) {
    // Damaged downloads or hand-edited files: every outcome is a stream or a refusal, and the
    // sanitizer build checks that no byte outside the file is touched.
    const std::string base = make_wav({1, 24, 2, 44100, true, true}, test_signal(16, 2));
    Rng rng(7);
    LogLines quiet;
    for (int round = 0; round < 4000; ++round) {
        std::string wav = base;
        const int edits = 1 + static_cast<int>(rng.bounded(4));
        for (int e = 0; e < edits; ++e) {
            // Mostly the header, where the sizes and formats live.
            size_t at = rng.chance(0.8f) ? rng.bounded(72) : rng.bounded(static_cast<uint32_t>(wav.size()));
            wav[at] = static_cast<char>(rng.bounded(256));
        }
        if (rng.chance(0.3f)) wav.resize(rng.bounded(static_cast<uint32_t>(wav.size())));
        auto s = AudioStream::from_bytes(wav, "dañado");
        if (s) {
            ASSERT_EQ(s->samples().size(), static_cast<size_t>(s->frame_count() * s->channels()));
            ASSERT_GE(s->sample_rate(), 1);
        }
    }
}

TEST(AudioStream, ReadsTheFixtureFiles) {
    using Mode = AudioStream::OggMode;
    struct Case {
        const char* file;
        Mode mode;
        AudioStream::Format format;
        int rate, channels;
        int64_t frames;
    };
    const Case cases[] = {
        {"sweep_mono_48k.ogg", Mode::Stream, AudioStream::Format::Vorbis, 48000, 1, 24000},
        {"sweep_mono_48k.ogg", Mode::Auto, AudioStream::Format::Pcm, 48000, 1, 24000},  // short: decoded
        {"tone_stereo_44k.ogg", Mode::Stream, AudioStream::Format::Vorbis, 44100, 2, 13230},
        {"tone_stereo_44k.ogg", Mode::Decode, AudioStream::Format::Pcm, 44100, 2, 13230},
        {"tone_24bit_22k.wav", Mode::Stream, AudioStream::Format::Pcm, 22050, 1, 4410},
    };
    for (const Case& c : cases) {
        auto s = AudioStream::load(FIXTURES + c.file, c.mode);
        ASSERT_TRUE(s) << c.file;
        EXPECT_EQ(s->format(), c.format) << c.file;
        EXPECT_EQ(s->sample_rate(), c.rate) << c.file;
        EXPECT_EQ(s->channels(), c.channels) << c.file;
        EXPECT_EQ(s->frame_count(), c.frames) << c.file;
        EXPECT_EQ(s->samples().size(), c.format == AudioStream::Format::Pcm ? static_cast<size_t>(c.frames * c.channels) : 0u);
    }
    // sox wrote the tone at -6 dB.
    auto wav = AudioStream::load(FIXTURES + "tone_24bit_22k.wav");
    EXPECT_NEAR(peak(wav->samples()), 0.501f, 0.01f);
}

TEST(AudioStream, LoopedCopiesShareDataAndLeaveTheOneShotAlone) {
    auto one = AudioStream::from_pcm(std::vector<float>(100, 0.5f), 1, 1000);
    struct Case {
        int64_t start, end;
        int64_t want_start, want_end;
    };
    const Case cases[] = {
        {20, 60, 20, 60},   {0, 0, 0, 100},  // no end: the sound's end
        {50, 500, 50, 100},                  // past the end: the sound's end
        {70, 60, 0, 60},                     // a start at or past the end loops from the top
        {-5, 0, 0, 100},
    };
    for (const Case& c : cases) {
        auto loop = one->looped(c.start, c.end);
        EXPECT_TRUE(loop->loops());
        EXPECT_EQ(loop->loop_start(), c.want_start) << c.start << ".." << c.end;
        EXPECT_EQ(loop->loop_end(), c.want_end) << c.start << ".." << c.end;
        EXPECT_EQ(loop->samples().data(), one->samples().data());  // no copy of the sound
    }
    EXPECT_FALSE(one->loops());
    EXPECT_EQ(one->looped_at_seconds(0.0379)->loop_start(), 37);  // the fraction of a frame is dropped
    EXPECT_EQ(one->looped_at_seconds(-1.0)->loop_start(), 0);
    EXPECT_EQ(one->looped_at_seconds(1e30)->loop_start(), 0);
}
