// The fights and what the game tells of them, in a real window: the workshop's blob struck by a
// plain shot from the same floor, a death with its burst and the fade at the checkpoint, the pause
// page after it, a painting entered from the stage select with its banner, the watercolour's boss
// falling before its result, and Difuso's arena with the hero on the closed door. A shot of each
// moment goes to the folder given as the first argument; exit code 0 once all are saved and every
// step found what it expected.

#include <cstdio>
#include <string>

#include "engine/scene/scene_tree.h"
#include "game/bosses/boss_base.h"
#include "game/bosses/boss_door.h"
#include "game/core/game_data.h"
#include "game/core/game_state.h"
#include "game/core/scripted_input.h"
#include "game/cuadros/galeria/galeria_level.h"
#include "game/enemies/enemy_base.h"
#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"
#include "game/levels/room_encounter.h"
#include "game/player/player.h"
#include "game/screens/cuadro_level.h"
#include "game/screens/intro_level.h"
#include "game/screens/pause_menu.h"
#include "game/screens/stage_card.h"
#include "game/screens/stage_select.h"
#include "game/ui/restored_screen.h"
#include "tests/e2e/task_tour.h"
#include "tests/e2e/tours.h"

namespace kelvo {
namespace {

constexpr double TIMEOUT_SECONDS = 120.0;

class CombatTour : public test::TaskTour {
public:
    explicit CombatTour(std::string out) : TaskTour("CombatTour", std::move(out), TIMEOUT_SECONDS) {}

    void enter_tree() override {
        // The script of the level's hero turns over before every fixed step, as the demos do.
        tree()->physics_frame.connect(this, [this] {
            if (ScriptedInput* in = script()) in->begin_frame();
        });
    }

private:
    void expect(bool ok, const std::string& what) { expect_seen(ok, what); }
    ScriptedInput* script() const {
        Player* h = hero();
        return h ? dynamic_cast<ScriptedInput*>(h->input.get()) : nullptr;
    }
    // A level scene of `L` with a scripted hero, made the current scene.
    template <class L>
    L* open(std::unique_ptr<L> l) {
        l->scripted_input = std::make_unique<ScriptedInput>();
        L* raw = l.get();
        tree()->change_scene(std::move(l));
        return raw;
    }
    EnemyBase* first_enemy() const {
        LevelRoom* r = room();
        if (!r) return nullptr;
        for (const auto& e : r->enemies)
            if (auto* enemy = dynamic_cast<EnemyBase*>(e.get())) return enemy;
        return nullptr;
    }
    BossBase* boss() const { return room_boss(); }

    // The workshop's second room: its first blob walks toward a hero on its floor who shoots.
    void blob() {
        after(0.2, [this] {
            auto l = std::make_unique<IntroLevel>();
            l->start_room = 1;
            l->boss_intros = false;
            open(std::move(l));
        });
        after(1.5, [this] {
            EnemyBase* blob = first_enemy();
            expect(blob && hero(), "el manchón del taller");
            if (!blob || !hero()) return;
            hero()->place_at(Vec2{blob->global_position().x - 130.0f, hero()->global_position().y});
            hero()->facing = 1;
        });
        after(0.4, [this] {
            if (ScriptedInput* in = script()) in->tap("shoot");
        });
        after(0.3, [this] { shot("disparo_vuelo"); });
        after(0.1, [this] { shot("disparo_impacto"); });
    }

    // The hero falls to a blow in the middle of the room and comes back at the room's entry.
    void death() {
        after(1.0, [this] {
            Player* h = hero();
            expect(h != nullptr, "al héroe");
            if (!h) return;
            h->place_at(h->checkpoint + Vec2{230.0f, 0.0f});
        });
        after(0.5, [this] {
            if (Player* h = hero()) {
                h->iframes = 0.0f;
                h->take_damage(99, h->global_position().x + 10.0f);
            }
        });
        after(0.08, [this] {
            expect(hero() && hero()->deaths == 1, "la muerte");
            shot("muerte");
        });
        after(0.12, [this] { shot("muerte_fundido"); });
        after(1.0, [this] {
            CuadroLevel* l = level();
            expect(l && l->pause_menu, "el menú de pausa");
            if (l && l->pause_menu) l->pause_menu->open();
        });
        after(0.5, [this] {
            shot("pausa");
            if (level() && level()->pause_menu) level()->pause_menu->close();
        });
    }

