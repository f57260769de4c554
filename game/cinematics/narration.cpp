/*
 * A line passes through up to two countdowns: the wait for its voice, then the pause. speak()
 * starts the first, stand() goes straight to the second, and advance() runs whichever is active
 * and reports the end of the pause once.
 */
#include "game/cinematics/narration.h"

#include "game/cinematics/subtitle_bar.h"
#include "game/core/audio.h"

namespace kelvo {

namespace {
// Frame steps that add up to a wait fall a rounding error short of it; that still is the wait.
constexpr double TIME_EPSILON = 1e-6;
}  // namespace

void Narration::listen(const Object* owner, Audio& audio) {
    voice_watch_ = audio.voice_finished.connect(owner, [this](const std::string& id) {
        // After stop() the line is empty, so a late end is ignored, as is the end of another
        // voice.
        if (!line_.empty() && id == line_) pause(gap_);
    });
}

void Narration::speak(Audio& audio, const std::string& id, double grace) {
    line_ = id;
    pause_running_ = false;
    // Set before playback starts, so an end reported during play_voice() is not overwritten.
    voice_left_ = audio.duration_of(id) + grace;
    audio.play_voice(id);
}

void Narration::stand(const std::string& id, double seconds) {
    line_ = id;
    pause(seconds);
}

void Narration::pause(double seconds) {
    voice_left_ = -1.0;
    pause_running_ = true;
    pause_left_ = seconds;
}

bool Narration::advance(double delta) {
    if (voice_left_ >= 0.0) {
        voice_left_ -= delta;
        // No end came: carry on as if the voice had ended.
        if (voice_left_ <= TIME_EPSILON) pause(gap_);
        // The step that ends the wait takes nothing off the gap, which starts whole at the next
        // one.
        return false;
    }
    if (!pause_running_) return false;
    pause_left_ -= delta;
    if (pause_left_ > TIME_EPSILON) return false;
    pause_running_ = false;
    return true;
}

void Narration::stop() {
    line_.clear();
    pause_running_ = false;
    voice_left_ = -1.0;
}

void Narration::finish(Audio* audio) {
    stop();
    if (!audio) return;
    audio->stop_voice();
    voice_watch_.disconnect();
}

void Narration::show_subtitle(SubtitleBar& bar, const Audio* audio, const std::string& id, std::string_view hidden_speaker) {
    const Value entry = audio ? audio->subtitle(id) : Value::make_map();
    std::string who = entry["hablante"].as_text("");
    if (who == hidden_speaker) who.clear();
    bar.show_line(who, entry["texto"].as_text(id));
}

}  // namespace kelvo
