// The workshop's boss fight in a real window, to see the edge of its arena: the packaged boss room in
// its level with the overlays, a scripted hero who walks in, waits out the introduction and runs on
// to the room's far wall while the eraser fights. The fight's view stays inside the room, so its far
// wall is the last thing on the right of the screen. Shots: the fight as it begins, and the hero at
// the far wall.

#include <cstdio>
#include <string>

#include "game/bosses/boss_base.h"
#include "game/cinematics/boss_intro.h"
#include "game/core/game_data.h"
#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"
#include "game/player/player.h"
#include "game/screens/level_overlays.h"
#include "tests/e2e/hero_window_tour.h"
#include "tests/e2e/tours.h"

namespace kelvo {
namespace {

constexpr int TIMEOUT_FRAMES = 60 * 90;

class ArenaEdgeTour : public test::ScriptedHeroTour {
public:
    explicit ArenaEdgeTour(std::string out) : ScriptedHeroTour("Tour", std::move(out), TIMEOUT_FRAMES) {}

    void ready() override {
        GameData* game = GameData::of(this);
        auto def = game ? game->cuadros().get_def("taller") : nullptr;
        if (!def) {
            give_up("the workshop is missing");
            return;
        }
        add_level_with_overlays(def, LevelRunner::sources_of(*def), -1);
    }

protected:
    bool can_drive() const override { return runner_ && runner_->current_room(); }
    void keep_hero() override { hero_->health = hero_->max_health(); }

    void drive() override {
        ++t_;
        BossBase* boss = level_boss();
        switch (stage_) {
            case 0:  // into the arena until the fight begins
                input_->hold("move_right");
                if (boss && boss->mode == BossBase::Mode::FIGHTING) next();
                break;
            case 1:
                if (t_ == 20) request("arena_taller.png");
                if (t_ > 20 && !shot_pending()) next();
                break;
            case 2: {  // on to the far wall, jumping over the eraser
                input_->hold("move_right");
                if (t_ % 40 == 0) input_->tap("jump");
                const float wall = runner_->current_room()->global_position().x + runner_->current_room()->width_px() - 16.0f;
                if (hero_->global_position().x > wall - 40.0f && hero_->on_floor()) next();
                if (t_ > 60 * 30) {
                    give_up("the hero never reached the far wall");
                    return;
                }
                break;
            }
            case 3:
                if (t_ == 10) request("arena_taller_borde.png");
                if (t_ > 10 && !shot_pending()) tree()->quit(0);
                break;
        }
    }

private:
    void next() {
        ++stage_;
        t_ = 0;
    }

    int stage_ = 0;
    int t_ = 0;
};

}  // namespace
}  // namespace kelvo

int run_arena_edge_tour(int argc, char** argv) { return kelvo::test::run_window_tour<kelvo::ArenaEdgeTour>(argc, argv); }
