// PauseMenu: building the panel and its pages, in drawing order.

#include "engine/scene/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_area.h"
#include "game/core/audio.h"
#include "game/core/game_data.h"
#include "game/screens/input_remap_page.h"
#include "game/screens/options_panel.h"
#include "game/screens/pause_menu.h"
#include "game/ui/ui_text.h"

namespace kelvo {

namespace {

// Alpha 0.78 is a strong dimming: with ordinary blending about a fifth of the paused game still
// shows through.
constexpr Color DIM{0.04f, 0.05f, 0.1f, 0.78f};
constexpr float MARGIN = 10.0f;
constexpr float STATUS_WIDTH = 300.0f;
constexpr float CONFIRM_WIDTH = 300.0f;
constexpr float SCROLL_MIN_HEIGHT = 60.0f;

// Adds a page that takes the height left over in the stack; with one page visible at a time, that
// page gets it. The caller still has to store the result in pages_, or show_page cannot reach it.
VBox* add_page(VBox& stack, const char* name, float separation) {
    auto* page = stack.add<VBox>(name);
    page->set_separation(separation);
    page->set_v_size_flags(SizeFlags::FILL | SizeFlags::EXPAND);
    return page;
}

// A vertical scroll area that follows the focus and fills what its page leaves.
ScrollArea* add_scroll(Control& parent) {
    auto* scroll = parent.add<ScrollArea>("Scroll");
    scroll->set_horizontal_enabled(false);
    scroll->set_follow_focus(true);
    scroll->set_v_size_flags(SizeFlags::FILL | SizeFlags::EXPAND);
    scroll->set_custom_minimum_size({0.0f, SCROLL_MIN_HEIGHT});
    return scroll;
}

}  // namespace

// The text doubles as the node's name, so two buttons with the same text need renaming by their
// builder. The action takes no arguments, which is why each page has a small show_ method around
// show_page.
Button* PauseMenu::add_button(Control& parent, const char* text, void (PauseMenu::*action)()) {
    auto* b = parent.add<Button>(text, text);
    b->pressed.connect(this, [this, action] {
        // Played before the action runs, so the resume button gives "menu_ok" and then the
        // "menu_back" of close. Without the audio service the action still runs.
        if (Audio* audio = Audio::of(this)) audio->sfx("menu_ok");
        (this->*action)();
    });
    return b;
}

// Runs once, on the first enter_tree, which hides the result straight afterwards. It must leave no
// slot of pages_ empty, since show_page goes through all PAGE_COUNT of them without a null check.
void PauseMenu::build() {
    // Everything hangs from this one control: is_open reads its visibility, and open does nothing
    // while it is null.
    root = add<Control>("Root");
    root->set_anchors_preset(AnchorPreset::FullRect);
    auto* dim = root->add<ColorRect>(DIM, "Dim");
    dim->set_anchors_preset(AnchorPreset::FullRect);
    // The dim takes the pointer, so nothing under the menu is clicked while it shows.
    dim->set_mouse_filter(MouseFilter::Stop);
    auto* margin = root->add<MarginContainer>(MARGIN, "Margin");
    margin->set_anchors_preset(AnchorPreset::FullRect);
    // The margin covers the whole screen above the dim, so it lets the pointer through to the dim,
    // which stops it.
    margin->set_mouse_filter(MouseFilter::Ignore);
    panel = margin->add<Panel>("Panel");
    panel->set_style(UiText::panel_style());
    auto* stack = panel->add<VBox>("Stack");
    stack->set_separation(8.0f);
    stack->add_child(UiText::label("Pausa", UiText::THEME_BASE, UiText::GOLD, true))->set_name("Heading");

    // Built in this order; stacked in the order of building.
    VBox* main = add_page(*stack, "Main", 5.0f);
    build_main(*main);
    // Slots follow the value of Page, not the order of building: the upgrades page is built second
    // but goes to slot 4, the value of Page::CAPAS.
    pages_[static_cast<size_t>(Page::MAIN)] = main;
    VBox* capas = add_page(*stack, "Capas", 6.0f);
    build_capas(*capas);
    pages_[static_cast<size_t>(Page::CAPAS)] = capas;
    VBox* opts = add_page(*stack, "Options", 6.0f);
    build_options(*opts);
    pages_[static_cast<size_t>(Page::OPTIONS)] = opts;
    // This page is a widget of its own and not made by add_page, so it needs the same size flags
    // set here. It reaches the menu through the two callbacks below.
    controls = stack->add<InputRemapPage>("Controls");
    controls->set_v_size_flags(SizeFlags::FILL | SizeFlags::EXPAND);
    controls->on_status = [this](const std::string& text) { set_status(text); };
    controls->on_back = [this] { show_main(); };
    pages_[static_cast<size_t>(Page::CONTROLS)] = controls;
    VBox* confirm = add_page(*stack, "ConfirmExit", 8.0f);
    build_confirm(*confirm);
    pages_[static_cast<size_t>(Page::CONFIRM_EXIT)] = confirm;

    // Added after the pages, as a sibling of theirs, so one line serves whichever page shows.
    // show_page empties it, so a message lasts until the next page change at most.
    status_line = stack->add_child(UiText::label("", UiText::THEME_BASE));
    status_line->set_name("Status");
    status_line->set_wrap(true);
    status_line->set_custom_minimum_size({STATUS_WIDTH, 0.0f});
    status_line->hide();

    // Also gives the options form the text size it expects from its host.
    UiText::bind_theme(*root, UiText::THEME_BASE);
    // Together with the shrink flags below, this is the layout show_page gives the main page, set
    // here without its focus work.
    for (int i = 0; i < PAGE_COUNT; ++i) pages_[i]->set_visible(i == static_cast<int>(page_));
    panel->set_h_size_flags(SizeFlags::SHRINK_CENTER);
    panel->set_v_size_flags(SizeFlags::SHRINK_CENTER);
}

void PauseMenu::build_main(VBox& page) {
    deaths_line = page.add_child(UiText::label("", UiText::THEME_BASE, UiText::CREAM, true));
    deaths_line->set_name("Deaths");
    deaths_line->hide();
    resume_button = add_button(page, "Reanudar", &PauseMenu::close);
    capas_button = add_button(page, "Capas y Barnices", &PauseMenu::show_capas);
    auto* pair = page.add<HBox>("OptionsAndControls");
    pair->set_separation(6.0f);
    options_button = add_button(*pair, "Opciones", &PauseMenu::show_options);
    controls_button = add_button(*pair, "Controles", &PauseMenu::show_controls);
    for (Button* b : {options_button, controls_button}) b->set_h_size_flags(SizeFlags::FILL | SizeFlags::EXPAND);
    exit_button = add_button(page, "Salir al título", &PauseMenu::show_confirm);

    const GameData* game = GameData::of(this);
    // debug_grid is read here alone, so changing it after the menu is built has no effect. On this
    // return go_to_grid stays null.
    if (!debug_grid || !game) return;
    page.add_child(UiText::label("Ir a cuadro:", UiText::THEME_BASE))->set_name("GoToHeading");
    // Five columns: twelve entries, for instance, would fill rows of 5, 5 and 2.
    go_to_grid = page.add<GridContainer>(5, "GoTo");
    go_to_grid->set_separation(4.0f, 3.0f);
    for (const GoTo& entry : go_to_scenes(game->cuadros())) {
        auto* b = go_to_grid->add<Button>(entry.text, "Ir" + entry.text);
        // The scene is copied into the slot because entry refers to a temporary list that is gone
        // after the loop. add_button cannot serve here, as its action carries no argument.
        b->pressed.connect(this, [this, scene = entry.scene] {
            if (Audio* audio = Audio::of(this)) audio->sfx("menu_ok");
            go_to(scene);
        });
    }
}

// Makes just the empty frame; rebuild_capas fills capas_content when the page is shown. The back
// button stands outside that box, so it survives each rebuild and stays put while the content
// scrolls.
void PauseMenu::build_capas(VBox& page) {
    ScrollArea* scroll = add_scroll(page);
    capas_content = scroll->add<VBox>("CapasContent");
    capas_content->set_separation(5.0f);
    capas_content->set_h_size_flags(SizeFlags::FILL | SizeFlags::EXPAND);
    capas_back = add_button(page, "Volver", &PauseMenu::show_main);
    capas_back->set_name("CapasBack");
}

void PauseMenu::build_options(VBox& page) {
    ScrollArea* scroll = add_scroll(page);
    options = scroll->add<OptionsPanel>("Options");
    options->set_h_size_flags(SizeFlags::FILL | SizeFlags::EXPAND);
    options_back = add_button(page, "Volver", &PauseMenu::show_main);
    options_back->set_name("OptionsBack");
}

void PauseMenu::build_confirm(VBox& page) {
    auto* question = page.add_child(UiText::label(CONFIRM_TEXT, UiText::THEME_BASE, UiText::CREAM, true));
    question->set_name("Question");
    question->set_wrap(true);
    question->set_custom_minimum_size({CONFIRM_WIDTH, 0.0f});
    auto* row = page.add<HBox>("Answers");
    row->set_separation(8.0f);
    row->set_alignment(BoxAlign::Center);
    // focus_first_control picks "No" on this page, so a second hasty press returns to the main
    // page instead of leaving the game.
    confirm_no = add_button(*row, "No", &PauseMenu::show_main);
    confirm_yes = add_button(*row, "Sí, salir", &PauseMenu::confirm_exit);
}

}  // namespace kelvo
