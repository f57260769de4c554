// The menus as a newcomer works them by keyboard: every direction from every control of the
// title, the pause menu and its pages and the stage select leads where the eye expects; back from
// a page the cursor stands on the button that opened it; and one button only ever looks lit.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ui/ui.h"
#include "game/screens/input_remap_page.h"
#include "game/screens/options_panel.h"
#include "game/screens/pause_menu.h"
#include "game/screens/stage_card.h"
#include "game/screens/stage_select.h"
#include "game/screens/title_screen.h"
#include "tests/game/ui/screen_fixture.h"

namespace kelvo {
namespace {

using Page = PauseMenu::Page;
using test::ScreenTest;

// Where each direction leads from one control; "" stays put.
struct Moves {
    std::string from, up, down, left, right;
};

using Named = std::map<std::string, Control*>;

class MenuNavigationTest : public ScreenTest {
protected:
    void start_all(const std::string& save) {
        write_file("save.cfg", save);
        test::ScreenServices with;
        with.game_data = true;
        with.input_config = true;
        start(with);
    }

    std::string name_of(const Named& named, const Control* c) const {
        for (const auto& [name, control] : named)
            if (control == c) return name;
        return c ? "«" + c->name() + "»" : "nada";
    }

    // Every move of the table, each from the control focused afresh; `prepare` runs before each
    // (a page to show again, a list to scroll back).
    void check(const char* screen, const Named& named, const std::vector<Moves>& table,
               const std::function<void(const std::string&)>& prepare = {}) {
        for (const Moves& m : table) {
            const std::pair<const char*, const std::string*> dirs[] = {
                {"ui_up", &m.up}, {"ui_down", &m.down}, {"ui_left", &m.left}, {"ui_right", &m.right}};
            for (const auto& [action, want] : dirs) {
                if (prepare) prepare(m.from);
                auto it = named.find(m.from);
                ASSERT_NE(it, named.end()) << m.from;
                it->second->grab_focus();
                frame();
                ASSERT_EQ(ui->focus_owner(), it->second) << screen << ": " << m.from << " no toma el foco";
                tap(action);
                const std::string expected = want->empty() ? m.from : *want;
                EXPECT_EQ(name_of(named, ui->focus_owner()), expected) << screen << ": " << m.from << " " << action;
            }
        }
    }

    // The form's controls by the names the tables use.
    static void add_form(Named& named, const OptionsPanel& form) {
        named["reducir"] = form.reduce_check;
        for (size_t i = 0; i < 3; ++i) {
            named[OptionsPanel::SCALE_LABELS[i]] = form.scale_buttons[i];
            named[OptionsPanel::TOUCH_LABELS[i]] = form.touch_buttons[i];
        }
        named["pantalla"] = form.fullscreen_check;
        named["música"] = form.music_slider;
        named["efectos"] = form.sfx_slider;
        named["voz"] = form.voice_slider;
        named["subtítulos"] = form.subs_check;
        named["asistencia"] = form.assist_check;
        named["daño"] = form.damage_check;
        named["rescate"] = form.rescue_check;
        named["lento"] = form.slow_check;
        named["actualizaciones"] = form.updates_check;
    }

