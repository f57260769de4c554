// The overlays of a level in a real window, over the template painting's boss fight run by a level
// runner: the introduction of the boss, the fight with the HUD (health, a pigment with its gauge)
// and the boss bar, a banner, the frame-rate readout, the touch controls with the setting on
// ("Siempre"), and the result screen once the boss falls. A shot of each moment is saved to the
// folder given as the first argument; exit code 0 once all are saved.

#include <cstdio>
#include <memory>
#include <string>

#include "game/bosses/boss_base.h"
#include "game/cinematics/boss_intro.h"
#include "game/core/scripted_input.h"
#include "game/core/settings.h"
#include "game/levels/banner_receiver.h"
#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"
#include "game/levels/room_camera.h"
#include "game/player/player.h"
#include "game/records/cuadro_def.h"
#include "game/screens/level_overlays.h"
#include "game/ui/fps_counter.h"
#include "game/ui/restored_screen.h"
#include "tests/e2e/scripted_hero.h"
#include "tests/e2e/window_tour.h"
#include "tests/game/bosses/boss_tour_arena.h"

namespace kelvo {
namespace {

constexpr int TIMEOUT_FRAMES = 60 * 50;

// The arena with the entry at column 1.
RoomRows arena_rows() {
    RoomRows rows = test::boss_arena_rows();
    rows[19][1] = 'S';
    return rows;
}

class OverlayTour : public test::WindowTour {
public:
    explicit OverlayTour(std::string out) : WindowTour("Tour", std::move(out), TIMEOUT_FRAMES) {
        // The tour watches and shoots while the overlays hold the game; the game itself pauses.
        set_process_mode(ProcessMode::Always);
    }

    void ready() override {
        std::optional<CuadroDef> def = CuadroDef::load(test::ejemplo_record());
        if (!def) {
            std::printf("tour: the template's fixture record is missing\n");
            tree()->quit(2);
            return;
        }
        runner_ = add<LevelRunner>();
        runner_->set_process_mode(ProcessMode::Pausable);
        runner_->cuadro_def = std::make_shared<const CuadroDef>(*def);
        auto p = test::make_scripted_hero(input_);
        p->set_process_mode(ProcessMode::Pausable);
        hero_ = add_child(std::move(p));
        hero_->pigments = {"base", "lavado"};
        hero_->set_paint("lavado", 18);
        hero_->set_pigment("lavado");
        auto* camera = add<RoomCamera>();
        camera->set_process_mode(ProcessMode::Pausable);
        overlays_ = LevelOverlays::add_to(*this, *runner_, hero_);
        if (!runner_->configure({RoomSource::text(arena_rows())}, hero_, camera)) {
            std::printf("tour: the arena does not load\n");
            tree()->quit(2);
            return;
        }
        runner_->start(0);
    }

    void physics_process(double /*dt*/) override {
        if (!runner_ || !hero_) return;
        ++frame_;
        ++t_;
        if (!tree()->is_paused()) input_->release_all();
        drive();
        if (!tree()->is_paused()) input_->begin_frame();
    }

private:
    BossBase* boss() const {
        LevelRoom* room = runner_->current_room();
        return room ? dynamic_cast<BossBase*>(room->boss.get()) : nullptr;
    }

    void drive() {
        switch (stage_) {
            case 0:  // into the arena until the introduction holds the game
                input_->hold("move_right");
                if (overlays_.intro->playing) next();
                break;
            case 1:
                if (t_ == 40) {
                    request("introduccion.png");
                    next();
                }
                break;
            case 2:  // the fight: the HUD and the boss bar
                if (!overlays_.intro->playing && boss() && boss()->mode == BossBase::Mode::FIGHTING && t_ > 60) {
                    request("combate.png");
                    next();
                }
                break;
            case 3:
                if (t_ == 10) announce(this, "\u00a1Boceto rescatado! La escena recupera su color.", 2.0, false);
                if (t_ == 30) {
                    request("aviso.png");
                    next();
                }
                break;
            case 4:
                if (t_ == 1) overlays_.fps->toggle_readout();
                if (t_ == 80) {
                    request("fps.png");
                    next();
                }
                break;
            case 5:
                if (t_ == 1)
                    if (Settings* s = Settings::of(this)) s->set_touch_controls("on");
                if (t_ == 20) {
                    request("tactil.png");
                    next();
                }
                break;
            case 6:  // the boss falls under a stream of hits
                if (BossBase* b = boss(); b && b->mode == BossBase::Mode::FIGHTING) b->take_hit(hit());
                if (overlays_.restored->is_open()) next();
                break;
            case 7:
                if (t_ == 30) {
                    request("resultado.png");
                    next();
                }
                break;
            default:
                if (!shot_pending() && t_ > 5) tree()->quit(0);
                break;
        }
    }

    static HitInfo hit() {
        HitInfo h;
        h.kind = "shot1";
        h.damage = 1;
        h.pigment = "lavado";
        return h;
    }

    void next() {
        ++stage_;
        t_ = 0;
    }

    LevelRunner* runner_ = nullptr;
    Player* hero_ = nullptr;
    ScriptedInput* input_ = nullptr;
    LevelOverlays overlays_;
    int stage_ = 0, t_ = 0;
};

}  // namespace
}  // namespace kelvo

int main(int argc, char** argv) { return kelvo::test::run_window_tour<kelvo::OverlayTour>(argc, argv); }
