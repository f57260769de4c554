#pragma once
// BorronCinematic: the short scene before the fight with Difuso. A still of the blot revealed by
// paint, its spoken challenge under a subtitle, then the completion step (the level opens the
// arena). The game is paused while it plays; it counts real time. A voice that never reports its end
// (muted sound, a stuck player) is given up on after its catalogue length plus VOICE_GRACE.

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/scene/canvas_layer.h"
#include "game/cinematics/narration.h"

namespace kelvo {

class CinePanel;
class SkipHold;
class SubtitleBar;

class BorronCinematic : public CanvasLayer {
public:
    static constexpr int LAYER = 108;
    static constexpr const char* IMAGE_PATH = "assets/cine/borron.png";
    static constexpr const char* VOICE_ID = "borron_intro";
    static constexpr const char* SPEAKER = "Difuso";
    static constexpr const char* FALLBACK_LINE =
        "Has devuelto el color a los ocho cuadros. Qué esfuerzo tan bonito. Ahora mira cómo lo emborrono todo.";
    static constexpr double TAIL = 0.55;
    static constexpr double SILENT_VOICE = 10.0;
    static constexpr double UNKNOWN_VOICE_TAIL = 1.5;
    static constexpr double MIN_IMAGE_SECONDS = 8.0;
    static constexpr double VOICE_GRACE = 1.0;

    BorronCinematic();
    ~BorronCinematic() override;

    bool playing = false;
    bool was_skipped = false;
    CinePanel* panel = nullptr;
    SubtitleBar* subtitles = nullptr;
    SkipHold* skip = nullptr;
    // Seconds until the end; negative while waiting for the voice.
    double tail_left() const { return narration_.pause_left(); }

    // Shows and starts the cinematic; `done` runs when it ends, however it ends.
    void play(std::function<void()> done = {});
    void advance(double delta);
    void skip_now();

    Signal<bool> finished;

    void enter_tree() override;
    // Taken away while playing, it lets go of the pause it holds.
    void exit_tree() override;
    void process(double dt) override;

private:
    void build();
    void finish(bool skipped);

    std::function<void()> done_;
    // The voice's wait and the tail after it.
    Narration narration_{TAIL};
    bool built_ = false;
};

}  // namespace kelvo
