/*
 * Looks the Audio service up again on every call and passes the id straight on, so no pointer is
 * kept that could outlive its tree.
 */
#include "game/core/snd.h"

#include "game/core/audio.h"

namespace kelvo {

void Snd::sfx(const Node* from, const std::string& id, double pitch) {
    if (Audio* a = Audio::of(from)) a->sfx(id, pitch);
}

void Snd::loop(const Node* from, const std::string& id, bool on) {
    Audio* a = Audio::of(from);
    if (!a) return;
    if (on)
        a->loop_start(id);
    else
        a->loop_stop(id);
}

void Snd::music(const Node* from, const std::string& id) {
    if (Audio* a = Audio::of(from)) a->play_music(id);
}

}  // namespace kelvo
