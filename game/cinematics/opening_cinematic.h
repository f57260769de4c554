#pragma once
// OpeningCinematic: the story's opening before the workshop. Eight narrated lines over two painted
// images (the great canvas for the first five, the hero for the last three), each image painted in
// and slowly pushed in while its lines are spoken, with subtitles and hold-to-skip. After the last
// line, or a skip, it changes to the workshop level. Built in code on entering the tree; its gaps
// run in real time. A voice that never reports its end (muted sound, a stuck player) is given up
// on after its catalogue length plus VOICE_GRACE, so the opening can never wait for ever.

#include <array>
#include <string>

#include "engine/core/signal.h"
#include "engine/ui/control.h"
#include "game/cinematics/narration.h"

namespace kelvo {

class Audio;
class CinePanel;
class SkipHold;
class SubtitleBar;

class OpeningCinematic : public Control {
public:
    static constexpr int LINE_COUNT = 8;
    static constexpr std::array<const char*, 2> IMAGES{"assets/cine/apertura_lienzo.png", "assets/cine/apertura_heroe.png"};
    static constexpr std::array<const char*, LINE_COUNT> LINES{"narr_01", "narr_02", "narr_03", "narr_04",
                                                               "narr_05", "narr_06", "narr_07", "narr_08"};
    static constexpr std::array<int, LINE_COUNT> LINE_IMAGE{0, 0, 0, 0, 0, 1, 1, 1};
    // The pause after each voice line ends, in real seconds.
    static constexpr double GAP = 0.45;
    // Without the sound service: how long each line shows, and what it counts for in the push-in.
    static constexpr double SILENT_LINE = 2.0;
    static constexpr double SILENT_VOICE = 5.0;
    // An image's push-in lasts at least this long, however short its lines.
    static constexpr double MIN_IMAGE_SECONDS = 8.0;
    // How long past its catalogue length a voice may run before the opening moves on without it.
    static constexpr double VOICE_GRACE = 1.0;
    static constexpr const char* SCENE_ID = "game/cinematics/apertura";
    static constexpr const char* NEXT_SCENE = "game/screens/intro_level";
    static constexpr const char* MUSIC = "title";
    // The speaker whose name is never shown.
    static constexpr const char* NARRATOR = "narrador";

    using LineSeconds = std::array<double, LINE_COUNT>;
    // Each line's voice length from the catalogue (SILENT_VOICE each without the service).
    static LineSeconds line_seconds(const Audio* audio);
    // The push-in of an image: its lines' lengths plus a GAP each, at least MIN_IMAGE_SECONDS.
    static double image_seconds(int image, const LineSeconds& lines);

    explicit OpeningCinematic(std::string name = "OpeningCinematic");
    ~OpeningCinematic() override;

    // Change to NEXT_SCENE when finished.
    bool auto_continue = true;
    // The line being shown; -1 before the first.
    int line_index = -1;
    bool done = false;
    bool was_skipped = false;
    CinePanel* panel = nullptr;
    SubtitleBar* subtitles = nullptr;
    SkipHold* skip = nullptr;

    // The voice id of the current line; "" before the first and after the last.
    std::string current_id() const;
    // Finishes as skipped, unless already finished.
    void skip_now();
    // One step of the gap and of the wait for a voice, in real seconds.
    void advance(double delta);

    // Emitted once, with whether it was skipped, before the scene changes.
    Signal<bool> finished;

    void enter_tree() override;
    void process(double dt) override;

private:
    void build();
    void next_line();
    void finish(bool skipped);

    bool built_ = false;
    Narration narration_{GAP};
};

}  // namespace kelvo
