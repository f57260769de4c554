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
#include "tests/e2e/hero_window_tour.h"
#include "tests/e2e/tours.h"
#include "tests/game/bosses/boss_tour_arena.h"

namespace kelvo {
namespace {

// One minute at 60 frames a second, for the walk in, the four patterns and the pictures after
// them.
constexpr int TIMEOUT_FRAMES = 60 * 60;
constexpr float HERO_X = 200.0f;
// Each name is both the pattern's ID for start_pattern() and the stem of its picture's file name.
// The shield's entry is also compared by name in run_pattern(), so it has to be changed in both
// places.
const std::vector<std::string> PATTERNS{"aureola", "escudo_dorado", "rayos", "retablo_doble"};

// ready() builds the arena and drive() then moves through it as a state machine: walk in, one
// run_pattern() after another, then stage_ 0 for the mirror, 1 for the censer and 2 for leaving. A
// step that asks for a picture waits until none is pending before the tour goes on.
class DoradaTour : public test::ArenaTour {
public:
    explicit DoradaTour(std::string out) : ArenaTour("Tour", std::move(out), TIMEOUT_FRAMES) {}

    void ready() override {
        GameData* game = GameData::of(this);
        auto def = game ? game->cuadros().get_def("dorada") : nullptr;
        if (!def) {
            std::printf("tour: the painting «dorada» is missing\n");
            tree()->quit(2);
            return;
        }
        auto room = build_arena(def, test::boss_arena_rows(), "SalaDorada", Vec2{40.0f, 300.0f});
        if (!room) return;
        // Taken before the room is handed on. When the painting or the room could not be made,
        // ready() returns before this and the reference stays empty, so drive() does nothing.
        boss_ = WeakRef<LaDoradaBoss>(dynamic_cast<LaDoradaBoss*>(room->boss.get()));
        const auto& services = services_;
        auto mirror = std::make_unique<MirrorPanel>();
        mirror->services = services;
        mirror->set_position(Vec2{150.0f, 250.0f});
        room->add_child(std::move(mirror));
        auto censer = std::make_unique<SwingingCenser>();
        censer->services = services;
        censer->player = WeakRef<LevelHero>(hero_);
        censer->set_position(Vec2{300.0f, 120.0f});
        // The room owns the censer; the pointer is kept to watch for its embers later.
        censer_ = room->add_child(std::move(censer));
        room_ = finish_arena(std::move(room));
    }

    void keep_hero() override { hero_->health = hero_->max_health(); }  // the tour looks, it does not lose

private:
    void drive() override {
        LaDoradaBoss* boss = boss_.get();
        if (!boss) return;
        if (!walk_in(HERO_X)) return;
        if (next_ < PATTERNS.size()) {
            if (boss->mode == BossBase::Mode::FIGHTING) run_pattern(*boss);
            return;
        }
        // Once the patterns are through she is put back to waiting, so that no attack of hers gets
        // into the pictures of the mirror and the censer.
        if (boss->mode != BossBase::Mode::WAITING) boss->reset();
        ++t_;
        if (stage_ == 0) {
            // run_pattern() left t_ at zero, so this is the first frame of the stage and the shot
            // is fired once. It starts 60 px left of the mirror at the same height, y 250.
            if (t_ == 1) {
                auto shot = std::make_unique<Projectile>();
                shot->shooter = WeakRef<Node>(hero_);
                shot->set_position(Vec2{90.0f, 250.0f});
                room_->add_child(std::move(shot));
            }
            for (Node* n : tree()->nodes_in_group(ReflectedHeroShot::GROUP)) {
                auto* s = dynamic_cast<ReflectedHeroShot*>(n);
                // 70 px of travel bring the reflected shot clear of the mirror, so the picture
                // shows both.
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
            // She may have begun a pattern of her own; it is dropped first, so that the picture
            // shows the one asked for.
            boss.abort_pattern();
            boss.start_pattern(PATTERNS[next_]);
            started_ = true;
            shot_asked_ = blocked_ = false;
            t_ = 0;
            return;
        }
        ++t_;
        // The picture falls at 60% of the warning. If the pattern is already gone 0.5 s is
        // assumed, which puts it at about 0.3 s, or frame 18.
        const float warning = boss.pattern ? boss.pattern->warning_time : 0.5f;
        if (!shot_asked_ && static_cast<float>(t_) / 60.0f >= warning * 0.6f) {
            // request() is given a bare character pointer, so the name is kept in a member that
            // outlives this call. The next name is added only after this picture is done.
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
        // Six frames, a tenth of a second, let the flash and the bolt appear after the block.
        // block_shot_ is never cleared, so this picture is asked for once.
        if (blocked_ && !block_shot_ && t_ == block_t_ + 6) {
            request("bloqueo.png");
            block_shot_ = true;
        }
        // Moves on when the pattern has ended, or after 6 s if it does not end by itself.
        if (shot_asked_ && !shot_pending() && (!boss.pattern || t_ > 60 * 6)) {
            ++next_;
            started_ = false;
            t_ = 0;
        }
    }

    WeakRef<LaDoradaBoss> boss_;
    LevelRoom* room_ = nullptr;
    SwingingCenser* censer_ = nullptr;
    size_t next_ = 0;
    bool started_ = false, shot_asked_ = false, blocked_ = false, block_shot_ = false;
    int t_ = 0, block_t_ = 0, stage_ = 0;
    std::vector<std::string> names_;
};

}  // namespace
}  // namespace kelvo

int run_dorada_tour(int argc, char** argv) { return kelvo::test::run_window_tour<kelvo::DoradaTour>(argc, argv); }
