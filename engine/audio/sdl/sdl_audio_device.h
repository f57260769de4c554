#pragma once
// Private: the SDL sound card output, 48 kHz stereo float, pulling from the mixer on SDL's thread.

#include <memory>

#include "engine/audio/audio_device.h"

namespace kelvo {

class Mixer;

class SdlAudioDevice : public AudioDevice {
public:
    // Null when SDL has no usable output (no card, no sound server); the reason is logged.
    static std::unique_ptr<SdlAudioDevice> open(Mixer& mixer);
    ~SdlAudioDevice() override;
    bool is_null() const override { return false; }
    const char* name() const override;

private:
    SdlAudioDevice(Mixer& mixer, unsigned id) : mixer_(mixer), id_(id) {}
    static void callback(void* self, unsigned char* stream, int len);

    Mixer& mixer_;
    unsigned id_ = 0;
};

}  // namespace kelvo
