#pragma once
// InputRemapPage: the pause menu's controls page. A table of the eleven actions with one cell per
// device (keyboard "kb", gamepad "pad"); pressing a cell captures the next key or gamepad input as
// that action's only binding on that device, taking it from any action that had it. A line of the
// menu reports what happened (the host hands its setter in), and a button puts the default
// bindings back. The bindings, their file and the action map belong to the InputConfig service;
// without it the cells stay empty and nothing is stored.
//
// While a capture is under way every input event reaches this page in the tree's interceptor stage,
// before any widget: key presses (never repeats) are used up, Escape cancels, any other key binds a
// keyboard capture; a gamepad capture takes a button press or an axis pushed beyond 0.6 either way
// and ignores keys. Everything else passes on, so the gamepad still moves the focus during a
// keyboard capture. A binding that could not be written to "input.cfg" holds until the game closes,
// and the line says so.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/signal.h"
#include "engine/ui/box_container.h"

namespace kelvo {

class Button;
struct InputEvent;

class InputRemapPage : public VBox {
public:
    static constexpr const char* HINT = "Elige una casilla y pulsa la nueva tecla o botón. Esc cancela.";
    static constexpr const char* PROMPT_KB = "Pulsa una tecla…";
    static constexpr const char* PROMPT_PAD = "Pulsa un botón…";
    static constexpr const char* CAPTURE_FORMAT = "Reasignando «%s». Esc cancela.";
    static constexpr const char* STEAL_FORMAT = "«%s» ya no usa esa entrada: ahora es de «%s».";
    static constexpr const char* SAVED = "Guardado.";
    static constexpr const char* NOT_SAVED = "No se pudo guardar: el cambio dura hasta que cierres el juego.";
    static constexpr const char* RESET_DONE = "Valores por defecto restaurados.";
    // How far an axis must move before a gamepad capture takes it.
    static constexpr float AXIS_THRESHOLD = 0.6f;

    // The remapping under way.
    struct Capture {
        std::string action;
        std::string device;  // "kb" or "pad"
    };

    explicit InputRemapPage(std::string name = "Controls");

    // What the shared status line should read; "" empties it.
    std::function<void(const std::string&)> on_status;
    // "Volver" was pressed.
    std::function<void()> on_back;

    std::optional<Capture> capture;
    // The cells by "action|device", 22 of them.
    std::map<std::string, Button*> cells;
    Button* reset_button = nullptr;
    Button* back_button = nullptr;

    // The cell of an action on a device, or null.
    Button* cell(const std::string& action, const std::string& device) const;
    // The control focused when the page shows: the keyboard cell of "jump".
    Control* first_focus() const;
    bool is_capturing() const { return capture.has_value(); }
    // Starts capturing for a cell, ending any capture under way first.
    void begin_capture(const std::string& action, const std::string& device);
    // Ends a capture without storing anything and empties the status line; nothing without one.
    void cancel_capture();
    // The default bindings, at once and without the file.
    void reset_defaults();
    // Every cell from the current bindings (the cell being captured keeps its prompt).
    void refill();

    void enter_tree() override;
    void exit_tree() override;
    void input(InputEvent& event) override;

private:
    void build();
    void commit(const InputEvent& event);
    void status(const std::string& text);
    void menu_ok();

    bool built_ = false;
    Connection bindings_watch_;
};

}  // namespace kelvo
