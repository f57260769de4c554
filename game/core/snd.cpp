#include "game/core/snd.h"

#include "engine/core/object.h"
#include "game/core/audio.h"

namespace kelvo {

namespace {
// A weak handle to the service, so a freed Audio can never be reached through Snd.
WeakRef<Audio>& bound() {
    static WeakRef<Audio> ref;
    return ref;
}
}  // namespace

Audio* Snd::audio() { return bound().get(); }

void Snd::bind(Audio* audio) { bound() = WeakRef<Audio>(audio); }

void Snd::unbind(Audio* audio) {
    if (bound().get() == audio) bound().reset();
}

void Snd::sfx(const std::string& id, double pitch) {
    if (Audio* a = audio()) a->sfx(id, pitch);
}

void Snd::loop(const std::string& id, bool on) {
    if (Audio* a = audio()) {
        if (on)
            a->loop_start(id);
        else
            a->loop_stop(id);
    }
}

void Snd::music(const std::string& id) {
    if (Audio* a = audio()) a->play_music(id);
}

}  // namespace kelvo
