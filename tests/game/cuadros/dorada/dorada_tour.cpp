// La Dorada in a real window, in a fixture arena of her painting with a golden mirror and a
// swinging censer: the hero walks in through the door, she presents herself, each of her four
// patterns is run in turn with a shot in the middle of its warning, then a shot blocked by her
// shield with its flash and bolt, a paint shot sent up by the mirror, and the censer's embers.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/bosses/boss_encounter.h"
#include "game/core/game_data.h"
#include "game/core/scripted_input.h"
#include "game/cuadros/dorada/boss/la_dorada.h"
#include "game/cuadros/dorada/mechanics/mirror_panel.h"
#include "game/cuadros/dorada/mechanics/reflected_hero_shot.h"
#include "game/cuadros/dorada/mechanics/swinging_censer.h"
#include "game/levels/level_room.h"
#include "game/levels/level_services.h"
#include "game/player/player.h"
#include "game/weapons/projectile.h"
#include "tests/e2e/scripted_hero.h"
#include "tests/e2e/window_tour.h"
#include "tests/game/bosses/boss_tour_arena.h"

namespace kelvo {
namespace {

constexpr int TIMEOUT_FRAMES = 60 * 60;
constexpr float HERO_X = 200.0f;
const std::vector<std::string> PATTERNS{"aureola", "escudo_dorado", "rayos", "retablo_doble"};

class DoradaTour : public test::WindowTour {
public:
    explicit DoradaTour(std::string out) : WindowTour("Tour", std::move(out), TIMEOUT_FRAMES) {}

    void ready() override {
        GameData* game = GameData::of(this);
        auto def = game ? game->cuadros().get_def("dorada") : nullptr;
        if (!def) {
            std::printf("tour: the painting «dorada» is missing\n");
            tree()->quit(2);
            return;
        }
        auto p = test::make_scripted_hero(input_);
        p->set_position(Vec2{40.0f, 300.0f});
        hero_ = add_child(std::move(p));
        hero_->checkpoint = Vec2{40.0f, 300.0f};

        auto services = std::make_shared<TreeLevelServices>(*tree());
        auto room = std::make_unique<LevelRoom>("SalaDorada");
        room->game = game;
        room->services = services;
        room->cuadro_def = def;
        room->setup(test::boss_arena_rows(), "sala_dorada.txt", hero_);
        boss_ = WeakRef<LaDoradaBoss>(dynamic_cast<LaDoradaBoss*>(room->boss.get()));
        enc_ = dynamic_cast<BossEncounter*>(room->encounter.get());
        if (!boss_.get() || !enc_) {
            std::printf("tour: the arena is incomplete\n");
            tree()->quit(2);
            return;
        }
        auto mirror = std::make_unique<MirrorPanel>();
        mirror->services = services;
        mirror->set_position(Vec2{150.0f, 250.0f});
        room->add_child(std::move(mirror));
        auto censer = std::make_unique<SwingingCenser>();
        censer->services = services;
        censer->player = WeakRef<LevelHero>(hero_);
        censer->set_position(Vec2{300.0f, 120.0f});
        censer_ = room->add_child(std::move(censer));
        room_ = add_child(std::move(room));
        move_child(hero_, static_cast<int>(children().size()) - 1);
    }

    void physics_process(double /*dt*/) override {
        if (!hero_ || !enc_) return;
        ++frame_;
        hero_->health = hero_->max_health();  // the tour looks, it does not lose
        input_->release_all();
        drive();
        input_->begin_frame();
    }

private:
    void drive() {
        LaDoradaBoss* boss = boss_.get();
        if (!boss) return;
        if (!enc_->active) {
            input_->hold("move_right");
            return;
        }
        if (hero_->global_position().x < HERO_X) input_->hold("move_right");
        if (next_ < PATTERNS.size()) {
            if (boss->mode == BossBase::Mode::FIGHTING) run_pattern(*boss);
            return;
        }
        if (boss->mode != BossBase::Mode::WAITING) boss->reset();
        ++t_;
        if (stage_ == 0) {
            if (t_ == 1) {
                auto shot = std::make_unique<Projectile>();
                shot->shooter = WeakRef<Node>(hero_);
                shot->set_position(Vec2{90.0f, 250.0f});
                room_->add_child(std::move(shot));
            }
            for (Node* n : tree()->nodes_in_group(ReflectedHeroShot::GROUP)) {
                auto* s = dynamic_cast<ReflectedHeroShot*>(n);
                if (s && s->travelled > 70.0f && !shot_pending()) {
                    request("espejo.png");
                    stage_ = 1;
                    t_ = 0;
                }
            }
            return;
        }
        if (stage_ == 1 && !shot_pending() && censer_->is_ember_active() && t_ > 5) {
            request("incensario.png");
            stage_ = 2;
            return;
        }
        if (stage_ == 2 && !shot_pending()) tree()->quit(0);
    }

    void run_pattern(LaDoradaBoss& boss) {
        if (!started_) {
            boss.abort_pattern();
            boss.start_pattern(PATTERNS[next_]);
            started_ = true;
            shot_asked_ = blocked_ = false;
            t_ = 0;
            return;
        }
        ++t_;
        const float warning = boss.pattern ? boss.pattern->warning_time : 0.5f;
        if (!shot_asked_ && static_cast<float>(t_) / 60.0f >= warning * 0.6f) {
            names_.push_back(PATTERNS[next_] + ".png");
            request(names_.back().c_str());
            shot_asked_ = true;
        }
        // Behind the raised shield, a hit from the hero's side is blocked and answered.
        if (PATTERNS[next_] == "escudo_dorado" && shot_asked_ && !shot_pending() && boss.shield_up && !blocked_) {
            HitInfo hit;
            hit.kind = "shot1";
            hit.source = WeakRef<Node>(hero_);
            hit.direction = 1.0f;
            boss.take_hit(hit);
            blocked_ = true;
            block_t_ = t_;
        }
        if (blocked_ && !block_shot_ && t_ == block_t_ + 6) {
            request("bloqueo.png");
            block_shot_ = true;
        }
        if (shot_asked_ && !shot_pending() && (!boss.pattern || t_ > 60 * 6)) {
            ++next_;
            started_ = false;
            t_ = 0;
        }
    }

    Player* hero_ = nullptr;
    ScriptedInput* input_ = nullptr;
    WeakRef<LaDoradaBoss> boss_;
    BossEncounter* enc_ = nullptr;
    LevelRoom* room_ = nullptr;
    SwingingCenser* censer_ = nullptr;
    size_t next_ = 0;
    bool started_ = false, shot_asked_ = false, blocked_ = false, block_shot_ = false;
    int t_ = 0, block_t_ = 0, stage_ = 0;
    std::vector<std::string> names_;
};

}  // namespace
}  // namespace kelvo

int main(int argc, char** argv) { return kelvo::test::run_window_tour<kelvo::DoradaTour>(argc, argv); }
