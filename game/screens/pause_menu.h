#pragma once
// PauseMenu: the overlay that pauses the game, on one panel with several pages: resume, the
// upgrades page (capa pieces found, varnishes to equip), the options form, the controls page with
// input remapping, leaving to the title screen with a confirmation and, in debug builds only, a
// grid of buttons that jump straight to any painting's scene. Every level scene and the stage
// select add one to themselves, named "PauseMenu"; it draws at layer 110, above every other overlay
// of a level, keeps running while the game is paused and is hidden until opened.
//
// It holds the tree's pause as an owner of its own, so another overlay's hold (a boss introduction,
// the result screen) is never released by it, and the "pause" action is ignored while another
// owner holds the pause, except a banner's: a "pause" pressed while a banner holds the game opens
// the menu as soon as the banner lets go. "pause" (a press no widget used, repeats ignored) and the system's back
// request are taken from the event stream, never polled, so the touch controls' pause pill, which
// presses and releases within one frame, works too. Each, in the first case that applies: cancels
// a remapping under way; opens the hidden menu; closes it from the main page; else goes back to the
// main page. Back on the main page the focus stands on the button that opened the page left;
// closing gives the focus back to what held it before the menu opened.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/scene/canvas_layer.h"

namespace kelvo {

class Banner;
class Button;
class Control;
class CuadroRegistry;
class GridContainer;
class InputRemapPage;
class Label;
class OptionsPanel;
class Panel;
class VBox;

class PauseMenu : public CanvasLayer {
public:
    enum class Page { MAIN, OPTIONS, CONTROLS, CONFIRM_EXIT, CAPAS };
    static constexpr int PAGE_COUNT = 5;

    static constexpr const char* NAME = "PauseMenu";
    static constexpr const char* TITLE_SCENE = "game/screens/title_screen";
    static constexpr const char* CONFIRM_TEXT = "¿Salir al título? Lo que no esté guardado se perderá.";
    static constexpr const char* FULL_SLOTS_FORMAT = "Las %d ranuras están llenas. Desequipa un Barniz primero.";
    static constexpr const char* NO_BARNICES_TEXT = "Rescata Bocetos en los cuadros para conseguir Barnices.";

    // One "Ir a cuadro:" entry: the button's text and the scene it opens.
    struct GoTo {
        std::string text;
        std::string scene;
    };
    // The entries, computed afresh: the playable paintings with a scene of their own, in debug order.
    static std::vector<GoTo> go_to_scenes(const CuadroRegistry& cuadros);

    PauseMenu();
    ~PauseMenu() override;

    // Off: "Sí, salir" only emits exit_requested.
    bool auto_exit = true;
    // Whether the main page gets the "Ir a cuadro:" grid: the engine's debug-build flag unless set
    // otherwise before the menu enters the tree.
    bool debug_grid;

    bool is_open() const;
    Page current_page() const { return page_; }
    // The widget of a page (null before the menu entered a tree).
    Control* page(Page p) const { return pages_[static_cast<size_t>(p)]; }
    // Shows the menu, pauses the game, plays "pause" and shows the main page.
    void open();
    // open, then the given page.
    void open_page(Page p);
    // Cancels any remapping, hides the menu, lets the game run, plays "menu_back", emits resumed.
    void close();
    // Makes a page the only one shown (the menu stays as open or hidden as it is).
    void show_page(Page p);
    // Equips or unequips an owned varnish through the saved progress and tells every hero.
    void toggle_barniz(const std::string& id);
    // The upgrades page's button of a varnish, or null.
    Button* varnish_button(const std::string& id) const;
    // The status line's text.
    std::string status_text() const;
    // The main page's count of the hero's deaths in this level ("" when no hero is playing).
    std::string deaths_text() const;
    static constexpr const char* DEATHS_FORMAT = "Muertes: %d";

    // The parts, null before the menu entered a tree (and the grid outside debug builds).
    Control* root = nullptr;
    Panel* panel = nullptr;
    Label* status_line = nullptr;
    // Shown on the main page while a hero plays: how often it has died in this level.
    Label* deaths_line = nullptr;
    Button* resume_button = nullptr;
    Button* capas_button = nullptr;
    Button* options_button = nullptr;
    Button* controls_button = nullptr;
    Button* exit_button = nullptr;
    GridContainer* go_to_grid = nullptr;
    VBox* capas_content = nullptr;
    Button* capas_back = nullptr;
    OptionsPanel* options = nullptr;
    Button* options_back = nullptr;
    InputRemapPage* controls = nullptr;
    Button* confirm_no = nullptr;
    Button* confirm_yes = nullptr;
    // The upgrades page's varnish buttons, in the order built.
    std::vector<std::pair<std::string, Button*>> varnish_buttons;

    // The menu closed through close().
    Signal<> resumed;
    // The player confirmed leaving to the title.
    Signal<> exit_requested;

    void enter_tree() override;
    void unhandled_input(InputEvent& event) override;

private:
    // Building (pause_menu_build.cpp).
    void build();
    void build_main(VBox& page);
    void build_capas(VBox& page);
    void build_options(VBox& page);
    void build_confirm(VBox& page);
    Button* add_button(Control& parent, const char* text, void (PauseMenu::*action)());
    // The upgrades page's content, made again from the saved progress (pause_menu_capas.cpp).
    void rebuild_capas();

    void set_shown(bool shown);
    void set_status(const std::string& text);
    // Reads the hero's deaths into the main page's line, hiding it without a hero.
    void refresh_deaths();
    void focus_first_control();
    Banner* banner_holding_pause() const;
    void open_if_free();
    void go_to(const std::string& scene);
    void confirm_exit();
    void show_main() { show_page(Page::MAIN); }
    void show_capas() { show_page(Page::CAPAS); }
    void show_options() { show_page(Page::OPTIONS); }
    void show_controls() { show_page(Page::CONTROLS); }
    void show_confirm() { show_page(Page::CONFIRM_EXIT); }

    bool built_ = false;
    Page page_ = Page::MAIN;
    Control* pages_[PAGE_COUNT] = {};
    WeakRef<Control> focus_before_;
    // The main page's button that opened the page showing, where the focus goes back to.
    WeakRef<Control> opener_;
    // "pause" came while a banner held the game: the menu opens once the banner lets go.
    bool open_when_free_ = false;
    // The old content of the upgrades page, detached while one of its buttons may still be
    // emitting its press, and freed at the end of the frame.
    std::vector<std::unique_ptr<Node>> discarded_;
};

}  // namespace kelvo