    // The form with the assist on (its aids take part) and "Volver" below it. Left and right move
    // the sliders, not the focus.
    static std::vector<Moves> form_moves() {
        return {
            {"reducir", "", "100 %", "", ""},
            {"100 %", "reducir", "pantalla", "", "125 %"},
            {"125 %", "reducir", "pantalla", "100 %", "150 %"},
            {"150 %", "reducir", "pantalla", "125 %", ""},
            {"pantalla", "100 %", "música", "", ""},
            {"música", "pantalla", "efectos", "", ""},
            {"efectos", "música", "voz", "", ""},
            {"voz", "efectos", "subtítulos", "", ""},
            {"subtítulos", "voz", "Automático", "", ""},
            {"Automático", "subtítulos", "asistencia", "", "Siempre"},
            {"Siempre", "subtítulos", "asistencia", "Automático", "Nunca"},
            {"Nunca", "subtítulos", "asistencia", "Siempre", ""},
            {"asistencia", "Automático", "daño", "", ""},
            {"daño", "asistencia", "rescate", "", ""},
            {"rescate", "daño", "lento", "", ""},
            {"lento", "rescate", "actualizaciones", "", ""},
            {"actualizaciones", "lento", "volver", "", ""},
            {"volver", "actualizaciones", "", "", ""},
        };
    }
};

TEST_F(MenuNavigationTest, TitleMenuAndOptionsOverlay) {
    start_all("[progress]\nintro_cleared=true\n");
    settings->set_assist_mode(true);
    TitleScreen* title = open<TitleScreen>(TitleScreen::SCENE_ID);
    ASSERT_NE(title, nullptr);
    frame();
    Named menu{{"nueva", title->new_button},
               {"continuar", title->continue_button},
               {"opciones", title->options_button},
               {"salir", title->quit_button}};
    check("título", menu,
          {{"nueva", "", "continuar", "", ""},
           {"continuar", "nueva", "opciones", "", ""},
           {"opciones", "continuar", "salir", "", ""},
           {"salir", "opciones", "", "", ""}});

    title->open_options();
    frame();
    Named form;
    add_form(form, *title->options);
    form["volver"] = title->options_overlay->find_child("Back", true)
                         ? dynamic_cast<Control*>(title->options_overlay->find_child("Back", true))
                         : nullptr;
    // "Volver" is reached from the form's end: the list is scrolled there first.
    check("opciones del título", form, form_moves(), [&](const std::string& from) {
        if (from == "volver") {
            title->options->updates_check->grab_focus();
            frame();
        }
    });
}

TEST_F(MenuNavigationTest, PauseMenuAndItsPages) {
    start_all("[progress]\nintro_cleared=true\nbarnices=[\"iman_gotas\",\"marea_serena\"]\n");
    settings->set_assist_mode(true);
    auto level = std::make_unique<Node>("Nivel");
    PauseMenu* menu = level->add<PauseMenu>();
    menu->debug_grid = false;
    tree.change_scene(std::move(level));
    tree.flush_scene_change();
    frame();
    menu->open();
    frame();

    Named main{{"reanudar", menu->resume_button},
               {"capas", menu->capas_button},
               {"opciones", menu->options_button},
               {"controles", menu->controls_button},
               {"salir", menu->exit_button}};
    auto on_page = [&](Page p) {
        return [menu, p](const std::string&) {
            if (menu->current_page() != p) menu->show_page(p);
        };
    };
    check("pausa", main,
          {{"reanudar", "", "capas", "", ""},
           {"capas", "reanudar", "opciones", "", ""},
           {"opciones", "capas", "salir", "", "controles"},
           {"controles", "capas", "salir", "opciones", ""},
           {"salir", "opciones", "", "", ""}},
          on_page(Page::MAIN));

    menu->show_page(Page::CAPAS);
    frame();
    ASSERT_EQ(menu->varnish_buttons.size(), 2u);
    Named capas{
        {"imán", menu->varnish_buttons[0].second}, {"marea", menu->varnish_buttons[1].second}, {"volver", menu->capas_back}};
    check("capas", capas, {{"imán", "", "marea", "", ""}, {"marea", "imán", "volver", "", ""}, {"volver", "marea", "", "", ""}},
          on_page(Page::CAPAS));

    menu->show_page(Page::OPTIONS);
    frame();
    Named form;
    add_form(form, *menu->options);
    form["volver"] = menu->options_back;
    check("opciones de la pausa", form, form_moves(), [&](const std::string& from) {
        on_page(Page::OPTIONS)(from);
        if (from == "volver") {
            menu->options->updates_check->grab_focus();
            frame();
        }
    });

    menu->show_page(Page::CONTROLS);
    frame();
    // The table: a keyboard and a pad cell per action, row by row, then "Restaurar" and "Volver".
    Named cells{{"restaurar", menu->controls->reset_button}, {"volver", menu->controls->back_button}};
    const auto& actions = InputConfig::ACTIONS;
    auto cell = [](size_t row, const char* device) { return std::string(InputConfig::ACTIONS[row]) + "|" + device; };
    for (size_t r = 0; r < actions.size(); ++r)
        for (const char* device : InputConfig::DEVICES) cells[cell(r, device)] = menu->controls->cell(actions[r], device);
    std::vector<Moves> grid;
    const size_t last = actions.size() - 1;
    for (size_t r = 0; r < actions.size(); ++r) {
        grid.push_back(
            {cell(r, "kb"), r ? cell(r - 1, "kb") : "", r < last ? cell(r + 1, "kb") : "restaurar", "", cell(r, "pad")});
        grid.push_back(
            {cell(r, "pad"), r ? cell(r - 1, "pad") : "", r < last ? cell(r + 1, "pad") : "volver", cell(r, "kb"), ""});
    }
    // The bottom row sits under the cells: the last row's keyboard cell over "Restaurar", its
    // pad cell over "Volver".
    grid.push_back({"restaurar", cell(last, "kb"), "", "", "volver"});
    grid.push_back({"volver", cell(last, "pad"), "", "restaurar", ""});
    check("controles", cells, grid, on_page(Page::CONTROLS));

    menu->show_page(Page::CONFIRM_EXIT);
    frame();
    check("salir", {{"no", menu->confirm_no}, {"sí", menu->confirm_yes}}, {{"no", "", "", "", "sí"}, {"sí", "", "", "no", ""}},
          on_page(Page::CONFIRM_EXIT));
}

// How many of the buttons are drawn otherwise than plain (lit by the focus, or down).
int lit(const std::vector<Button*>& buttons) {
    int n = 0;
    for (const Button* b : buttons) n += b->look() != DrawState::Normal;
    return n;
}

TEST_F(MenuNavigationTest, BackFromAPauseMenuPageLandsOnItsButtonTheOnlyOneLit) {
    start_all("[progress]\nintro_cleared=true\n");
    auto level = std::make_unique<Node>("Nivel");
    PauseMenu* menu = level->add<PauseMenu>();
    menu->debug_grid = false;
    tree.change_scene(std::move(level));
    tree.flush_scene_change();
    frame();
    menu->open();
    frame();
    const std::vector<Button*> main = {menu->resume_button, menu->capas_button, menu->options_button, menu->controls_button,
                                       menu->exit_button};
    struct Visit {
        Button* opener;
        Page page;
        const char* back;  // the action that comes back: "pause", or accept on the page's "No"
    };
    const Visit visits[] = {{menu->capas_button, Page::CAPAS, "pause"},
                            {menu->options_button, Page::OPTIONS, "pause"},
                            {menu->controls_button, Page::CONTROLS, "pause"},
                            {menu->exit_button, Page::CONFIRM_EXIT, "ui_accept"}};
    for (const Visit& v : visits) {
        v.opener->grab_focus();
        frame();
        tap("ui_accept");
        ASSERT_EQ(menu->current_page(), v.page);
        tap(v.back);
        ASSERT_EQ(menu->current_page(), Page::MAIN);
        EXPECT_EQ(ui->focus_owner(), v.opener) << v.opener->text();
        EXPECT_EQ(lit(main), 1) << "tras " << v.opener->text();
    }
    // "Opciones", back, then right and accept: the controls page, as the eye expects.
    menu->options_button->grab_focus();
    tap("ui_accept");
    tap("pause");
    tap("ui_right");
    tap("ui_accept");
    EXPECT_EQ(menu->current_page(), Page::CONTROLS);
    // A fresh opening starts on "Reanudar" again.
    tap("pause");
    tap("pause");
    ASSERT_FALSE(menu->is_open());
    tap("pause");
    EXPECT_EQ(ui->focus_owner(), menu->resume_button);
    EXPECT_EQ(lit(main), 1);
}

TEST_F(MenuNavigationTest, KeysPressedAsAPageOpensReachIt) {
    start_all("[progress]\nintro_cleared=true\n");
    auto level = std::make_unique<Node>("Nivel");
    PauseMenu* menu = level->add<PauseMenu>();
    menu->debug_grid = false;
    tree.change_scene(std::move(level));
    tree.flush_scene_change();
    frame();
    menu->open();
    frame();
    menu->options_button->grab_focus();
    frame();
    // Accept and down within one frame, as a quick player sends them.
    for (const char* action : {"ui_accept", "ui_down"}) {
        input->action_press(action);
        input->action_release(action);
    }
    EXPECT_EQ(ui->focus_owner(), menu->options->scale_buttons[0]);
    frame();
    EXPECT_EQ(ui->focus_owner(), menu->options->scale_buttons[0]);
}

TEST_F(MenuNavigationTest, TitleViewsGiveTheFocusBackToTheButtonThatOpenedThem) {
    // A save that cannot be read: "Continuar" shows the notice instead of playing on.
    start_all("[progress]\nintro_cleared=true\n");
    TitleScreen* title = open<TitleScreen>(TitleScreen::SCENE_ID);
    ASSERT_NE(title, nullptr);
    frame();
    const std::vector<Button*> menu = {title->new_button, title->continue_button, title->options_button, title->quit_button};
    title->options_button->grab_focus();
    frame();
    for (const char* action : {"ui_accept", "ui_down"}) {
        input->action_press(action);
        input->action_release(action);
    }
    EXPECT_EQ(ui->focus_owner(), title->options->scale_buttons[0]);
    tap("ui_cancel");
    EXPECT_EQ(ui->focus_owner(), title->options_button);
    EXPECT_EQ(lit(menu), 1);

    write_file("save.cfg", "esto no es una partida");
    title->continue_button->grab_focus();
    tap("ui_accept");
    ASSERT_EQ(title->view(), TitleScreen::View::Confirm);
    tap("ui_accept");  // its "Volver"
    EXPECT_EQ(title->view(), TitleScreen::View::Menu);
    EXPECT_EQ(ui->focus_owner(), title->continue_button);
    EXPECT_EQ(lit(menu), 1);
}

// Two rows of four cards ("c0" to "c7"), the "Pausa" button at the header's right end and, once it
// opens, the gallery's door centred under the grid.
class StageNavigation : public MenuNavigationTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StageNavigation, CardsTheDoorAndThePauseButton) {
    const bool door = GetParam();
    start_all("[progress]\nintro_cleared=true\n");
    auto screen = std::make_unique<StageSelect>();
    screen->auto_enter = false;
    screen->debug_unlock_galeria = door;
    StageSelect* select = screen.get();
    tree.change_scene(std::move(screen));
    tree.flush_scene_change();
    frames(2);
    ASSERT_EQ(select->cards.size(), 8u);
    Named named{{"pausa", select->pause_button}};
    for (size_t i = 0; i < 8; ++i) named["c" + std::to_string(i)] = select->cards[i];
    const std::string below = door ? "puerta" : "";
    std::vector<Moves> moves = {
        // Nothing lies straight above the top row: up goes to the only button there is.
        {"pausa", "", "c3", "", ""},       {"c0", "pausa", "c4", "", "c1"}, {"c1", "pausa", "c5", "c0", "c2"},
        {"c2", "pausa", "c6", "c1", "c3"}, {"c3", "pausa", "c7", "c2", ""}, {"c4", "c0", below, "", "c5"},
        {"c5", "c1", below, "c4", "c6"},   {"c6", "c2", below, "c5", "c7"}, {"c7", "c3", below, "c6", ""},
    };
    if (door) {
        named["puerta"] = select->galeria_button;
        // The door lies under the middle two cards: up goes to the first of them.
        moves.push_back({"puerta", "c5", "", "", ""});
    }
    check(door ? "selector con la puerta" : "selector", named, moves);
}

INSTANTIATE_TEST_SUITE_P(Selector, StageNavigation, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("ConLaPuerta") : std::string("SinLaPuerta"); });

}  // namespace
}  // namespace kelvo
