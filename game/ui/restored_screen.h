#pragma once
// RestoredScreen: what a completed level shows over a dark veil: "Cuadro restaurado", the time and
// the deaths, a reward line when the level gave something, and one button back to the stage
// select. It holds the game's pause as its own owner while it shows. The button dismisses it at
// once; a tap anywhere or the system's back request only from TAP_DELAY real seconds after it
// opened, so a finger still on the glass from the fight does not skip it.

#include <string>

#include "engine/core/signal.h"
#include "engine/scene/canvas_layer.h"

namespace kelvo {

class Button;
class Control;
class Label;

class RestoredScreen : public CanvasLayer {
public:
    static constexpr const char* NAME = "Restored";
    static constexpr double TAP_DELAY = 0.35;
    static constexpr const char* TITLE = "Cuadro restaurado";
    static constexpr const char* BUTTON = "Volver al selector";

    RestoredScreen();

    // Real seconds since the screen last opened.
    double seconds_open = 0.0;

    void show_result(double seconds, int deaths, const std::string& reward = "");
    // Minutes and seconds, "%02d:%02d", of the seconds rounded half away from zero.
    static std::string format_time(double seconds);
    bool is_open() const { return is_visible(); }
    void press_continue();
    std::string result_text() const;
    std::string reward_text() const;
    std::string button_text() const;
    Label* reward_label() const { return reward_; }
    Button* button() const { return button_; }

    Signal<> finished;

    void enter_tree() override;
    void process(double dt) override;
    void input(InputEvent& event) override;

private:
    void build();
    void close();

    Control* root_ = nullptr;
    Label* stats_ = nullptr;
    Label* reward_ = nullptr;
    Button* button_ = nullptr;
};

}  // namespace kelvo
