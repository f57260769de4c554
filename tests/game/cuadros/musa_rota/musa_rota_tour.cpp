// The stained-glass cathedral in a real window, started the way the game starts: its card on the
// stage select, its first room with the panes, the bars of light and the backdrop, a pane cracking
// and shattered under the hero, a bar's warning, the candle's and the glass sprite's warnings, the
// muse's four attacks, the glass-shard weapon in flight and the result screen. A shot of each
// moment goes to the folder given as the first argument; exit code 0 once all are saved and every
// step found what it expected.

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
#include "game/cuadros/musa_rota/boss/musa_rota_boss.h"
#include "game/cuadros/musa_rota/enemies/gargolin.h"
#include "game/cuadros/musa_rota/enemies/velon.h"
#include "game/cuadros/musa_rota/enemies/vitralito.h"
#include "game/cuadros/musa_rota/mechanics/light_beam_platform.h"
#include "game/cuadros/musa_rota/mechanics/vitral_panel.h"
#include "game/cuadros/musa_rota/weapon/esquirla_vitral.h"
#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"
#include "game/levels/room_camera.h"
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
constexpr const char* CUADRO = "musa_rota";

template <class T>
T* find_first(Node& n) {
    if (auto* t = dynamic_cast<T*>(&n)) return t;
    for (const auto& c : n.children())
        if (T* t = find_first<T>(*c)) return t;
    return nullptr;
}

class MusaTour : public test::TaskTour {
public:
    explicit MusaTour(std::string out) : TaskTour("MusaTour", std::move(out), TIMEOUT_SECONDS) {}

private:
    CuadroLevel* level() const { return dynamic_cast<CuadroLevel*>(tree()->current_scene()); }
    LevelRoom* room() const {
        CuadroLevel* l = level();
        return l && l->runner ? l->runner->current_room() : nullptr;
    }
    Player* hero() const {
        CuadroLevel* l = level();
        return l ? l->player : nullptr;
    }
    // The hero stands on the cell (col, row) of the current room: its feet on the cell's top.
    void stand_hero_on(int col, int row) {
        LevelRoom* r = room();
        Player* h = hero();
        if (!r || !h) return;
        h->place_at(r->global_position() + Vec2{16.0f * static_cast<float>(col) + 8.0f, 16.0f * static_cast<float>(row) - 20.0f});
        h->set_velocity(Vec2{});
    }
    // The view jumps to the hero at once, for a hero moved far across a room.
    void snap_view() {
        CuadroLevel* l = level();
        if (l && l->camera) l->camera->snap_to(l->camera->desired_point());
    }
    void open_room(int index) {
        after(0.3, [this, index] {
            auto l = std::make_unique<CuadroLevel>();
            l->cuadro_id = CUADRO;
            l->boss_intros = false;
            l->start_room = index;
            tree()->change_scene(std::move(l));
        });
        after(2.0, [this, index] { expect_seen(room() != nullptr, "la sala " + std::to_string(index + 1)); });
    }

