#pragma once
// Private to the audio module: the part of the audio server that runs on the audio thread. The main
// thread talks to it only through a command queue, and hears back "finished" through an event
// queue; mix() takes no lock and allocates nothing.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>

#include "spsc_queue.h"

namespace kelvo {

class VoiceSource;

struct MixCommand {
    enum class Type : uint8_t { Play, Stop, SetVoice, SetBus, SetGlobal };
    Type type = Type::Stop;
    int32_t index = 0;        // voice or bus
    uint32_t generation = 0;  // Play: tags the finished event
    VoiceSource* source = nullptr;
    float gain = 1.0f;  // linear
    float pitch = 1.0f;
    int32_t bus = 0;
    bool flag = false;  // SetVoice: pauses with the game; SetBus: muted; SetGlobal: mute all
    bool game_paused = false;
    float speed = 1.0f;
};

struct MixEvent {
    int32_t voice = 0;
    uint32_t generation = 0;
};

class Mixer {
public:
    static constexpr int RATE = 48000;
    static constexpr int MAX_VOICES = 128;
    static constexpr int MAX_BUSES = 32;
    // Frames mixed per inner pass; volume changes ramp across one pass to avoid clicks.
    static constexpr int CHUNK = 256;
    static constexpr size_t CHUNK_SAMPLES = size_t{CHUNK} * 2;  // stereo
    // A sound cut off mid-wave (stopped, or its voice taken by another) fades out over this many
    // frames from the level it had, so the cut does not click.
    static constexpr int TAIL_FRAMES = 96;
    static constexpr float MIN_PITCH = 1.0f / 64.0f;
    static constexpr float MAX_PITCH = 16.0f;

    Mixer();

    // --- main thread ---
    // Commands keep their order; a full queue spills into a main-thread backlog sent later.
    void submit(const MixCommand& c);
    bool poll_event(MixEvent& e) { return events_.pop(e); }
    // Commands handed over so far, and how many of them the audio thread has applied. A source
    // retired after command N may be freed once applied() >= N.
    uint64_t submitted() const { return submitted_; }
    uint64_t applied() const { return applied_.load(std::memory_order_acquire); }
    void flush_backlog();

    // --- audio thread ---
    // Stereo interleaved float output.
    void mix(float* out, int frames);

private:
    struct Voice {
        VoiceSource* source = nullptr;
        uint32_t generation = 0;
        bool active = false;
        bool finish_pending = false;
        bool ended = false;  // the source has no more frames
        bool pause_with_game = false;
        int bus = 0;
        float gain = 1.0f, gain_now = 1.0f;
        float pitch = 1.0f;
        double frac = 0.0;
        float prev[2] = {0, 0}, next[2] = {0, 0};
        // The fade of a cut sound: its last output level, the frames left, and its bus.
        float tail[2] = {0, 0};
        int tail_left = 0, tail_bus = 0;
        int buf_pos = 0, buf_len = 0;
        std::array<float, CHUNK_SAMPLES> buf{};
    };
    struct Bus {
        float gain = 1.0f, gain_now = 1.0f;
        bool muted = false;
        bool used = false;
    };

    void apply(const MixCommand& c);
    bool fetch(Voice& v, float* frame);
    void start(Voice& v);
    void render_voice(Voice& v, float* bus_out, int frames, double step_scale);
    void cut(Voice& v);
    static void render_tail(Voice& v, float* bus_out, int frames);
    void finish(int index);

    SpscQueue<MixCommand> commands_;
    SpscQueue<MixEvent> events_;
    std::deque<MixCommand> backlog_;
    uint64_t submitted_ = 0;
    std::atomic<uint64_t> applied_{0};
    uint64_t applied_local_ = 0;

    std::array<Voice, MAX_VOICES> voices_{};
    std::array<Bus, MAX_BUSES> buses_{};
    std::array<std::array<float, CHUNK_SAMPLES>, MAX_BUSES> bus_buf_{};
    float speed_ = 1.0f;
    bool mute_all_ = false;
    bool game_paused_ = false;
};

}  // namespace kelvo
