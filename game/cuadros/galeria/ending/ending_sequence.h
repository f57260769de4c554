#pragma once
// EndingSequence: the end of the game. It records the game as completed at once, plays the ending
// cinematic, then the credits, records the completion again, and returns to the title screen.

#include <string>

#include "engine/core/signal.h"
#include "engine/ui/control.h"

namespace kelvo {

class CreditsScreen;
class EndingCinematic;

class EndingSequence : public Control {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/galeria/ending/ending_sequence";
    static constexpr const char* TITLE_SCENE = "game/screens/title_screen";

    EndingSequence();
    ~EndingSequence() override;

    bool auto_continue = true;
    // "cinematic", "credits" or "done".
    std::string stage = "cinematic";
    EndingCinematic* cinematic = nullptr;
    CreditsScreen* credits = nullptr;
    bool completed_saved = false;

    Signal<> sequence_finished;

    void enter_tree() override;

private:
    void mark_completed();
    void start_credits();
    void credits_done();

    bool built_ = false;
};

}  // namespace kelvo
