// The gallery in a real window, started as the game starts with the gallery unlocked: the stage
// select with its door, the first museum room, the hall of doors, a rematch and its banner back in
// the hall, Difuso's challenge, the final fight, the ending, the credits and the title after the
// completion. A shot of each moment goes to the folder given as the first argument.

#include <memory>
#include <string>

#include "engine/ui/button.h"
#include "game/bosses/boss_base.h"
#include "game/core/game_state.h"
#include "game/cuadros/galeria/ending/borron_cinematic.h"
#include "game/cuadros/galeria/ending/credits_screen.h"
#include "game/cuadros/galeria/ending/ending_cinematic.h"
#include "game/cuadros/galeria/ending/ending_sequence.h"
#include "game/cuadros/galeria/galeria_level.h"
#include "game/cuadros/galeria/hub/revancha_hub.h"
#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"
#include "game/player/player.h"
#include "game/screens/stage_select.h"
#include "tests/e2e/task_tour.h"
#include "tests/e2e/tours.h"

namespace kelvo {
namespace {

// Walks the gallery from the stage select to the title as a list of timed steps: a step checks
// where the game stands, takes its shot and then pushes the game on to the next moment. No pointer
// is kept between steps, because scenes are replaced along the way; they ask the tree for the
// current scene again. The order is fixed, since a step relies on the one before it having ended a
// fight with die() or a cinematic with skip_now() within the delay given. The delays add up to
// about 17 seconds, far below the timeout.
constexpr double TIMEOUT_SECONDS = 120.0;

class GaleriaLevelTour : public test::TaskTour {
public:
    explicit GaleriaLevelTour(std::string out) : TaskTour("GaleriaLevelTour", std::move(out), TIMEOUT_SECONDS) {}

private:
    // Null whenever another kind of scene is current, so each caller tests it before going
    // further.
    GaleriaLevel* level() const { return dynamic_cast<GaleriaLevel*>(tree()->current_scene()); }
    EndingSequence* ending() const { return dynamic_cast<EndingSequence*>(tree()->current_scene()); }

    void plan() override {
        after(1.0, [this] {
            auto* select = dynamic_cast<StageSelect*>(tree()->current_scene());
            expect(select && select->galeria_button && select->galeria_button->is_visible_in_tree(), "la puerta de la galería");
            // The focus has to be on the door's button before the tap of ui_accept two steps
            // later, which is what enters the gallery.
            if (select && select->galeria_button) select->galeria_button->grab_focus();
        });
        after(0.4, [this] { shot("seleccion"); });
        after(0.1, [this] { tap("ui_accept"); });
        after(1.5, [this] {
            expect(level() && level()->runner && level()->runner->current == 0, "la primera sala de la galería");
            shot("sala_01");
            // The hall of doors is the last room, so starting at room_count() - 1 jumps over the
            // rooms between.
            if (GaleriaLevel* l = level()) l->runner->start(l->runner->room_count() - 1);
        });
        after(0.8, [this] {
            expect(level() && level()->current_hub.get(), "el salón de las puertas");
            shot("salon");
            if (GaleriaLevel* l = level(); l && l->current_hub.get()) l->current_hub.get()->trigger_rematch("musa_rota");
        });
        after(2.0, [this] {
            expect(level() && level()->arena_open(), "la arena de la revancha");
            shot("revancha");
            // Killing the boss outright ends the rematch; the next step expects the arena closed
            // again.
            if (GaleriaLevel* l = level(); l && l->arena_boss.get()) l->arena_boss.get()->die();
        });
        after(0.6, [this] {
            expect(level() && !level()->arena_open() && level()->current_hub.get(), "de vuelta en el salón");
            shot("revancha_ganada");
            if (GaleriaLevel* l = level()) {
                // Only one rematch has been won by now, so the unlock is forced before the final
                // door is entered.
                l->debug_unlock_borron = true;
                l->enter_borron();
            }
        });
        after(2.0, [this] {
            expect(level() && level()->borron_cinematic && level()->borron_cinematic->playing, "el reto de Difuso");
            shot("cine_borron");
            if (GaleriaLevel* l = level()) l->borron_cinematic->skip_now();
        });
        after(2.5, [this] {
            expect(level() && level()->arena_open(), "la lucha final");
            shot("difuso");
            if (GaleriaLevel* l = level(); l && l->arena_boss.get()) l->arena_boss.get()->die();
        });
        after(3.0, [this] {
            // The ending is a scene of its own: from here level() gives null and ending() takes
            // its place.
            expect(ending() && ending()->stage == "cinematic", "el final");
            const GameState* state = GameState::of(this);
            expect(state && state->game_completed, "el juego completado");
            shot("final");
            if (EndingSequence* e = ending(); e && e->cinematic) e->cinematic->skip_now();
        });
        after(1.5, [this] {
            expect(ending() && ending()->stage == "credits", "los créditos");
            shot("creditos");
            if (EndingSequence* e = ending(); e && e->credits) e->credits->skip_now();
        });
        after(1.5, [this] {
            // The scene is tested for null before its name is read; being anything but the ending
            // is enough to pass.
            expect(tree()->current_scene() && tree()->current_scene()->name() != "EndingSequence", "el título");
            shot("titulo_completado");
        });
    }
};

}  // namespace
}  // namespace kelvo

int run_galeria_level_tour(int argc, char** argv) {
    // As with "--unlock-galeria": the gallery opens without the eight restorations.
    return kelvo::test::run_past_the_workshop<kelvo::GaleriaLevelTour>(
        argc, argv, [](kelvo::GameState& state) { state.debug_unlock_galeria = true; });
}
