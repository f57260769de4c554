/*
 * Most tests here drive the mixer through a null device that mixes as much sound as update() is
 * told has passed, then read the captured samples or count the updates until a player reports its
 * finish. Time is an argument, not a clock, so frame counts and sample positions can be compared
 * exactly. The capture is interleaved stereo at 48000 frames per second, so an update of FRAME
 * seconds adds 800 frames. Finishes are delivered inside update(), so a test has to keep updating
 * to see one. The SDL test is the exception and waits in real time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <numbers>
#include <thread>

#include "audio_test_util.h"
#include "engine/audio/audio_server.h"
#include "null_audio_device.h"

using namespace kelvo;
using namespace kelvo::testing;

namespace {

const std::string FIXTURES = std::string(KELVO_SOURCE_ROOT) + "/tests/fixtures/audio/";
constexpr double FRAME = 1.0 / 60.0;

// The length is cut to whole frames. A 1000 Hz tone at 48000 has exactly 48 samples per cycle, so
// a one-second tone can loop without a seam.
std::shared_ptr<const AudioStream> sine(double freq, double amplitude, double seconds, int rate = 48000) {
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * freq * static_cast<double>(i) / rate));
    return AudioStream::from_pcm(std::move(s), 1, rate);
}

// Frame i holds (i + 1) / 1024 on both channels: exact in 16 bits, so positions can be read back.
std::string ramp_wav(int frames) {
    // Good for up to 1024 frames; beyond that the values pass full scale and could not be read
    // back.
    std::vector<double> s;
    for (int i = 0; i < frames; ++i) s.push_back((i + 1) / 1024.0);
    return make_wav({1, 16, 1, 48000}, s);
}

// Undoes ramp_wav: a sample of 21/1024 reads back as source frame 20. Silence reads as -1, which
// is no source frame, so a gap in the sound fails the comparison.
std::vector<int> positions(const std::vector<float>& left) {
    std::vector<int> out;
    for (float x : left) out.push_back(static_cast<int>(std::lround(x * 1024.0f)) - 1);
    return out;
}

// The device reference points into audio, so audio must stay declared first: members are
// initialised in that order. Capture is on before any update, so index 0 of the capture is the
// first frame mixed.
struct Fixture {
    AudioServer audio{AudioServer::DeviceChoice::Null};
    NullAudioDevice& device = *audio.null_device();
    Fixture() { device.set_capture(true); }
};

// Updates until `done` or `limit` frames; returns the number of updates made.
template <class F>
int frames_until(AudioServer& audio, F done, int limit = 1000) {
    // The condition is tested before each update, so one that already holds costs none. A result
    // equal to limit can mean that it never came true.
    int n = 0;
    while (!done() && n < limit) {
        audio.update(FRAME);
        ++n;
    }
    return n;
}

}  // namespace

TEST(AudioMixer, ToneLevelThroughBusVolumes) {
    struct Case {
        float bus_db, player_db, master_db;
        bool bus_muted, mute_all;
        double want_peak;
    };
    const double half = 0.5;  // the tone's amplitude
    // Decibels add along the path from player to bus to Master: -12 on the bus and +6 on Master
    // make -6 dB, a factor of 0.501187, so the 0.5 tone peaks near 0.2506. A bus at -80 dB is
    // expected to be fully silent, as are both kinds of mute.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, false, false, half},
        {-6.0f, 0.0f, 0.0f, false, false, half * 0.501187},
        {-6.0f, -6.0f, 0.0f, false, false, half * 0.251189},
        {-12.0f, 0.0f, 6.0f, false, false, half * 0.501187},
        {-80.0f, 0.0f, 0.0f, false, false, 0.0},
        {0.0f, 0.0f, 0.0f, true, false, 0.0},
        {0.0f, 0.0f, 0.0f, false, true, 0.0},
    };
    for (const Case& c : cases) {
        Fixture f;
        ASSERT_TRUE(f.audio.add_bus("Efectos"));
        f.audio.set_bus_volume_db("Efectos", c.bus_db);
        f.audio.set_bus_volume_db("Master", c.master_db);
        f.audio.set_bus_mute("Efectos", c.bus_muted);
        f.audio.set_mute_all(c.mute_all);
        auto p = f.audio.create_player("tono", "Efectos");
        p->set_stream(sine(1000.0, half, 1.0)->looped(0));
        p->set_volume_db(c.player_db);
        p->play();
        f.audio.update(0.25);
        // Skip the first pass, where gains ramp in.
        std::vector<float> left = channel(f.device.captured(), 0, 512);
        std::vector<float> right = channel(f.device.captured(), 1, 512);
        // A quarter of a second is 12000 frames, less the 512 skipped on each channel.
        ASSERT_EQ(left.size(), 12000u - 512u);
        EXPECT_NEAR(peak(left), c.want_peak, 0.002) << c.bus_db << " " << c.player_db;
        // A sine's RMS is its peak divided by the square root of 2, so a bent waveform fails here
        // even when its peak is right.
        EXPECT_NEAR(rms(left), c.want_peak / std::sqrt(2.0), 0.002);
        EXPECT_EQ(left, right);  // mono reaches both sides
    }
}

TEST(AudioMixer, BusesSumIntoMasterAndFollowChanges) {
    Fixture f;
    f.audio.add_bus("Musica");
    f.audio.add_bus("Voz");
    EXPECT_FALSE(f.audio.add_bus("Voz"));
    // Master is there from the start, and the refused second "Voz" adds nothing.
    EXPECT_EQ(f.audio.bus_count(), 3);
    f.audio.set_bus_volume_db("Musica", -6.0f);
    auto a = f.audio.create_player("a", "Musica");
    auto b = f.audio.create_player("b", "Voz");
    // With a constant level, any one sample past the gain ramp shows the whole mix. One second of
    // it outlasts the four updates of 0.1 s, so neither player ends during the test.
    auto dc = AudioStream::from_pcm(std::vector<float>(48000, 0.25f), 1, 48000);
    a->set_stream(dc);
    b->set_stream(dc);
    a->play();
    b->play();
    f.audio.update(0.1);
    // Left and right alternate, so index 2000 is the left sample of frame 1000, past the ramp at
    // the start. Musica adds 0.25 * 0.501187, about 0.1253, and Voz its full 0.25, about 0.3753
    // together.
    EXPECT_NEAR(f.device.captured()[2000], 0.25f * 0.501187f + 0.25f, 1e-4);

    f.audio.set_bus_mute("Voz", true);
    // Clearing makes index 0 the first frame after the change, so index 2000 again leaves 1000
    // frames for the gain to settle.
    f.device.clear_captured();
    f.audio.update(0.1);
    EXPECT_NEAR(f.device.captured()[2000], 0.25f * 0.501187f, 1e-4);

    b->set_bus("Musica");  // moves while playing; the mute no longer applies
    f.device.clear_captured();
    f.audio.update(0.1);
    EXPECT_NEAR(f.device.captured()[2000], 0.5f * 0.501187f, 1e-4);

    b->set_volume_db(-80.0f);  // a player's volume also follows while it plays
    f.device.clear_captured();
    f.audio.update(0.1);
    EXPECT_NEAR(f.device.captured()[2000], 0.25f * 0.501187f, 1e-4);

    LogLines log;
    a->set_bus("NoExiste");
    // An unknown bus sends the player to Master, with one log line, instead of leaving it on
    // Musica.
    EXPECT_EQ(a->bus(), "Master");
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(AudioMixer, PitchAndSpeedResampleAndClampTheOutput) {
    // A 1000 Hz tone of a 24 kHz sound is still 1000 Hz at 48 kHz; pitch 2 gives 2000 Hz.
    struct Case {
        int rate;
        float pitch, speed;
        int want_period;  // output frames per cycle
    };
    // The wanted period is 48000 / (1000 * pitch * speed): at speed 0.5 that is 96 output frames.
    // The source rate has no part in it.
    const Case cases[] = {{48000, 1.0f, 1.0f, 48}, {24000, 1.0f, 1.0f, 48}, {48000, 2.0f, 1.0f, 24}, {48000, 1.0f, 0.5f, 96}};
    for (const Case& c : cases) {
        Fixture f;
        f.audio.set_playback_speed(c.speed);
        auto p = f.audio.create_player("p");
        p->set_stream(sine(1000.0, 0.5, 2.0, c.rate));
        p->set_pitch(c.pitch);
        p->play();
        f.audio.update(0.1);
        std::vector<float> left = channel(f.device.captured(), 0, 100);
        std::vector<size_t> rising;
        for (size_t i = 1; i < left.size(); ++i)
            if (left[i - 1] < 0.0f && left[i] >= 0.0f) rising.push_back(i);
        // Even the slowest case, 96 frames per cycle, has about 48 crossings in the 4700 frames
        // kept, so a failure here means the tone is missing or far too slow.
        ASSERT_GT(rising.size(), 10u);
        // A crossing is only known to the nearest frame; averaging over all cycles between the
        // first and the last makes that error small enough for the 0.1 tolerance.
        double period = static_cast<double>(rising.back() - rising.front()) / static_cast<double>(rising.size() - 1);
        EXPECT_NEAR(period, c.want_period, 0.1) << c.rate << " " << c.pitch << " " << c.speed;
    }
    Fixture f;
    auto loud = AudioStream::from_pcm(std::vector<float>(4800, 0.8f), 1, 48000);
    std::vector<std::unique_ptr<AudioPlayer>> ps;
    for (int i = 0; i < 3; ++i) {
        ps.push_back(f.audio.create_player("p"));
        ps.back()->set_stream(loud);
        ps.back()->play();
    }
    f.audio.update(0.05);
    EXPECT_EQ(peak(f.device.captured()), 1.0f);  // 2.4 would wrap in the device's format
}

TEST(AudioMixer, WavLoopPointsInFrames) {
    struct Case {
        // The end is exclusive, and 0 stands for the end of the sound.
        int64_t start, end;
        std::vector<int> want;  // source frames heard, in order
    };
    auto seq = [](int from, int to) {
        std::vector<int> v;
        for (int i = from; i < to; ++i) v.push_back(i);
        return v;
    };
    auto cat = [](std::vector<std::vector<int>> parts) {
        std::vector<int> v;
        for (auto& p : parts) v.insert(v.end(), p.begin(), p.end());
        return v;
    };
    // Each list holds 200 frames, the length of the first update. For 20..60 the first pass gives
    // 60 frames, three loops of 40 bring it to 180, and the last 20 stop halfway through a loop.
    // The 59..60 case repeats a single frame 140 times.
    const Case cases[] = {
        {20, 60, cat({seq(0, 60), seq(20, 60), seq(20, 60), seq(20, 60), seq(20, 40)})},
        {0, 0, cat({seq(0, 100), seq(0, 100)})},
        {90, 0,
         cat({seq(0, 100), seq(90, 100), seq(90, 100), seq(90, 100), seq(90, 100), seq(90, 100), seq(90, 100), seq(90, 100),
              seq(90, 100), seq(90, 100), seq(90, 100)})},
        {59, 60, cat({seq(0, 60), std::vector<int>(140, 59)})},
    };
    auto wav = AudioStream::from_bytes(ramp_wav(100), "rampa");
    ASSERT_TRUE(wav);
    for (const Case& c : cases) {
        Fixture f;
        auto p = f.audio.create_player("bucle");
        p->set_stream(wav->looped(c.start, c.end));
        int finished = 0;
        p->finished.connect([&] { ++finished; });
        p->play();
        f.audio.update(200.0 / 48000.0);
        EXPECT_EQ(positions(channel(f.device.captured(), 0)), c.want) << c.start << ".." << c.end;
        // Half a second more takes every case through many further loops, and none of them may
        // count as a finish.
        for (int i = 0; i < 30; ++i) f.audio.update(FRAME);
        EXPECT_EQ(finished, 0);
        EXPECT_TRUE(p->is_playing());
    }
}

TEST(AudioMixer, OggLoopsBackToItsStartInSeconds) {
    // Streamed (decoder seeks back) and decoded at load (samples jump back) must sound the same.
    auto streamed = AudioStream::load(FIXTURES + "sweep_mono_48k.ogg", AudioStream::OggMode::Stream);
    auto decoded = AudioStream::load(FIXTURES + "sweep_mono_48k.ogg", AudioStream::OggMode::Decode);
    ASSERT_TRUE(streamed && decoded);
    ASSERT_EQ(streamed->format(), AudioStream::Format::Vorbis);
    const int n = static_cast<int>(streamed->frame_count());
    std::vector<float> once;
    {
        // The sound played once through the same mixer is the reference, so coding loss and the
        // ramp at the start are in both sides and only the loop joins can differ.
        Fixture f;
        auto p = f.audio.create_player("una_vez");
        p->set_stream(streamed);
        p->play();
        f.audio.update(static_cast<double>(n) / 48000.0);
        once = channel(f.device.captured(), 0);
    }
    ASSERT_EQ(static_cast<int>(once.size()), n);
    ASSERT_GT(peak(once), 0.5f);
    for (auto [ogg, start] :
         {std::pair{streamed, 0.0}, {streamed, 0.25}, {streamed, 0.1234}, {decoded, 0.0}, {decoded, 0.1234}}) {
        Fixture f;
        auto p = f.audio.create_player("bucle");
        p->set_stream(ogg->looped_at_seconds(start));
        p->play();
        f.audio.update(3.0 * n / 48000.0);
        std::vector<float> out = channel(f.device.captured(), 0);
        // A loop start is cut to a whole frame: 0.1234 s is 5923.2 frames, so the loop begins at
        // 5923.
        const int s = static_cast<int>(start * 48000);
        // Heard: the whole sound, then from the loop start to the end, twice, then part of a third.
        std::vector<float> want(once.begin(), once.end());
        while (want.size() < out.size()) want.insert(want.end(), once.begin() + s, once.end());
        // The passes are added whole and can run beyond the capture, so the surplus is cut off.
        want.resize(out.size());
        float worst = 0.0f;
        for (size_t i = 0; i < out.size(); ++i) worst = std::max(worst, std::fabs(out[i] - want[i]));
        EXPECT_LT(worst, 1e-4f) << "loop from " << start << " s, streamed " << (ogg == streamed);
        EXPECT_TRUE(p->is_playing());
    }
}

TEST(AudioPlayer, FinishedArrivesOnTheNullDeviceAfterTheSoundsLength) {
    struct Case {
        const char* name;
        float pitch, speed;
        int want_frame;  // the update (at 60 per second) that delivers "finished"
    };
    // The wanted update is 30 / (pitch * speed), rounded up. With both at 2 the half-second sound
    // lasts 0.125 s, or 7.5 updates, so its finish comes with the 8th.
    const Case cases[] = {
        {"normal", 1.0f, 1.0f, 30},     {"pitch_2", 2.0f, 1.0f, 15}, {"pitch_half", 0.5f, 1.0f, 60},
        {"speed_half", 1.0f, 0.5f, 60}, {"both", 2.0f, 2.0f, 8},  // 7.5 frames
    };
    for (const Case& c : cases) {
        Fixture f;
        f.audio.set_playback_speed(c.speed);
        auto p = f.audio.create_player("sfx");
        p->set_stream(sine(440.0, 0.5, 0.5));
        p->set_pitch(c.pitch);
        int finished = 0;
        p->finished.connect([&] { ++finished; });
        p->play();
        // A player counts as playing from the call itself, before any sound has been mixed.
        EXPECT_TRUE(p->is_playing());
        int frames = frames_until(f.audio, [&] { return finished > 0; });
        EXPECT_EQ(frames, c.want_frame) << c.name;
        EXPECT_FALSE(p->is_playing()) << c.name;
        // Another second of updates would show a finish delivered twice.
        for (int i = 0; i < 60; ++i) f.audio.update(FRAME);
        EXPECT_EQ(finished, 1) << c.name;
    }
}

TEST(AudioPlayer, StopRestartAndPauseModes) {
    Fixture f;
    auto sound = sine(440.0, 0.5, 0.5);
    auto p = f.audio.create_player("sfx");
    p->set_stream(sound);
    int finished = 0;
    p->finished.connect([&] { ++finished; });

    // Stopped: no "finished".
    p->play();
    for (int i = 0; i < 10; ++i) f.audio.update(FRAME);
    p->stop();
    EXPECT_FALSE(p->is_playing());
    // A full second is longer than the sound, so a finish that stop() had merely delayed would
    // show up here.
    for (int i = 0; i < 60; ++i) f.audio.update(FRAME);
    EXPECT_EQ(finished, 0);

    // play() while playing starts over: the sound ends 0.5 s after the last play.
    p->play();
    for (int i = 0; i < 20; ++i) f.audio.update(FRAME);
    p->play();
    // The 20 updates before the second play() do not count; had the sound simply gone on, the
    // finish would come after 10.
    EXPECT_EQ(frames_until(f.audio, [&] { return finished > 0; }), 30);

    // A player that pauses with the game holds still; one that keeps running does not.
    auto keeps = f.audio.create_player("musica");
    // No pause mode is set on this player, so the test also fixes the default: it runs on through
    // a game pause.
    keeps->set_stream(sound);
    int keeps_finished = 0;
    keeps->finished.connect([&] { ++keeps_finished; });
    p->set_pause_mode(AudioPlayer::PauseMode::WithGame);
    finished = 0;
    p->play();
    keeps->play();
    for (int i = 0; i < 10; ++i) f.audio.update(FRAME);
    f.audio.set_game_paused(true);
    for (int i = 0; i < 25; ++i) f.audio.update(FRAME);
    // This player has had 35 updates and its sound lasts 30, so it ended during the pause. The
    // other stands at 10, still counted as playing, and needs the 20 checked below once the game
    // resumes.
    EXPECT_EQ(keeps_finished, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(p->is_playing());
    f.audio.set_game_paused(false);
    EXPECT_EQ(frames_until(f.audio, [&] { return finished > 0; }), 20);

    // Mute-all silences but time goes on.
    f.audio.set_mute_all(true);
    finished = 0;
    p->play();
    f.device.clear_captured();
    EXPECT_EQ(frames_until(f.audio, [&] { return finished > 0; }), 30);
    // After the 256-frame fade-out that avoids a click.
    EXPECT_EQ(peak(channel(f.device.captured(), 0, 256)), 0.0f);
}

TEST(AudioPlayer, StoppingMidSoundFadesOutInsteadOfClicking) {
    Fixture f;
    // A held level: any step in the output after the start is the stop's own doing.
    auto level = AudioStream::from_pcm(std::vector<float>(48000, 0.5f), 1, 48000);
    auto p = f.audio.create_player("sfx");
    p->set_stream(level);
    p->play();
    for (int i = 0; i < 5; ++i) f.audio.update(FRAME);
    // The capture holds two floats per frame, so five updates of 800 frames make the last index
    // 3999.
    const size_t before = f.device.captured().size() / 2 - 1;  // the last frame before the stop
    p->stop();
    for (int i = 0; i < 5; ++i) f.audio.update(FRAME);
    // Starting at the last frame before the stop puts the join itself among the steps measured.
    const std::vector<float> left = channel(f.device.captured(), 0, before);
    ASSERT_NEAR(left[0], 0.5f, 1e-6);
    ASSERT_GT(left.size(), 1000u);
    float worst_step = 0.0f;
    for (size_t i = 1; i < left.size(); ++i) worst_step = std::max(worst_step, std::fabs(left[i] - left[i - 1]));
    // A hard cut would be one step of 0.5. Staying under 0.01 spreads the drop over more than 50
    // frames, and the next check wants it finished within 200.
    EXPECT_LT(worst_step, 0.01f);
    EXPECT_EQ(peak(std::vector<float>(left.begin() + 200, left.end())), 0.0f);  // and then silence
}

TEST(AudioPlayer, AFreedPlayersLateFinishReachesNoOtherPlayer) {
    Fixture f;
    auto blip = sine(440.0, 0.5, 0.05);
    auto first = f.audio.create_player("uno");
    first->set_stream(blip);
    first->play();
    f.audio.update(FRAME);
    // advance() runs the device without delivering finishes as update() does, which is how the
    // sound can be over while its player has not been told.
    f.device.advance(0.2);  // the sound ends on the audio side; its "finished" is still queued
    first.reset();
    auto second = f.audio.create_player("dos");  // may take the freed voice
    second->set_stream(sine(440.0, 0.5, 1.0));
    int finished = 0;
    second->finished.connect([&] { ++finished; });
    second->play();
    f.audio.update(FRAME);
    // If the queued finish were matched by voice alone, a reused voice would report the second
    // player done here, one update into its one-second sound.
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(second->is_playing());
}

TEST(AudioPlayer, FinishedSlotsMayReplayOrDestroyPlayers) {
    Fixture f;
    auto sound = sine(440.0, 0.5, 0.1);
    auto a = f.audio.create_player("a");
    auto b = f.audio.create_player("b");
    a->set_stream(sound);
    b->set_stream(sound);
    int a_done = 0;
    a->finished.connect([&] {
        // The first two finishes start the sound again and the third does not, so the count rests
        // at 3. Each play lasts 6 updates, well within the 60 below.
        if (++a_done < 3) a->play();  // chained replays
        b.reset();                    // a slot frees another player that finished in the same pass
    });
    // Both sounds end in the same update, and the first player's slot frees this one. Delivery
    // must therefore check that a player still exists before signalling it. The test relies on the
    // player made and started first being served first.
    b->finished.connect([&] { ADD_FAILURE() << "b was destroyed before its turn"; });
    a->play();
    b->play();
    for (int i = 0; i < 60; ++i) f.audio.update(FRAME);
    EXPECT_EQ(a_done, 3);
    EXPECT_EQ(f.audio.player_count(), 1);
    a.reset();
    EXPECT_EQ(f.audio.player_count(), 0);
}

TEST(AudioPlayer, StreamsOtherRatesAndReleasesVoices) {
    Fixture f;
    auto ogg = AudioStream::load(FIXTURES + "tone_stereo_44k.ogg", AudioStream::OggMode::Stream);
    auto wav = AudioStream::load(FIXTURES + "tone_24bit_22k.wav");
    ASSERT_TRUE(ogg && wav);
    for (const auto& s : {ogg, wav}) {
        auto p = f.audio.create_player("p");
        p->set_stream(s);
        int finished = 0;
        p->finished.connect([&] { ++finished; });
        p->play();
        int frames = frames_until(f.audio, [&] { return finished > 0; });
        // A finish is only seen at an update, so it can come up to one frame after the true end;
        // the 1e-9 absorbs rounding.
        EXPECT_NEAR(frames * FRAME, s->length_seconds(), FRAME + 1e-9);
    }
    // Making and dropping many players and plays leaves no voice behind.
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<AudioPlayer>> ps;
        // 128 players is the most that may exist at once, and the next request gets null and one
        // log line. Rounds two and three can fill up again only if dropping the vector gives back
        // every voice, even with sounds still playing.
        for (int i = 0; i < 128; ++i) {
            ps.push_back(f.audio.create_player("x"));
            ASSERT_TRUE(ps.back());
            ps.back()->set_stream(i % 2 ? ogg : wav);
            ps.back()->play();
        }
        LogLines log;
        EXPECT_FALSE(f.audio.create_player("de_mas"));
        EXPECT_EQ(log.lines.size(), 1u);
        f.audio.update(FRAME);
    }
    EXPECT_EQ(f.audio.player_count(), 0);
    auto none = f.audio.create_player("sin_sonido");
    // Without a stream there is nothing to play, so the player stays stopped.
    none->play();
    EXPECT_FALSE(none->is_playing());
}

TEST(AudioServer, PlaysThroughTheSdlDevice) {
    {
        // Under ctest SDL_AUDIODRIVER=dummy: a real device thread pulls the mix.
        AudioServer audio;
        if (!audio.has_real_device()) GTEST_SKIP() << "no SDL audio driver here";
        EXPECT_STREQ(audio.device_name(), "dummy");
        auto p = audio.create_player("p");
        p->set_stream(sine(440.0, 0.5, 0.05));
        // The slot runs inside update(), on this thread and not the device's, so a plain bool is
        // enough.
        bool finished = false;
        p->finished.connect([&] { finished = true; });
        p->play();
        // The device pulls sound in real time, so the loop polls for it: up to 400 waits of 5 ms,
        // about 2 s for a sound of 0.05 s, which leaves room for a busy machine. It ends as soon
        // as the finish arrives.
        for (int i = 0; i < 400 && !finished; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            audio.update(0.005);
        }
        EXPECT_TRUE(finished);
    }
}

TEST(AudioServer, FallsBackToTheNullDeviceWhenNoneOpens) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    {
        AudioServer audio;
        EXPECT_FALSE(audio.has_real_device());
        EXPECT_STREQ(audio.device_name(), "null");
        EXPECT_NE(audio.null_device(), nullptr);
    }
    // A variable that was not set is removed again, not left empty, so later tests in this process
    // pick their driver as before.
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioServer, NullDeviceShrugsOffBrokenFrameTimes) {
    Fixture f;
    // Negative, NaN and zero times all mix nothing.
    for (double dt : {-1.0, std::nan(""), 0.0}) f.audio.update(dt);
    EXPECT_EQ(f.device.frames_mixed(), 0);
    f.audio.update(INFINITY);
    f.audio.update(1e12);
    // One update adds at most 10 s of sound: infinity and 1e12 give 480000 frames each, 960000 in
    // all.
    EXPECT_EQ(f.device.frames_mixed(), 2 * 10 * 48000);
}

TEST(AudioServer, DecibelConversions) {
    EXPECT_FLOAT_EQ(AudioServer::db_to_linear(0.0f), 1.0f);
    EXPECT_NEAR(AudioServer::db_to_linear(-6.0f), 0.501187f, 1e-6);
    // -80 dB is the floor and maps to exactly zero; the plain formula would give 0.0001 and leave
    // a faint sound.
    EXPECT_EQ(AudioServer::db_to_linear(-80.0f), 0.0f);
    EXPECT_EQ(AudioServer::db_to_linear(-200.0f), 0.0f);
    EXPECT_NEAR(AudioServer::linear_to_db(0.5f), -6.0206f, 1e-3);
    EXPECT_EQ(AudioServer::linear_to_db(0.0f), -80.0f);
    // The other direction stops at the same floor: 1e-9 would be -180 dB, and zero has no finite
    // logarithm.
    EXPECT_EQ(AudioServer::linear_to_db(1e-9f), -80.0f);
}
