#include "sdl_audio_device.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "mixer.h"

namespace kelvo {

namespace {
// 1024 frames is about 21 ms at 48 kHz: low enough for hits to feel immediate, safe on slow machines.
constexpr int DEVICE_FRAMES = 1024;
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(Mixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_info("Sin sonido: %s", SDL_GetError());
        return nullptr;
    }
    auto device = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(mixer, 0));
    SDL_AudioSpec want{};
    want.freq = Mixer::RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = DEVICE_FRAMES;
    want.callback = &SdlAudioDevice::callback;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the card wants, the mixer always sees this format.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        log_info("Sin sonido: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->id_ = id;
    SDL_PauseAudioDevice(id, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (id_ != 0) {
        SDL_CloseAudioDevice(id_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

const char* SdlAudioDevice::name() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver ? driver : "sdl";
}

void SdlAudioDevice::callback(void* self, unsigned char* stream, int len) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    device->mixer_.mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

}  // namespace kelvo
