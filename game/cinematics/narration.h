#pragma once
// Narration: the pacing of a cinematic's spoken lines, held by the cinematic. A line waits for its
// voice to report its end, or for the voice's catalogue length plus a grace when no end comes
// (muted sound, a stuck player), and then for a gap; a line without a voice just stands a while.
// The owner feeds it real seconds and is told when the line is over. Finishing silences the voice
// and lets go of the voice watch.

#include <string>
#include <string_view>

#include "engine/core/signal.h"

namespace kelvo {

class Audio;
class Object;
class SubtitleBar;

class Narration {
public:
    // `gap`: the pause after a voice ends or is given up on, in real seconds.
    explicit Narration(double gap) : gap_(gap) {}

    // From now on the end of the current line's voice starts the gap (again, if it already runs).
    void listen(const Object* owner, Audio& audio);
    // Plays `id`'s voice and waits for its end for at most its catalogue length plus `grace`.
    void speak(Audio& audio, const std::string& id, double grace);
    // A line whose voice is not waited for: it stands `seconds`, then it is over.
    void stand(const std::string& id, double seconds);
    // One step in real seconds; true once, when the current line has just come to its end.
    bool advance(double delta);
    // Forgets the line: nothing more comes of it.
    void stop();
    // Stops and, with the sound service, silences the voice and stops listening.
    void finish(Audio* audio);

    bool waiting_for_voice() const { return voice_left_ >= 0.0; }
    // Whether voice ends are being listened for.
    bool listening() const { return voice_watch_.connected(); }
    // Real seconds left of the pause; negative while none runs.
    double pause_left() const { return pause_running_ ? pause_left_ : -1.0; }

    // Shows `id`'s subtitle on `bar`, without a name for `hidden_speaker`; the id itself when the
    // catalogue (or the sound service) has no text for it.
    static void show_subtitle(SubtitleBar& bar, const Audio* audio, const std::string& id, std::string_view hidden_speaker);

private:
    void pause(double seconds);

    double gap_;
    std::string line_;
    bool pause_running_ = false;
    double pause_left_ = 0.0;
    // Real seconds left before a silent voice counts as ended; negative while not waiting.
    double voice_left_ = -1.0;
    Connection voice_watch_;
};

}  // namespace kelvo