    // From the stage select into the watercolour: the level opens under its banner.
    void arrival() {
        after(0.5, [this] { tree()->change_scene_to(StageSelect::SCENE_ID); });
        after(1.0, [this] {
            auto* select = dynamic_cast<StageSelect*>(tree()->current_scene());
            StageCard* card = select ? select->card_for("acuarela") : nullptr;
            expect(card != nullptr, "la tarjeta de la acuarela");
            if (card) card->grab_focus();
        });
        after(0.3, [this] { tap("ui_accept"); });
        after(1.0, [this] {
            expect(level() && level()->cuadro_id == "acuarela", "el nivel de la acuarela");
            shot("cartel_cuadro");
        });
    }

    // The watercolour's boss room: into the fight, then the boss falls to one blow.
    void defeat() {
        after(0.5, [this] {
            auto l = std::make_unique<CuadroLevel>();
            l->cuadro_id = "acuarela";
            l->boss_intros = false;
            if (const GameData* game = GameData::of(this))
                if (auto def = game->cuadros().get_def("acuarela")) l->start_room = static_cast<int>(def->rooms.size()) - 1;
            open(std::move(l));
        });
        after(1.5, [this] {
            LevelRoom* r = room();
            expect(r && r->encounter_contract && hero(), "la sala del jefe");
            if (r && r->encounter_contract && hero()) hero()->place_at(r->encounter_contract->entry_point);
        });
        after(3.0, [this] {
            BossBase* b = boss();
            expect(b && b->mode == BossBase::Mode::FIGHTING, "la pelea");
            if (!b) return;
            b->abort_pattern();
            HitInfo blow;
            blow.damage = b->health + 5;
            blow.kind = "shot2";
            b->take_hit(blow);
        });
        after(0.12, [this] { shot("derrota"); });
        after(0.4, [this] { shot("derrota_pintura"); });
        after(1.5, [this] {
            expect(level() && level()->restored->is_visible(), "el resultado");
            shot("resultado");
            if (level()) level()->restored->press_continue();
        });
    }

    // Difuso's arena: the hero stands on the closed door at the arena's left edge.
    void arena() {
        after(1.0, [this] {
            auto l = std::make_unique<GaleriaLevel>();
            l->start_room = 4;
            l->boss_intros = false;
            l->auto_reload = false;
            open(std::move(l));
        });
        after(1.5, [this] {
            auto* g = dynamic_cast<GaleriaLevel*>(tree()->current_scene());
            expect(g != nullptr, "la galería");
            if (g) g->enter_borron();
        });
        after(1.0, [this] {
            auto* g = dynamic_cast<GaleriaLevel*>(tree()->current_scene());
            LevelRoom* r = g ? g->active_arena_room.get() : nullptr;
            auto* door = r ? dynamic_cast<BossDoor*>(r->door.get()) : nullptr;
            expect(door && door->closed, "la puerta de la arena");
            if (!door || !hero()) return;
            // Where a jump against the door leaves the hero: on its top, against the arena's wall.
            hero()->place_at(Vec2{door->rect_px.left() + Player::SIZE.x * 0.5f, door->rect_px.top() - Player::SIZE.y * 0.5f});
            hero()->iframes = 0.0f;
            hero()->facing = -1;
        });
        after(0.6, [this] { shot("arena_puerta"); });
    }

    void plan() override {
        blob();
        death();
        arrival();
        defeat();
        arena();
    }
};

}  // namespace
}  // namespace kelvo

int run_combat_tour(int argc, char** argv) {
    // The stage select opens on the paintings; the gallery opens without its eight restorations.
    return kelvo::test::run_past_the_workshop<kelvo::CombatTour>(
        argc, argv, [](kelvo::GameState& state) { state.debug_unlock_galeria = true; }, "game/screens/title_screen");
}
