// The golden altarpiece in a real window, started the way the game starts: the stage select with its
// card, then the painting's level from that card, an altar door warning and shut, a shot locking it
// open through its switch, a shot sent up by a mirror onto a switch, a ride on a censer over the
// spikes, the cherub, the twisted column and the reliquary with its coins, the gold leaf on its way
// back, La Dorada in her arena, and the result screen of her defeat. Each step waits for its moment;
// a shot of each goes to the folder given as the first argument.

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "game/bosses/boss_encounter.h"
#include "game/core/game_state.h"
#include "game/cuadros/dorada/boss/la_dorada.h"
#include "game/cuadros/dorada/enemies/angelote.h"
#include "game/cuadros/dorada/enemies/columna_salomonica.h"
#include "game/cuadros/dorada/enemies/relicario.h"
#include "game/cuadros/dorada/enemies/relicario_coin.h"
#include "game/cuadros/dorada/mechanics/altar_door.h"
#include "game/cuadros/dorada/mechanics/gold_switch.h"
#include "game/cuadros/dorada/mechanics/reflected_hero_shot.h"
#include "game/cuadros/dorada/mechanics/swinging_censer.h"
#include "game/cuadros/dorada/weapon/hoja_oro_leaf.h"
#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"
#include "game/player/player.h"
#include "game/screens/cuadro_level.h"
#include "game/screens/stage_card.h"
#include "game/screens/stage_select.h"
#include "game/ui/restored_screen.h"
#include "tests/e2e/task_tour.h"
#include "tests/e2e/tours.h"

namespace kelvo {
namespace {

constexpr double TIMEOUT_SECONDS = 150.0;

class DoradaAltarTour : public test::TaskTour {
public:
    explicit DoradaAltarTour(std::string out) : TaskTour("DoradaAltarTour", std::move(out), TIMEOUT_SECONDS) {}

private:
    // Presses and releases "shoot" with the hero facing right.
    void shoot_right() {
        then([this] {
            hero()->facing = 1;
            return true;
        });
        press_then_release("shoot");
    }

    void plan() override {
        // The stage select, the altarpiece's card focused, entered.
        enter_painting("dorada", "selector", "sala_01");
        // The first room's door warning, then shut; the hero waits before its switch.
        go_to(1, 20 * 16.0f);
        shot_when("puerta_aviso", [this] {
            auto* d = first_in_room<AltarDoor>();
            return d && d->state == AltarDoor::State::WARN_CLOSE && d->timer > 0.3f;
        });
        shot_when("puerta_cerrada", [this] {
            auto* d = first_in_room<AltarDoor>();
            return d && d->state == AltarDoor::State::CLOSED && d->timer > 0.3f;
        });
        shoot_right();
        shot_when("puerta_bloqueada", [this] {
            auto* d = first_in_room<AltarDoor>();
            auto* s = first_in_room<GoldSwitch>();
            return d && s && d->locked_open && s->pulse_t < 0.35f;
        });
        // The second room: a shot into the mirror, sent up onto the switch over the floor.
        go_to(2, 26 * 16.0f);
        shoot_right();
        shot_when("espejo", [this] {
            for (Node* n : tree()->nodes_in_group(ReflectedHeroShot::GROUP))
                if (auto* s = dynamic_cast<ReflectedHeroShot*>(n); s && s->travelled > 24.0f) return true;
            return false;
        });
        shot_when("espejo_interruptor", [this] {
            auto* s = first_in_room<GoldSwitch>();
            return s && s->activated && s->pulse_t < 0.4f;
        });
        // The cherub of the second room, the hero under it.
        go_to(2, 30 * 16.0f);
        shot_when("angelote", [this] {
            auto* a = first_in_room<Angelote>();
            return a && a->is_warning() && a->timer() > 0.2f;
        });
        shot_when("angelote_picado", [this] {
            auto* a = first_in_room<Angelote>();
            return a && a->state == Angelote::State::DIVE;
        });
        // The third room: the hero set on the censer's dish over the spikes.
        go_to(3, 12 * 16.0f);
        then([this] {
            auto* c = first_in_room<SwingingCenser>();
            if (!c) {
                fail("no hay incensario");
                return false;
            }
            hero()->place_at(c->dish_world_pos() - Vec2{0.0f, 26.0f});
            return true;
        });
        pause_for(0.8);
        shot_when("incensario", [this] {
            auto* c = first_in_room<SwingingCenser>();
            return c && hero()->on_floor() && std::fabs(hero()->global_position().x - c->dish_world_pos().x) < 18.0f &&
                   hero()->global_position().y < c->dish_world_pos().y;
        });
        // The reliquary of the third room warning, then its coins.
        go_to(3, 31 * 16.0f);
        shot_when("relicario", [this] {
            auto* r = first_in_room<Relicario>();
            return r && r->is_warning() && r->timer() > 0.2f;
        });
        shot_when("monedas", [this] {
            int coins = 0;
            for (Node* n : tree()->nodes_in_group("dorada_coins")) coins += n->is_queued_for_deletion() ? 0 : 1;
            return coins >= 3;
        });
        // The twisted column of the first room, springing at the hero.
        go_to(1, 36 * 16.0f);
        shot_when("columna", [this] {
            auto* c = first_in_room<ColumnaSalomonica>();
            return c && c->is_warning() && c->timer() > 0.15f;
        });
        shot_when("columna_arriba", [this] {
            auto* c = first_in_room<ColumnaSalomonica>();
            return c && c->state == ColumnaSalomonica::State::HOLD;
        });
        // The gold leaf: granted and chosen, thrown, and on its way back.
        go_to(1, 4 * 16.0f);
        then([this] {
            hero()->grant_pigment("hoja_oro");
            hero()->set_pigment("hoja_oro");
            hero()->set_paint("hoja_oro", 28);
            return true;
        });
        shoot_right();
        shot_when("hoja_oro", [this] {
            for (Node* n : tree()->nodes_in_group(HojaOroLeaf::GROUP))
                if (auto* l = dynamic_cast<HojaOroLeaf*>(n); l && l->returning && l->age > 0.7f) return true;
            return false;
        });
        // The arena: in through the door, the presentation, the fight.
        go_to(9, 12 * 16.0f);
        meet_boss("jefe", true);
        pause_for(0.6);
        then([this] {
            shot("jefe_ataque");
            return true;
        });
        // The defeat, and the result screen with the pigment won.
        defeat_boss("pigmento_obtenido", "Pigmento obtenido: Hoja de oro");
    }
};

}  // namespace
}  // namespace kelvo

int run_dorada_altar_tour(int argc, char** argv) {
    return kelvo::test::run_past_the_workshop<kelvo::DoradaAltarTour>(argc, argv);
}
