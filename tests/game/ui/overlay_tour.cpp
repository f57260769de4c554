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
#include "tests/e2e/hero_window_tour.h"
#include "tests/e2e/tours.h"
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

class OverlayTour : public test::ScriptedHeroTour {
public:
    explicit OverlayTour(std::string out) : ScriptedHeroTour("Tour", std::move(out), TIMEOUT_FRAMES) {}

    void ready() override {
        std::optional<CuadroDef> def = CuadroDef::load(test::ejemplo_record());
        if (!def) {
            std::printf("tour: the template's fixture record is missing\n");
            tree()->quit(2);
            return;
        }
        // The tour watches and shoots while the overlays hold the game; the game itself pauses.
        add_level_with_overlays(std::make_shared<const CuadroDef>(*def), {RoomSource::text(arena_rows())}, 0, [](Player& hero) {
            hero.pigments = {"base", "lavado"};
            hero.set_paint("lavado", 18);
            hero.set_pigment("lavado");
        });
    }

    bool can_drive() const override { return runner_ != nullptr; }

private:
    void drive() override {
        ++t_;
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
                if (!overlays_.intro->playing && level_boss() && level_boss()->mode == BossBase::Mode::FIGHTING && t_ > 60) {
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
                if (BossBase* b = level_boss(); b && b->mode == BossBase::Mode::FIGHTING) b->take_hit(hit());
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

    int stage_ = 0, t_ = 0;
};

}  // namespace
}  // namespace kelvo

int run_overlay_tour(int argc, char** argv) { return kelvo::test::run_window_tour<kelvo::OverlayTour>(argc, argv); }
