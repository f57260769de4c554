// The fresco painting in a real window. KELVO_TOUR_COLOSO="jefe" (the default): the hero walks into
// the colossus's arena and each of its four patterns runs in turn, in the first phase and then in
// the second, with a shot in the middle of each warning. "salas": the hero walks the first room over
// the scaffold planks, breaks a fresco wall with the spatula, then raises the plaster shield and
// throws it. "nivel": the painting's last room run by a level runner with the level's overlays, the
// boss introduction, the fight with its bar, and the result screen with the pigment won once the
// colossus falls. "cuadro": the painting's level as the stage select opens it, with its painted
// backdrop, in its first and third rooms. The shots go to the folder given.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/bosses/boss_base.h"
#include "game/bosses/boss_encounter.h"
#include "game/cinematics/boss_intro.h"
#include "game/core/game_data.h"
#include "game/core/scripted_input.h"
#include "game/cuadros/coloso_fresco/mechanics/andamio.h"
#include "game/cuadros/coloso_fresco/mechanics/muro_fresco.h"
#include "game/cuadros/coloso_fresco/weapon/revoque_shield.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"
#include "game/levels/level_services.h"
#include "game/levels/room_camera.h"
#include "game/player/player.h"
#include "game/records/cuadro_def.h"
#include "game/screens/cuadro_level.h"
#include "game/screens/level_overlays.h"
#include "game/ui/restored_screen.h"
#include "tests/e2e/hero_window_tour.h"
#include "tests/e2e/tours.h"

namespace kelvo {
namespace {

constexpr int TIMEOUT_FRAMES = 60 * 80;
const std::vector<std::string> PATTERNS{"escudo", "pisoton", "muro", "desprendimiento"};

std::string g_mode = "jefe";

class ColosoTour : public test::ArenaTour {
public:
    explicit ColosoTour(std::string out) : ArenaTour("Tour", std::move(out), TIMEOUT_FRAMES) {}

    void ready() override {
        if (g_mode == "cuadro") {
            auto level = std::make_unique<CuadroLevel>();
            level->cuadro_id = "coloso_fresco";
            level->start_room = room_;
            level->auto_reload = false;
            level_ = add_child(std::move(level));
            return;
        }
        if (g_mode == "nivel") {
            ready_level();
            return;
        }
        GameData* game = GameData::of(this);
        auto def = game ? game->cuadros().get_def("coloso_fresco") : nullptr;
        // The planks and the wall column are walked in a room kept with this tour, so that redrawing
        // the painting's rooms leaves what it shows alone.
        const char* file = g_mode == "salas" ? "tests/game/cuadros/coloso_fresco/data/coloso_fresco_andamios.txt"
                                             : "game/cuadros/coloso_fresco/rooms/sala_09.txt";
        const RoomRows rows = LevelBuilder::read_rows(files::join(game ? game->root() : ".", file));
        const float start_y = g_mode == "salas" ? 250.0f : 330.0f;
        auto room = build_arena(def, rows, "Sala", Vec2{40.0f, start_y}, Vec2{}, g_mode != "salas");
        if (!room) return;
        arena_ = room.get();
        boss_ = arena_boss_;
        finish_arena(std::move(room));
    }

    void physics_process(double /*dt*/) override {
        if (g_mode == "cuadro") {
            if (++frame_ == 90) shoot(room_ == 0 ? "sala_01" : "sala_03");
            if (frame_ > 100 && !shot_pending()) {
                if (room_ == 0) {
                    level_->free_now();
                    room_ = 2;
                    frame_ = 0;
                    ready();
                } else {
                    tree()->quit(0);
                }
            }
            return;
        }
        ArenaTour::physics_process(0.0);
    }

private:
    bool can_drive() const override { return true; }
    void drive() override {
        if (g_mode == "nivel") {
            ++t_;
            run_level();
        } else if (g_mode == "salas") {
            walk_rooms();
        } else {
            fight();
        }
    }

    void ready_level() {
        GameData* game = GameData::of(this);
        auto def = game ? game->cuadros().get_def("coloso_fresco") : nullptr;
        if (!def) {
            std::printf("tour: the fresco painting is missing\n");
            tree()->quit(2);
            return;
        }
        // In the level the tour watches and shoots while the overlays hold the game.
        add_level_with_overlays(def, LevelRunner::sources_of(*def), -1);
    }

    void next_stage() {
        ++stage_;
        t_ = 0;
    }

