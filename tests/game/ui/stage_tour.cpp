// The stage select and its pause menu in a real window, started the way the game starts, over a
// progress with the workshop cleared and one painting restored: the grid with its pending and
// restored cards at 100 % and at 150 % text, then every page of the pause menu (opened with
// the "pause" action, moved with the interface's actions), a key capture under way on the controls
// page, and last the pause menu inside the level of the painting chosen (an empty canvas while that
// painting's rooms are not packaged). A shot of each moment goes to the folder given as the first
// argument; exit code 0 once all are saved and every step found the screen it expected.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/ui.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/screens/input_remap_page.h"
#include "game/screens/pause_menu.h"
#include "game/screens/stage_card.h"
#include "game/screens/stage_select.h"
#include "tests/e2e/task_tour.h"
#include "tests/e2e/tours.h"

namespace kelvo {
namespace {

constexpr double TIMEOUT_SECONDS = 60.0;
using Page = PauseMenu::Page;

class StageTour : public test::TaskTour {
public:
    explicit StageTour(std::string out) : TaskTour("StageTour", std::move(out), TIMEOUT_SECONDS) {}

private:
    StageSelect* select() const { return dynamic_cast<StageSelect*>(tree()->current_scene()); }
    PauseMenu* menu() const { return select() ? select()->pause_menu : nullptr; }
    bool on_page(Page p) const { return menu() && menu()->is_open() && menu()->current_page() == p; }

    void plan() override {
        after(1.0, [this] {
            expect(select() && select()->cards.size() == 8, "el selector con ocho cuadros");
            StageSelect* s = select();
            expect(s->card_for("acuarela")->state == StageCard::State::RESTORED, "acuarela restaurado");
            expect(s->card_for("carboncillo")->state == StageCard::State::PENDING, "carboncillo pendiente");
            expect(s->card_for("dorada")->state == StageCard::State::PENDING, "dorada pendiente");
            expect(focus() == s->card_for("carboncillo"), "el foco en el primer pendiente");
            shot("selector_100");
            tap("ui_left");
        });
        after(0.3, [this] {
            expect(focus() == select()->card_for("acuarela"), "el foco en acuarela");
            Settings::of(this)->set_text_scale(1.5);
        });
        after(0.6, [this] { shot("selector_150"); });
        after(0.1, [this] {
            Settings::of(this)->set_text_scale(1.0);
            tap("pause");
        });
        after(0.5, [this] {
            expect(on_page(Page::MAIN) && focus() == menu()->resume_button, "la pausa abierta en Reanudar");
            shot("pausa_principal");
            tap("ui_down");
        });
        after(0.1, [this] {
            expect(focus() == menu()->capas_button, "el foco en Capas y Barnices");
            tap("ui_accept");
        });
        after(0.5, [this] {
            expect(on_page(Page::CAPAS), "la página de capas");
            shot("pausa_capas");
            tap("pause");
        });
        after(0.3, [this] {
            expect(on_page(Page::MAIN), "de vuelta en la principal");
            menu()->show_page(Page::OPTIONS);
        });
        after(0.5, [this] {
            expect(on_page(Page::OPTIONS), "la página de opciones");
            shot("pausa_opciones");
            tap("pause");
        });
        after(0.3, [this] {
            expect(on_page(Page::MAIN), "de opciones a la principal");
            menu()->show_page(Page::CONTROLS);
        });
        after(0.5, [this] {
            expect(on_page(Page::CONTROLS) && focus() == menu()->controls->cell("jump", "kb"), "controles, foco en saltar");
            shot("pausa_controles");
            tap("ui_accept");
        });
        after(0.4, [this] {
            expect(menu()->controls->is_capturing(), "la captura en marcha");
            shot("captura");
            // Escape cancels the capture and stores nothing.
            InputEventKey esc;
            esc.key = Key::Escape;
            esc.physical = Scan::Escape;
            esc.pressed = true;
            input().parse_event(esc);
            esc.pressed = false;
            input().parse_event(esc);
        });
        after(0.3, [this] {
            expect(!menu()->controls->is_capturing() && on_page(Page::CONTROLS), "la captura cancelada");
            menu()->show_page(Page::CONFIRM_EXIT);
        });
        after(0.5, [this] {
            expect(on_page(Page::CONFIRM_EXIT) && focus() == menu()->confirm_no, "la pregunta de salir");
            shot("pausa_salir");
            tap("ui_accept");  // "No"
        });
        after(0.3, [this] { expect(on_page(Page::MAIN), "de vuelta en la principal tras No"); });
        // The three pages opened from their buttons and left with "pause", as a player does: the
        // cursor comes back to the button that opened each, the only one lit.
        const std::pair<Button * PauseMenu::*, Page> openers[] = {{&PauseMenu::capas_button, Page::CAPAS},
                                                                  {&PauseMenu::options_button, Page::OPTIONS},
                                                                  {&PauseMenu::controls_button, Page::CONTROLS}};
        for (const auto& [button, page] : openers) {
            after(0.1, [this, button] {
                (menu()->*button)->grab_focus();
                tap("ui_accept");
            });
            after(0.4, [this, page] {
                expect(on_page(page), "la página abierta desde su botón");
                tap("pause");
            });
        }
        after(0.4, [this] {
            expect(on_page(Page::MAIN), "la principal tras las tres páginas");
            expect(focus() == menu()->controls_button, "el foco de vuelta en Controles");
            shot("pausa_tras_paginas");
            Settings::of(this)->set_text_scale(1.5);
            menu()->show_page(Page::CONTROLS);
        });
        after(0.6, [this] {
            expect(on_page(Page::CONTROLS), "los controles al 150 %");
            shot("pausa_controles_150");
            Settings::of(this)->set_text_scale(1.0);
            tap("pause");
        });
        after(0.3, [this] {
            expect(on_page(Page::MAIN), "de vuelta en la principal");
            menu()->resume_button->grab_focus();
            tap("ui_accept");  // "Reanudar"
        });
        after(0.3, [this] {
            expect(menu() && !menu()->is_open() && !tree()->is_paused(), "el selector en marcha otra vez");
            select()->card_for("carboncillo")->grab_focus();
        });
        after(0.2, [this] { tap("ui_accept"); });
        // The painting's level carries its own pause menu.
        after(1.5, [this] {
            Node* level = tree()->current_scene();
            expect(level && level->name() == "CuadroLevel", "el nivel de carboncillo");
            tap("pause");
        });
        after(0.5, [this] {
            auto* level_menu = dynamic_cast<PauseMenu*>(tree()->current_scene()->find_child(PauseMenu::NAME, false));
            expect(level_menu && level_menu->is_open() && tree()->is_paused(), "la pausa dentro del nivel");
            shot("nivel_pausa");
        });
    }
};

}  // namespace
}  // namespace kelvo

int run_stage_tour(int argc, char** argv) {
    // The progress of a player who cleared the workshop and restored the watercolour painting,
    // with two varnishes and a capa piece to show on the upgrades page.
    return kelvo::test::run_past_the_workshop<kelvo::StageTour>(argc, argv, [](kelvo::GameState& state) {
        state.defeated = {"acuarela"};
        state.visit_order = {"acuarela"};
        state.barnices = {"iman_gotas", "marea_serena"};
        state.barnices_equipped = {"iman_gotas"};
        state.capa_pieces = {"veladura_cuerpo"};
    });
}
