// The ghost ship in a real window, started the way the game starts: the stage select with its card,
// then the painting's level from that card, its decks (warning and tilted), a battery's mark and
// ball, the rolling anchor, the grey sailor and the lantern fish warning, the grey cloud over a
// cannonball, the captain's four attacks in his arena, and the result screen of his defeat. Each
// step waits for its moment; a shot of each goes to the folder given as the first argument.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/sprite2d.h"
#include "game/bosses/boss_encounter.h"
#include "game/core/game_state.h"
#include "game/cuadros/grisalla/boss/capitan.h"
#include "game/cuadros/grisalla/boss/grisalla_patterns.h"
#include "game/cuadros/grisalla/enemies/ancla_rodante.h"
#include "game/cuadros/grisalla/enemies/marinero_gris.h"
#include "game/cuadros/grisalla/enemies/pez_farol.h"
#include "game/cuadros/grisalla/mechanics/bala_canon.h"
#include "game/cuadros/grisalla/mechanics/bateria_canon.h"
#include "game/cuadros/grisalla/mechanics/cubierta_basculante.h"
#include "game/cuadros/grisalla/weapon/sombra_gris_cloud.h"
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

class GrisallaTour : public test::TaskTour {
public:
    explicit GrisallaTour(std::string out) : TaskTour("GrisallaTour", std::move(out), TIMEOUT_SECONDS) {}

private:
    void plan() override {
        // The stage select, the ship's card focused, entered.
        enter_painting("grisalla", "selector", "sala_01");
        pause_for(0.5);
        // The decks over the trench in the second room, the hero on them.
        go_to(2, 60 * 16.0f);
        shot_when("cubierta_aviso", [this] {
            auto* d = first_in_room<CubiertaBasculante>();
            return d && d->is_warning() && d->state_clock() > 0.3f;
        });
        shot_when("cubierta_inclinada", [this] {
            auto* d = first_in_room<CubiertaBasculante>();
            return d && d->is_tilted() && d->state_clock() > 0.5f;
        });
        go_to(2, 24 * 16.0f);
        shot_when("bateria_aviso", [this] {
            auto* b = first_in_room<BateriaCanon>();
            return b && b->warning_progress() > 0.5f;
        });
        shot_when("bala", [this] { return first_in_room<BalaCanon>() != nullptr; });
        // The lantern fish over the open deck: the hero stands under it.
        go_to(2, 76 * 16.0f);
        then([this] {
            if (auto* f = first_in_room<PezFarol>()) hero()->place_at(f->anchor + Vec2{30.0f, 40.0f});
            return true;
        });
        shot_when("pez_farol", [this] {
            auto* f = first_in_room<PezFarol>();
            return f && f->warning_progress() > 0.5f;
        });
        // The rolling anchor nearing the edge of the quarterdeck in the first room.
        go_to(1, 10 * 16.0f);
        shot_when("ancla_rodante", [this] {
            auto* a = first_in_room<AnclaRodante>();
            return a && a->warning_left() > 0.0f && a->is_warning();
        });
        // The sailor on his raised deck in the second room, the hero two tiles from him.
        go_to(2, 86 * 16.0f);
        then([this] {
            if (auto* s = first_in_room<MarineroGris>()) hero()->place_at(s->global_position() + Vec2{40.0f, -3.0f});
            return true;
        });
        shot_when("marinero", [this] {
            auto* s = first_in_room<MarineroGris>();
            return s && s->is_warning() && s->state_clock() > 0.25f;
        });
        // The grey cloud: the pigment granted and chosen, fired under a battery's falling ball.
        go_to(2, 24 * 16.0f);
        then([this] {
            hero()->grant_pigment("sombra_gris");
            hero()->set_pigment("sombra_gris");
            hero()->set_paint("sombra_gris", 99);
            auto* b = first_in_room<BateriaCanon>();
            return b && b->is_warning();
        });
        then([this] {
            if (auto* b = first_in_room<BateriaCanon>())
                hero()->place_at(Vec2{b->global_position().x - 20.0f, hero()->global_position().y});
            hero()->facing = 1;
            return true;
        });
        press_then_release("shoot");
        shot_when("sombra_gris", [this] {
            return !tree()->nodes_in_group(SombraGrisCloud::GROUP).empty() && first_in_room<BalaCanon>() != nullptr;
        });
        // The arena: in through the door, the presentation, then each attack mid-warning.
        go_to(9, 12 * 16.0f);
        meet_boss("jefe");
        for (const char* id : {"tajo", "niebla", "ancla", "relampago"}) {
            const std::string name = id;
            start_boss_pattern(name, -90.0f, [name](BossBase& boss) {
                if (name == "relampago") boss.phase_index = 1;
            });
            shot_when(name, [this] {
                auto* c = dynamic_cast<Capitan*>(room()->boss.get());
                if (!c || !c->pattern) return false;
                auto* fog = dynamic_cast<GrisallaNieblaPattern*>(c->pattern.get());
                auto* anchor = dynamic_cast<GrisallaAnclaPattern*>(c->pattern.get());
                if (fog) return fog->state == GrisallaNieblaPattern::S::LINGER;
                if (anchor) return anchor->state == GrisallaAnclaPattern::S::OUT;
                return c->shake_amount > 0.0f || dynamic_cast<GrisallaRelampagoPattern*>(c->pattern.get());
            });
            pause_for(name == "niebla" ? 1.0 : 0.3);
        }
        // The defeat, and the result screen with the pigment won.
        defeat_boss("pigmento_obtenido", "Pigmento obtenido: Sombra gris");
    }
};

}  // namespace
}  // namespace kelvo

int run_grisalla_tour(int argc, char** argv) { return kelvo::test::run_past_the_workshop<kelvo::GrisallaTour>(argc, argv); }