    void run_level() {
        switch (stage_) {
            case 0:  // into the arena until the introduction holds the game
                input_->hold("move_right");
                if (overlays_.intro && overlays_.intro->playing) next_stage();
                break;
            case 1:
                if (t_ == 40) {
                    shoot("introduccion");
                    next_stage();
                }
                break;
            case 2:  // the fight, with the boss bar
                if (BossBase* b = level_boss(); b && b->mode == BossBase::Mode::FIGHTING && t_ > 90) {
                    shoot("combate");
                    next_stage();
                }
                break;
            case 3:  // the colossus falls under a stream of hits
                if (BossBase* b = level_boss(); b && b->mode == BossBase::Mode::FIGHTING && t_ % 4 == 0) {
                    HitInfo h;
                    h.kind = "shot1";
                    h.damage = 1;
                    b->take_hit(h);
                }
                if (overlays_.restored->is_open()) next_stage();
                break;
            case 4:
                if (t_ == 40) {
                    shoot("resultado");
                    next_stage();
                }
                break;
            default:
                if (!shot_pending() && t_ > 5) tree()->quit(0);
                break;
        }
    }

    void shoot(const std::string& name) {
        names_.push_back(name + ".png");
        request(names_.back().c_str());
    }

    void walk_rooms() {
        // The hero waits while a shot is taken.
        if (shot_pending()) return;
        ++t_;
        const float x = hero_->global_position().x;
        switch (stage_) {
            case 0: {  // over the planks until one of them gives way
                input_->hold("move_right");
                for (Node* n : tree()->nodes_in_group(Andamio::GROUP))
                    if (auto* a = dynamic_cast<Andamio*>(n); a && a->state() == Andamio::State::COLLAPSING) {
                        shoot("andamios");
                        stage_ = 1;
                        break;
                    }
                break;
            }
            case 1:  // on to the wall column
                if (x < 26.0f * 16.0f)
                    input_->hold("move_right");
                else if (hero_->on_floor()) {
                    shoot("muro");
                    stage_ = 2;
                    t_ = 0;
                }
                break;
            case 2:  // the spatula breaks it
                if (t_ == 5) input_->tap("melee");
                if (t_ == 14) {
                    shoot("muro_roto");
                    stage_ = 3;
                    t_ = 0;
                }
                break;
            case 3:  // the plaster shield, held
                if (t_ == 1) {
                    hero_->grant_pigment(RevoqueShield::PIGMENT);
                    hero_->set_pigment(RevoqueShield::PIGMENT);
                    hero_->set_paint(RevoqueShield::PIGMENT, 20);
                }
                if (t_ == 20) input_->tap("shoot");
                if (t_ == 30) {
                    shoot("escudo");
                    stage_ = 4;
                    t_ = 0;
                }
                break;
            case 4:  // and thrown
                if (t_ == 5) input_->tap("shoot");
                if (t_ == 16) {
                    shoot("escudo_lanzado");
                    stage_ = 5;
                }
                break;
            default:
                if (!shot_pending() && ++wait_ > 10) tree()->quit(0);
                break;
        }
    }

    void fight() {
        BossBase* boss = boss_.get();
        if (!boss) return;
        if (!enc_->active) {
            input_->hold("move_right");
            return;
        }
        if (hero_->global_position().x < 240.0f) input_->hold("move_right");
        if (boss->mode != BossBase::Mode::FIGHTING) return;
        const size_t total = PATTERNS.size() * 2;
        if (next_ >= total) {
            if (!shot_pending() && ++wait_ > 10) tree()->quit(0);
            return;
        }
        const std::string& id = PATTERNS[next_ % PATTERNS.size()];
        const bool second = next_ >= PATTERNS.size();
        if (!started_) {
            boss->abort_pattern();
            boss->phase_index = second ? 1 : 0;
            boss->start_pattern(id);
            started_ = true;
            t_ = 0;
            return;
        }
        ++t_;
        const float warning = boss->pattern ? boss->pattern->warning_time : 0.5f;
        // The falling fresco is shown while its chunks hang, the others in their warning.
        if (!shot_asked_ && static_cast<float>(t_) / 60.0f >= warning * 0.6f) {
            shoot(id + (second ? "_2" : ""));
            shot_asked_ = true;
        }
        // A shot in flight too: the disc, the cracks and the wall on their way.
        if (shot_asked_ && !flight_asked_ && !shot_pending() && static_cast<float>(t_) / 60.0f >= warning + 0.35f &&
            id != "desprendimiento") {
            shoot(id + (second ? "_2" : "") + "_vuelo");
            flight_asked_ = true;
        }
        if (shot_asked_ && !shot_pending() && (!boss->pattern || t_ > 60 * 6)) {
            ++next_;
            started_ = false;
            shot_asked_ = false;
            flight_asked_ = false;
        }
    }

    LevelRoom* arena_ = nullptr;
    CuadroLevel* level_ = nullptr;
    int room_ = 0;
    WeakRef<BossBase> boss_;
    size_t next_ = 0;
    bool started_ = false, shot_asked_ = false, flight_asked_ = false;
    int t_ = 0, wait_ = 0, stage_ = 0;
    std::vector<std::string> names_;
};

}  // namespace
}  // namespace kelvo

int run_coloso_tour(int argc, char** argv) {
    if (const char* mode = std::getenv("KELVO_TOUR_COLOSO")) kelvo::g_mode = mode;
    return kelvo::test::run_window_tour<kelvo::ColosoTour>(argc, argv);
}
