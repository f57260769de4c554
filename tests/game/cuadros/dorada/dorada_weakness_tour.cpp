// La Dorada beaten with her weakness in a real window: the altarpiece's packaged boss room in its
// level, with the overlays, and a scripted hero who holds the garden's dot rain. The hero walks in,
// sits through the introduction, then keeps a few tiles from her, throwing fans of dots and now and
// then jumping to throw them over her shield. Shots: her weakness marker over her stunned figure,
// and the result screen once she is beaten.

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "game/bosses/boss_base.h"
#include "game/cinematics/boss_intro.h"
#include "game/core/game_data.h"
#include "game/cuadros/dorada/boss/la_dorada.h"
#include "game/levels/level_runner.h"
#include "game/player/player.h"
#include "game/screens/level_overlays.h"
#include "game/ui/restored_screen.h"
#include "tests/e2e/hero_window_tour.h"
#include "tests/e2e/tours.h"

namespace kelvo {
namespace {

constexpr const char* PIGMENT = "lluvia_puntos";
constexpr int TIMEOUT_FRAMES = 60 * 240;
// How far from her the hero throws: within the dots' seeking reach.
constexpr float THROW_DISTANCE = 150.0f;

class DoradaWeaknessTour : public test::ScriptedHeroTour {
public:
    explicit DoradaWeaknessTour(std::string out) : ScriptedHeroTour("Tour", std::move(out), TIMEOUT_FRAMES) {}

    void ready() override {
        GameData* game = GameData::of(this);
        auto def = game ? game->cuadros().get_def("dorada") : nullptr;
        if (!def) {
            give_up("the painting «dorada» is missing");
            return;
        }
        add_level_with_overlays(def, LevelRunner::sources_of(*def), -1, [](Player& hero) {
            hero.grant_pigment(PIGMENT);
            hero.set_pigment(PIGMENT);
        });
    }

protected:
    bool can_drive() const override { return runner_ && runner_->current_room(); }
    // The tour looks at her weakness; it neither loses nor runs dry.
    void keep_hero() override {
        hero_->health = hero_->max_health();
        hero_->set_paint(PIGMENT, 99);
    }

    void drive() override {
        ++t_;
        auto* boss = dynamic_cast<LaDoradaBoss*>(level_boss());
        switch (stage_) {
            case 0:  // into the arena until the introduction holds the game
                input_->hold("move_right");
                if (overlays_.intro && overlays_.intro->playing) next();
                break;
            case 1:  // the fight, until the result screen
                if (overlays_.restored && overlays_.restored->is_open()) {
                    next();
                    break;
                }
                if (!boss) break;
                if (boss->mode == BossBase::Mode::FIGHTING || boss->mode == BossBase::Mode::PHASE_CHANGE) fight(*boss);
                // Once the hurt flash has passed, so her stunned figure shows under the marker.
                if (!marked_ && boss->weak_marker_t > 0.0f && boss->is_stunned() && !boss->is_flashing()) {
                    request("debilidad.png");
                    marked_ = true;
                }
                break;
            case 2:
                if (t_ == 40) request("vencida.png");
                if (t_ > 40 && !shot_pending()) {
                    std::printf("tour: La Dorada beaten, marked %s\n", marked_ ? "yes" : "no");
                    tree()->quit(marked_ ? 0 : 1);
                }
                break;
        }
    }

private:
    void next() {
        ++stage_;
        t_ = 0;
    }

    void fight(LaDoradaBoss& boss) {
        const float dx = boss.global_position().x - hero_->global_position().x;
        const float side = dx >= 0.0f ? 1.0f : -1.0f;
        if (std::fabs(dx) > THROW_DISTANCE + 24.0f)
            input_->hold(side > 0.0f ? "move_right" : "move_left");
        else if (std::fabs(dx) < THROW_DISTANCE - 24.0f)
            input_->hold(side > 0.0f ? "move_left" : "move_right");
        // Face her before each throw; every third throw leaves from the top of a jump.
        if (t_ % 24 == 0) input_->hold(side > 0.0f ? "move_right" : "move_left");
        if (t_ % 72 == 0 && hero_->on_floor()) input_->tap("jump");
        if (t_ % 24 == 0 || t_ % 72 == 20) input_->tap("shoot");
    }

    int stage_ = 0;
    int t_ = 0;
    bool marked_ = false;
};

}  // namespace
}  // namespace kelvo

int run_dorada_weakness_tour(int argc, char** argv) {
    return kelvo::test::run_window_tour<kelvo::DoradaWeaknessTour>(argc, argv);
}
