// The game's first minutes in a real window, started the way the game starts: the title screen
// while its background is painted in, then without and with the completion badge, the options
// overlay at 100 % and at 150 % text, a new game (the question, then "Sí") into the opening with a
// subtitle and the skip ring half full, the hold that skips it into the workshop, and the eraser's
// introduction as the hero walks into its arena. The screens
// are worked with the interface's actions, as from a keyboard or pad. A shot of each moment goes to
// the folder given as the first argument; exit code 0 once all are saved and every step found the
// screen it expected.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/ui/ui.h"
#include "game/cinematics/boss_intro.h"
#include "game/cinematics/opening_cinematic.h"
#include "game/cinematics/skip_hold.h"
#include "game/core/game_data.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/records/cuadro_registry.h"
#include "game/screens/intro_level.h"
#include "game/screens/options_panel.h"
#include "game/screens/title_screen.h"
#include "tests/e2e/task_tour.h"
#include "tests/e2e/tours.h"

namespace kelvo {
namespace {

constexpr double TIMEOUT_SECONDS = 80.0;

class TitleTour : public test::TaskTour {
public:
    explicit TitleTour(std::string out) : TaskTour("TitleTour", std::move(out), TIMEOUT_SECONDS) {}

private:
    TitleScreen* title() const { return dynamic_cast<TitleScreen*>(tree()->current_scene()); }

    void plan() override {
        // Halfway through the background's paint reveal (1.6 s); later shots wait for its end.
        after(0.8, [this] { shot("revelado"); });
        after(1.7, [this] {
            expect(title() && !title()->completion_badge->is_visible(), "el título sin insignia");
            shot("titulo");
        });
        after(0.1, [this] {
            GameState::of(this)->mark_game_completed();
            tree()->change_scene_to(TitleScreen::SCENE_ID);
        });
        after(2.5, [this] {
            expect(title() && title()->completion_badge->is_visible(), "el título con insignia");
            shot("titulo_insignia");
            tap("ui_down");  // Continuar
        });
        after(0.1, [this] { tap("ui_down"); });  // Opciones
        after(0.1, [this] {
            expect(title() && focus() == title()->options_button, "el foco en Opciones");
            tap("ui_accept");
        });
        after(0.6, [this] {
            expect(title() && title()->view() == TitleScreen::View::Options, "las opciones abiertas");
            expect(focus() == title()->options->reduce_check, "el foco en la primera casilla");
            shot("opciones_100");
            tap("ui_down");
        });
        // Down from the full-width check box lands on the first size button; right twice is 150 %.
        after(0.1, [this] {
            expect(focus() == title()->options->scale_buttons[0], "el foco en 100 %");
            tap("ui_right");
        });
        after(0.1, [this] { tap("ui_right"); });
        after(0.1, [this] {
            expect(focus() == title()->options->scale_buttons[2], "el foco en 150 %");
            tap("ui_accept");
        });
        after(0.6, [this] {
            expect(Settings::of(this)->text_scale == 1.5f, "el texto al 150 %");
            shot("opciones_150");
            tap("ui_cancel");
        });
        after(0.3, [this] {
            expect(title() && title()->view() == TitleScreen::View::Menu, "el menú tras volver");
            expect(focus() == title()->options_button, "el foco de vuelta en Opciones");
            Settings::of(this)->set_text_scale(1.0);
            tap("ui_up");
        });
        after(0.1, [this] { tap("ui_up"); });
        after(0.1, [this] {
            expect(focus() == title()->new_button, "el foco en Nueva partida");
            tap("ui_accept");
        });
        after(0.3, [this] {
            expect(title() && title()->view() == TitleScreen::View::Confirm, "la pregunta antes de borrar");
            tap("ui_right");
        });
        after(0.1, [this] {
            expect(focus() == title()->confirm_yes, "el foco en Sí");
            tap("ui_accept");
        });
        // The first line's subtitle is up and its image painted in; then a hold that is 60 % done.
        after(3.0, [this] {
            expect(dynamic_cast<OpeningCinematic*>(tree()->current_scene()) != nullptr, "la apertura");
            input().action_press("ui_accept");
        });
        after(0.6, [this] {
            auto* opening = dynamic_cast<OpeningCinematic*>(tree()->current_scene());
            expect(opening && opening->subtitles && opening->skip->progress > 0.4f, "el anillo de saltar");
            shot("apertura");
        });
        after(0.6, [this] {
            input().action_release("ui_accept");
            expect(tree()->current_scene() && tree()->current_scene()->name() == "Taller", "el taller tras saltar");
        });
        after(2.0, [this] { shot("taller"); });
        // The workshop's last room: the hero walks into the eraser's arena and meets the first
        // introduction of a boss.
        after(0.2, [this] {
            auto level = std::make_unique<IntroLevel>();
            if (const GameData* game = GameData::of(this))
                if (auto def = game->cuadros().get_def("taller")) level->start_room = static_cast<int>(def->rooms.size()) - 1;
            tree()->change_scene(std::move(level));
        });
        after(2.0, [this] { input().action_press("move_right"); });
        for (int i = 0; i < 200; ++i)
            after(0.05, [this] {
                BossIntro* intro = boss_intro();
                if (!intro || !intro->playing) return;
                input().action_release("move_right");
                // The card's first moments: the portrait already in its frame.
                if (++intro_steps_ == 2) shot("jefe_taller");
            });
        after(0.1, [this] { expect(intro_steps_ >= 2, "la introducción de la Goma"); });
    }

    BossIntro* boss_intro() const {
        Node* scene = tree()->current_scene();
        return scene ? dynamic_cast<BossIntro*>(scene->find_child(BossIntro::NAME, true)) : nullptr;
    }
    int intro_steps_ = 0;
};

}  // namespace
}  // namespace kelvo

int run_title_tour(int argc, char** argv) {
    using namespace kelvo;
    const std::string out = argc > 1 ? argv[1] : ".";
    // As the game's start-up does: the registry, the services, the window, the first screen.
    test::TourGame game(argc, argv);
    return game.run(std::make_unique<TitleTour>(out), TitleScreen::SCENE_ID);
}
