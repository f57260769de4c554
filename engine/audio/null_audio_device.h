#pragma once
// The silent device used when no sound card opens (CI, tests, servers). It mixes exactly as much
// audio as real time has passed, so playback positions, loops and "finished" behave as they would
// with speakers. Tests can keep what it mixed to measure levels.

#include <vector>

#include "engine/audio/audio_device.h"

namespace kelvo {

class Mixer;

class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(Mixer& mixer);
    bool is_null() const override { return true; }
    const char* name() const override { return "null"; }
    // Mixes real_dt seconds of audio (fractions of a frame carry over to the next call); at most
    // 10 s per call, and nothing for a negative or NaN time.
    void advance(double real_dt) override;

    // Keeps every mixed stereo frame from now on (interleaved left, right), or stops keeping them.
    void set_capture(bool on);
    const std::vector<float>& captured() const { return captured_; }
    void clear_captured() { captured_.clear(); }
    // Frames mixed since the device was made.
    long long frames_mixed() const { return frames_mixed_; }

private:
    Mixer& mixer_;
    double carry_ = 0.0;
    long long frames_mixed_ = 0;
    bool capture_ = false;
    std::vector<float> scratch_;
    std::vector<float> captured_;
};

}  // namespace kelvo
