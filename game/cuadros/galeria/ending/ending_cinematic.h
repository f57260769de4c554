#pragma once
// EndingCinematic: the ending told in three narrated lines over the final image, with the ending
// music. Each line waits for its voice and then a short gap; a line whose voice the catalogue lacks
// stands 2 s, and a voice that never reports its end is given up on after its length plus
// VOICE_GRACE. It neither pauses the game nor removes itself: its owner does.

#include <array>
#include <string>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/ui/control.h"
#include "game/cinematics/narration.h"

namespace kelvo {

class CinePanel;
class SkipHold;
class SubtitleBar;

class EndingCinematic : public Control {
public:
    static constexpr const char* IMAGE_PATH = "assets/cine/final.png";
    static constexpr std::array<const char*, 3> LINES{"final_narr_01", "final_narr_02", "final_narr_03"};
    static constexpr const char* MUSIC = "ending_theme";
    static constexpr const char* NARRATOR = "narrador";
    static constexpr double GAP = 0.45;
    static constexpr double SILENT_VOICE = 6.0;
    static constexpr double UNKNOWN_LINE = 2.0;
    static constexpr double MIN_IMAGE_SECONDS = 14.0;
    static constexpr double VOICE_GRACE = 1.0;

    EndingCinematic();
    ~EndingCinematic() override;

    int line_index = -1;
    bool done = false;
    bool was_skipped = false;
    CinePanel* panel = nullptr;
    SubtitleBar* subtitles = nullptr;
    SkipHold* skip = nullptr;

    std::string current_id() const;
    void advance(double delta);
    void skip_now();

    Signal<bool> finished;

    void enter_tree() override;
    void process(double dt) override;

private:
    void next_line();
    void finish(bool skipped);

    bool built_ = false;
    Narration narration_{GAP};
};

}  // namespace kelvo