    void plan() override {
        // The card on the stage select, and the first room entered from it.
        after(0.3, [this] { tree()->change_scene_to(StageSelect::SCENE_ID); });
        after(1.0, [this] {
            auto* select = dynamic_cast<StageSelect*>(tree()->current_scene());
            StageCard* card = select ? select->card_for(CUADRO) : nullptr;
            expect_seen(card != nullptr, "la tarjeta de la catedral");
            if (card) card->grab_focus();
        });
        after(0.5, [this] { shot("seleccion"); });
        after(0.2, [this] { tap("ui_accept"); });
        after(2.5, [this] {
            CuadroLevel* l = level();
            expect_seen(l && l->cuadro_id == CUADRO && room(), "la primera sala");
            stand_hero_on(8, 19);
        });
        after(0.6, [this] { shot("sala_01"); });
        // A pane under the hero: its cracks, then its hole.
        after(0.2, [this] { stand_hero_on(14, 19); });
        after(0.4, [this] {
            VitralPanel* p = room() ? find_first<VitralPanel>(*room()) : nullptr;
            expect_seen(p != nullptr, "los vitrales");
            shot("vitral_grieta");
        });
        after(0.6, [this] { shot("vitral_roto"); });
        // A bar of light in its last light, the hero waiting beside it.
        after(0.3, [this] {
            stand_hero_on(82, 19);
            snap_view();
            LightBeamPlatform* b = room() ? find_first<LightBeamPlatform>(*room()) : nullptr;
            expect_seen(b != nullptr, "las barras de luz");
            if (b) b->time = 1.0f - b->phase_offset + LightBeamPlatform::cycle_time();
        });
        after(0.15, [this] { shot("haz_luz"); });
        after(0.05, [this] {
            LightBeamPlatform* b = room() ? find_first<LightBeamPlatform>(*room()) : nullptr;
            if (b) b->time = LightBeamPlatform::LIT_TIME - 0.45f - b->phase_offset + LightBeamPlatform::cycle_time();
        });
        after(0.1, [this] { shot("haz_luz_aviso"); });
        after(0.6, [this] { shot("haz_luz_oscuro"); });

        // The candle's warning: the hero five tiles off.
        open_room(1);
        after(0.1, [this] {
            Velon* v = room() ? find_first<Velon>(*room()) : nullptr;
            expect_seen(v != nullptr, "el velón");
            if (!v) return;
            const Vec2 at = v->global_position() - room()->global_position();
            stand_hero_on(static_cast<int>(at.x / 16.0f) - 5, 19);
            snap_view();
        });
        after(0.3, [this] { shot("velon_aviso"); });
        // The gargoyle on the high walk past the shaft, the hero a few steps before it.
        after(1.0, [this] {
            const Gargolin* d = room() ? find_first<Gargolin>(*room()) : nullptr;
            expect_seen(d != nullptr, "el gargolín");
            if (!d) return;
            const Vec2 at = d->global_position() - room()->global_position();
            stand_hero_on(static_cast<int>(at.x / 16.0f) - 4, static_cast<int>(at.y / 16.0f) + 1);
            snap_view();
        });
        after(0.5, [this] { shot("gargolin"); });

        // The glass sprite's warning: the hero below it.
        open_room(4);
        after(0.1, [this] {
            Vitralito* v = room() ? find_first<Vitralito>(*room()) : nullptr;
            expect_seen(v != nullptr, "el vitralito");
            if (!v) return;
            // On the landing past the bars, under the sprite's post.
            stand_hero_on(56, 11);
            snap_view();
        });
        for (int i = 0; i < 20; ++i)
            after(0.05, [this] {
                const Vitralito* v = room() ? find_first<Vitralito>(*room()) : nullptr;
                if (v && v->is_warning() && !vitralito_shot_) {
                    vitralito_shot_ = true;
                    shot("vitralito_aviso");
                }
            });
        after(0.05, [this] { expect_seen(vitralito_shot_, "el aviso del vitralito"); });

        // The muse: the hero walks in past the door, the fight begins, each attack is shown.
        after(0.3, [this] {
            auto l = std::make_unique<CuadroLevel>();
            l->cuadro_id = CUADRO;
            l->boss_intros = false;
            if (const GameData* game = GameData::of(this))
                if (auto def = game->cuadros().get_def(CUADRO)) l->start_room = static_cast<int>(def->rooms.size()) - 1;
            tree()->change_scene(std::move(l));
        });
        after(2.0, [this] {
            MusaRotaBoss* b = level() ? find_first<MusaRotaBoss>(*level()) : nullptr;
            expect_seen(b != nullptr, "la Musa Rota");
            stand_hero_on(14, 19);
        });
        after(3.0, [this] {
            MusaRotaBoss* b = level() ? find_first<MusaRotaBoss>(*level()) : nullptr;
            expect_seen(b && b->mode == BossBase::Mode::FIGHTING, "la pelea");
        });
        struct Attack {
            const char* id;
            double at;
            const char* name;
        };
        for (const Attack& a : {Attack{"abanico", 0.3, "abanico"}, Attack{"haz", 0.35, "haz_aviso"}, Attack{"haz", 0.75, "haz"},
                                Attack{"fragmento", 0.1, "fragmento_disolver"}, Attack{"fragmento", 0.55, "fragmento_aviso"},
                                Attack{"lluvia_roseton", 0.35, "lluvia_roseton"}}) {
            after(0.4, [this, a] {
                MusaRotaBoss* b = level() ? find_first<MusaRotaBoss>(*level()) : nullptr;
                if (Player* h = hero()) h->health = h->tuning->max_health;
                if (!b) return;
                stand_hero_on(14, 19);
                b->abort_pattern();
                b->start_pattern(a.id);
            });
            after(a.at, [this, a] { shot(a.name); });
            after(1.6, [] {});
        }
        // The glass-shard weapon, thrown toward the muse.
        after(0.2, [this] {
            MusaRotaBoss* b = level() ? find_first<MusaRotaBoss>(*level()) : nullptr;
            if (b) b->abort_pattern();
            Player* h = hero();
            expect_seen(h != nullptr, "la heroína");
            if (!h) return;
            stand_hero_on(20, 19);
            h->facing = 1;
            h->grant_pigment("esquirla_vitral");
            h->set_pigment("esquirla_vitral");
            h->set_paint("esquirla_vitral", Player::PAINT_MAX);
        });
        // A press, then a release, until a fan is in the air (a hurt hero cannot shoot).
        for (int i = 0; i < 24; ++i)
            after(0.05, [this, i] {
                if (esquirla_shot_) return;
                if (level() && find_first<EsquirlaShard>(*level())) {
                    esquirla_shot_ = true;
                    shot("esquirla");
                    return;
                }
                if (i % 2 == 0)
                    Input::of(*this)->action_press("shoot");
                else
                    Input::of(*this)->action_release("shoot");
            });
        after(0.05, [this] {
            Input::of(*this)->action_release("shoot");
            expect_seen(esquirla_shot_, "las esquirlas");
        });
        // The result screen.
        after(0.5, [this] {
            CuadroLevel* l = level();
            if (!l) return;
            l->runner->last_reward = l->cuadro_def->pigment_id;
            l->runner->level_completed.emit(143.0, 2);
        });
        // The result comes a beat after the completion.
        after(2.0, [this] {
            CuadroLevel* l = level();
            expect_seen(l && l->restored->is_visible(), "el resultado");
            shot("resultado");
        });
    }

    bool vitralito_shot_ = false;
    bool esquirla_shot_ = false;
};

}  // namespace
}  // namespace kelvo

int run_musa_rota_tour(int argc, char** argv) { return kelvo::test::run_past_the_workshop<kelvo::MusaTour>(argc, argv, {}, ""); }
