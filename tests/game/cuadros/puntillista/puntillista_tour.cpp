// The garden painting in a real window, started the way the game starts: the stage select with
// its card, the rooms with their canopies, platforms, stones and enemies, the lady's four attacks
// in her arena, and her defeat, which ends the painting on its result screen with the pigment won. A shot of each moment goes
// to the folder given as the first argument; exit code 0 once all are saved.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/class_registry.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/render/render.h"
#include "engine/scene/frame_capture.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/ui.h"
#include "game/bosses/boss_base.h"
#include "game/core/game_data.h"
#include "game/core/game_state.h"
#include "game/cuadros/puntillista/boss/madame_puntillista.h"
#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"
#include "game/player/player.h"
#include "game/register_all.h"
#include "game/screens/cuadro_level.h"
#include "game/screens/stage_card.h"
#include "game/screens/stage_select.h"
#include "game/start_up.h"
#include "game/ui/restored_screen.h"
#include "tests/e2e/task_tour.h"
#include "tests/e2e/tours.h"

namespace kelvo {
namespace {

constexpr double TIMEOUT_SECONDS = 90.0;

MadamePuntillistaBoss* find_lady(Node& n) {
    if (auto* b = dynamic_cast<MadamePuntillistaBoss*>(&n)) return b;
    for (const auto& c : n.children())
        if (MadamePuntillistaBoss* b = find_lady(*c)) return b;
    return nullptr;
}

class GardenTour : public test::TaskTour {
public:
    explicit GardenTour(std::string out) : TaskTour("GardenTour", std::move(out), TIMEOUT_SECONDS) {}

private:
    CuadroLevel* level() const { return dynamic_cast<CuadroLevel*>(tree()->current_scene()); }

    // The garden's room `index` (from 0), the hero placed at room-local `at`; a shot `name` later.
    void room(int index, Vec2 at, const std::string& name, double wait = 1.6) {
        after(0.3, [this, index] {
            auto l = std::make_unique<CuadroLevel>();
            l->cuadro_id = "puntillista";
            l->boss_intros = false;
            l->start_room = index;
            tree()->change_scene(std::move(l));
        });
        after(1.2, [this, at] {
            CuadroLevel* l = level();
            expect_seen(l && l->player && l->runner && l->runner->current_room(), "la sala del jardín");
            if (l && l->player && l->runner && l->runner->current_room())
                l->player->place_at(l->runner->current_room()->global_position() + at);
        });
        after(wait, [this, name] { shot(name); });
    }

    // One of her attacks from its start, with a shot `lead` seconds in.
    void attack(const std::string& id, double lead) {
        after(0.1, [this, id] {
            MadamePuntillistaBoss* lady = level() ? find_lady(*level()) : nullptr;
            expect_seen(lady && lady->mode == BossBase::Mode::FIGHTING, "a la dama luchando");
            if (!lady) return;
            if (CuadroLevel* l = level()) {
                l->player->place_at(lady->global_position() + Vec2{-150.0f, 20.0f});
                // The shots are of her attacks, not of the hero's falls: it shrugs them off.
                l->player->iframes = 30.0f;
            }
            lady->abort_pattern();
            lady->start_pattern(id);
        });
        after(lead, [this, id] { shot("ataque_" + id); });
        after(2.2, [] {});
    }

    void plan() override {
        after(0.5, [this] { tree()->change_scene_to(StageSelect::SCENE_ID); });
        after(1.0, [this] {
            auto* select = dynamic_cast<StageSelect*>(tree()->current_scene());
            StageCard* card = select ? select->card_for("puntillista") : nullptr;
            expect_seen(card != nullptr, "la tarjeta del jardín");
            if (card) card->grab_focus();
        });
        after(0.6, [this] { shot("seleccion"); });
        after(0.2, [this] { tap("ui_accept"); });
        after(2.5, [this] {
            CuadroLevel* l = level();
            expect_seen(l && l->cuadro_id == "puntillista", "el nivel del jardín");
            shot("sala_01_entrada");
        });
        // The trench of sala_01 with its dot platforms gathering; the shade of a canopy.
        room(0, Vec2{14 * 16.0f, 18 * 16.0f + 8.0f}, "sala_01_plataformas_juntandose", 0.25);
        // Once gathered, the hero stands on the middle one.
        after(1.0, [this] {
            CuadroLevel* l = level();
            if (l && l->player && l->runner->current_room())
                l->player->place_at(l->runner->current_room()->global_position() + Vec2{22 * 16.0f + 8.0f, 17 * 16.0f - 21.0f});
        });
        after(0.8, [this] { shot("sala_01_plataformas"); });
        room(0, Vec2{32 * 16.0f, 18 * 16.0f + 8.0f}, "sala_01_sombra", 0.8);
        room(1, Vec2{40 * 16.0f + 8.0f, 17 * 16.0f - 20.0f}, "sala_02_piedras");
        room(2, Vec2{56 * 16.0f, 10 * 16.0f - 21.0f}, "sala_03_terraza");
        room(3, Vec2{99 * 16.0f, 6 * 16.0f - 21.0f}, "sala_04_flor", 1.4);
        // Her arena: the fight begins at once (no introduction), then each attack.
        after(0.3, [this] {
            auto l = std::make_unique<CuadroLevel>();
            l->cuadro_id = "puntillista";
            l->boss_intros = false;
            l->start_room = 8;
            tree()->change_scene(std::move(l));
        });
        after(1.5, [this] {
            CuadroLevel* l = level();
            MadamePuntillistaBoss* lady = l ? find_lady(*l) : nullptr;
            expect_seen(lady != nullptr, "a Madame Puntillista");
            if (!lady) return;
            l->player->place_at(lady->global_position() + Vec2{-200.0f, 20.0f});
            l->runner->boss_started.emit(lady);
            lady->begin_fight();
        });
        after(2.2, [this] { shot("jefa_presentada"); });
        attack("puntos_guia", 0.45);
        attack("parasol", 0.75);
        attack("disolver", 0.55);
        attack("columnas_cielo", 0.9);
        after(0.2, [this] {
            MadamePuntillistaBoss* lady = level() ? find_lady(*level()) : nullptr;
            expect_seen(lady != nullptr, "a la dama antes de su derrota");
            if (!lady) return;
            lady->abort_pattern();
            HitInfo hit;
            hit.damage = lady->health + 5;
            hit.pigment = "base";
            lady->take_hit(hit);
        });
        after(0.35, [this] {
            CuadroLevel* l = level();
            expect_seen(l && find_lady(*l) == nullptr, "su derrota");
        });
        after(3.0, [this] {
            CuadroLevel* l = level();
            expect_seen(l && l->restored->is_visible(), "el resultado del jardín");
            expect_seen(l && l->runner->last_reward == "lluvia_puntos", "el pigmento ganado");
            shot("resultado");
        });
    }
};

}  // namespace
}  // namespace kelvo

int run_puntillista_tour(int argc, char** argv) {
    return kelvo::test::run_past_the_workshop<kelvo::GardenTour>(argc, argv, {}, "");
}
