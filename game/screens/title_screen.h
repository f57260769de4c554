#pragma once
// TitleScreen: the game's first screen, and where the pause menu and the ending return. The title
// over a slowly panning image of the opening, with "Nueva partida" (asking first when it would
// overwrite a save), "Continuar" (only with a save), "Opciones" (the options form as an overlay)
// and "Salir"; a badge once the whole game is completed. One full-screen widget built in code on
// entering the tree. Every missing service is tolerated.
//
// A save that cannot be read is never played on with empty progress: "Continuar" then stays on
// this screen and says so in the confirmation panel, and the file is left as it was.
//
// Exactly one of three views takes input: the menu, the confirmation panel, the options overlay.
// Back (the interface's cancel left unused, or the system's back request) closes the overlay,
// else the panel, else does nothing and leaves the cancel to others.

#include <string>

#include "engine/core/signal.h"
#include "engine/ui/control.h"

namespace kelvo {

class Button;
class CinePanel;
class Label;
class OptionsPanel;
class Panel;
class UpdateNotice;
class VBox;

class TitleScreen : public Control {
public:
    static constexpr const char* SCENE_ID = "game/screens/title_screen";
    static constexpr const char* OPENING_SCENE = "game/cinematics/apertura";
    static constexpr const char* INTRO_SCENE = "game/screens/intro_level";
    static constexpr const char* SELECT_SCENE = "game/screens/stage_select";
    static constexpr const char* CONFIRM_TEXT = "Se perderá el progreso. ¿Continuar?";
    static constexpr const char* LOAD_FAILED_TEXT = "No se puede leer la partida guardada; el archivo queda como estaba.";
    // Seconds each background image shows before the other is painted in.
    static constexpr double BACKGROUND_SECONDS = 26.0;
    static constexpr const char* MUSIC = "title";

    enum class View { Menu, Confirm, Options };

    TitleScreen();
    ~TitleScreen() override;

    // Off: the screen still emits action_taken and calls the progress service, but neither
    // changes scene nor quits (tools that drive it).
    bool auto_navigate = true;

    Button* new_button = nullptr;
    Button* continue_button = nullptr;
    Button* options_button = nullptr;
    Button* quit_button = nullptr;
    Panel* confirm_box = nullptr;
    Label* confirm_label = nullptr;
    Button* confirm_yes = nullptr;
    Button* confirm_no = nullptr;
    // The panel's only button while it tells that the save cannot be read.
    Button* notice_back = nullptr;
    Control* options_overlay = nullptr;
    OptionsPanel* options = nullptr;
    CinePanel* background = nullptr;
    Panel* completion_badge = nullptr;
    // The card that offers a newer build, above the menu and below the options overlay.
    UpdateNotice* update_notice = nullptr;
    // Which background image shows (0 or 1) and for how long, in (scaled) seconds.
    int image_index = 0;
    double background_clock = 0.0;

    View view() const;
    void open_options();
    void close_options();
    // Gives "Nueva partida" the focus, unless the panel or the overlay shows.
    void focus_default();
    // Moves the background's clock by the (scaled) frame time.
    void advance(double delta);
    // The back rule; true when it closed something.
    bool handle_back();

    // "new", "continue" or "quit", once the player commits, before any scene change.
    Signal<const std::string&> action_taken;

    void enter_tree() override;
    void process(double dt) override;
    void unhandled_input(InputEvent& event) override;

private:
    // Building (title_screen_build.cpp).
    void build();
    void build_column(Control& parent);
    void build_badge(VBox& column);
    void build_confirm(VBox& column);
    void build_options_overlay();
    Button* add_menu_button(VBox& menu, const char* text, void (TitleScreen::*action)());

    // Actions.
    void press_new();
    void press_continue();
    void press_options() { open_options(); }
    void press_quit();
    void start_new_game();
    void show_confirm(bool notice);
    void close_confirm();
    void navigate(const char* scene_id);
    void sfx(const char* id);
    void focus_now(Control* c);

    bool built_ = false;
    Button* confirm_opener_ = nullptr;
    VBox* menu_ = nullptr;
    Control* confirm_row_ = nullptr;
};

}  // namespace kelvo
