// What mixing costs: 32 players sounding at once for one second of 48 kHz stereo output, through
// two buses. "core_pct" is the share of one core that second of audio takes.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_server.h"
#include "null_audio_device.h"

using namespace kelvo;

namespace {

constexpr int PLAYERS = 32;

std::shared_ptr<const AudioStream> tone(int rate, int channels, double seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * rate) * static_cast<size_t>(channels));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.1f * static_cast<float>(std::sin(0.05 * static_cast<double>(i)));
    return AudioStream::from_pcm(std::move(s), channels, rate);
}

void mix_players(benchmark::State& state, const std::shared_ptr<const AudioStream>& sound, bool varied_pitch) {
    AudioServer audio(AudioServer::DeviceChoice::Null);
    audio.add_bus("Efectos");
    audio.add_bus("Musica");
    audio.set_bus_volume_db("Efectos", -6.0f);
    std::vector<std::unique_ptr<AudioPlayer>> players;
    for (int i = 0; i < PLAYERS; ++i) {
        players.push_back(audio.create_player("p", i % 2 ? "Efectos" : "Musica"));
        players.back()->set_stream(sound->looped(0));
        players.back()->set_volume_db(-12.0f);
        if (varied_pitch) players.back()->set_pitch(0.75f + 0.5f * static_cast<float>(i) / PLAYERS);
        players.back()->play();
    }
    audio.update(0.01);  // starts them all
    double seconds = 0.0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        audio.update(1.0);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["core_pct"] = 100.0 * seconds / static_cast<double>(state.iterations());
    players.clear();
}

void BM_Mix32Wav48k(benchmark::State& state) { mix_players(state, tone(48000, 2, 2.0), false); }
void BM_Mix32Wav44kVariedPitch(benchmark::State& state) { mix_players(state, tone(44100, 1, 2.0), true); }
// Streamed Ogg: every player decodes its own stream while it plays.
void BM_Mix32OggStreams(benchmark::State& state) {
    auto ogg = AudioStream::load(std::string(KELVO_BENCH_FIXTURES) + "/sweep_mono_48k.ogg", AudioStream::OggMode::Stream);
    if (!ogg) {
        state.SkipWithError("fixture missing");
        return;
    }
    mix_players(state, ogg, false);
}

// The main-thread cost of starting a streamed Ogg (its decoder opens and reads the headers).
void BM_PlayOggOnce(benchmark::State& state) {
    auto ogg = AudioStream::load(std::string(KELVO_BENCH_FIXTURES) + "/sweep_mono_48k.ogg", AudioStream::OggMode::Stream);
    if (!ogg) {
        state.SkipWithError("fixture missing");
        return;
    }
    AudioServer audio(AudioServer::DeviceChoice::Null);
    auto p = audio.create_player("p");
    p->set_stream(ogg);
    for (auto _ : state) {
        p->play();
        audio.update(1e-4);  // the mixer takes the new decoder and lets the previous one go
    }
    p.reset();
}

}  // namespace

BENCHMARK(BM_PlayOggOnce)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Mix32Wav48k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mix32Wav44kVariedPitch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mix32OggStreams)->Unit(benchmark::kMillisecond);
