#include "null_audio_device.h"

#include <algorithm>
#include <cmath>

#include "mixer.h"

namespace kelvo {

namespace {
// Frames mixed per pull, like a real device's buffer.
constexpr int PULL_FRAMES = 1024;
// A longer stall (a debugger, a suspended machine) is not worth mixing in full.
constexpr double MAX_STEP_SECONDS = 10.0;
}  // namespace

NullAudioDevice::NullAudioDevice(Mixer& mixer) : mixer_(mixer), scratch_(size_t{PULL_FRAMES} * 2) {}

void NullAudioDevice::set_capture(bool on) {
    capture_ = on;
    if (!on) captured_.clear();
}

void NullAudioDevice::advance(double real_dt) {
    if (!(real_dt > 0.0)) return;  // also NaN
    carry_ += std::min(real_dt, MAX_STEP_SECONDS) * Mixer::RATE;
    // A tiny tolerance so 1/60 s steps add up to whole frames instead of drifting one short.
    long long frames = static_cast<long long>(std::floor(carry_ + 1e-6));
    carry_ -= static_cast<double>(frames);
    while (frames > 0) {
        int n = frames > PULL_FRAMES ? PULL_FRAMES : static_cast<int>(frames);
        mixer_.mix(scratch_.data(), n);
        if (capture_) captured_.insert(captured_.end(), scratch_.begin(), scratch_.begin() + static_cast<ptrdiff_t>(n) * 2);
        frames -= n;
        frames_mixed_ += n;
    }
}

}  // namespace kelvo
