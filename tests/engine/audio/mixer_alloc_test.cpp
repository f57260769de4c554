// The mixer runs on the sound card's thread, where a call into the allocator can stall long enough
// to click. This program (kelvo_mixer_alloc_tests, this file alone) counts every C++ allocation, so
// mixing can be shown to make none. Every form of new and delete goes through malloc and free here,
// the ones that take std::nothrow too, so nothing allocated one way is freed another.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/audio/audio_server.h"
#include "null_audio_device.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* counted_alloc(std::size_t n) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return counted_alloc(n); }
void* operator new[](std::size_t n) { return counted_alloc(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept { return operator new(n, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

using namespace kelvo;

TEST(AudioMixer, MixingAllocatesNothing) {
    AudioServer audio(AudioServer::DeviceChoice::Null);
    audio.add_bus("Efectos");
    const std::string fixtures = std::string(KELVO_SOURCE_ROOT) + "/tests/fixtures/audio/";
    auto streamed = AudioStream::load(fixtures + "tone_stereo_44k.ogg", AudioStream::OggMode::Stream);
    auto decoded = AudioStream::load(fixtures + "sweep_mono_48k.ogg", AudioStream::OggMode::Decode);
    auto wav = AudioStream::load(fixtures + "tone_24bit_22k.wav");
    ASSERT_TRUE(streamed && decoded && wav);
    // Every kind of voice at once: one-shots that end mid-pull, loops that wrap and seek, pitches.
    const std::shared_ptr<const AudioStream> kinds[] = {
        streamed, decoded, wav, streamed->looped_at_seconds(0.1), decoded->looped(100, 2000), wav->looped(0)};
    std::vector<std::unique_ptr<AudioPlayer>> players;
    for (int i = 0; i < 36; ++i) {
        players.push_back(audio.create_player("p", i % 2 ? "Efectos" : "Master"));
        players.back()->set_stream(kinds[i % 6]);
        players.back()->set_pitch(0.5f + 0.1f * static_cast<float>(i % 12));
        players.back()->play();
    }
    audio.set_bus_volume_db("Efectos", -6.0f);
    NullAudioDevice& device = *audio.null_device();
    counting = true;
    device.advance(2.0);  // takes the commands, plays everything out, loops several times
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    audio.update(0.0);
    players.clear();
}
