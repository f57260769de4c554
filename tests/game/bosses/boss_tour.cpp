// The template painting's boss fight in a real window: the hero walks through the arena door,
// which shuts behind it, the boss presents itself, warns and slides, takes a weakness hit (the
// marker, then the stun stars), changes phase and falls, and the door opens again. The boss runs
// on the tests' record of it, which gives it a weakness to the base paint and a stun. A shot of
// each moment is saved to the folder given as the first argument; exit code 0 once all are saved.

#include <cstdio>
#include <memory>
#include <string>

#include "game/bosses/boss_door.h"
#include "game/bosses/boss_encounter.h"
#include "game/core/game_data.h"
#include "game/core/scripted_input.h"
#include "game/cuadros/_ejemplo/boss/ejemplo_boss.h"
#include "game/levels/level_room.h"
#include "game/levels/level_services.h"
#include "game/player/player.h"
#include "game/records/cuadro_def.h"
#include "tests/e2e/hero_window_tour.h"
#include "tests/e2e/tours.h"
#include "tests/game/bosses/boss_tour_arena.h"

namespace kelvo {
namespace {

constexpr int TIMEOUT_FRAMES = 60 * 40;

class BossTour : public test::ArenaTour {
public:
    explicit BossTour(std::string out) : ArenaTour("Tour", std::move(out), TIMEOUT_FRAMES) {}

    void ready() override {
        std::optional<CuadroDef> def = CuadroDef::load(test::ejemplo_record());
        std::shared_ptr<const BossData> record = load_boss_record<BossData>(test::boss_fixture("ejemplo_jefe.json"));
        if (!def || record->unread) {
            std::printf("tour: the template's fixture records are missing\n");
            tree()->quit(2);
            return;
        }
        auto room =
            build_arena(std::make_shared<const CuadroDef>(*def), test::boss_arena_rows(), "SalaJefe", Vec2{30.0f, 300.0f});
        if (!room) return;
        boss_ = WeakRef<EjemploBoss>(dynamic_cast<EjemploBoss*>(room->boss.get()));
        door_ = dynamic_cast<BossDoor*>(room->door.get());
        if (!boss_.get() || !door_) {
            give_up("the arena is incomplete");
            return;
        }
        boss_->boss_data = record;
        finish_arena(std::move(room));
    }

private:
    HitInfo weak_hit() const {
        HitInfo h;
        h.kind = "shot1";
        h.damage = 1;
        h.pigment = "base";
        return h;
    }

    void drive() override {
        if (!enc_->active && !enc_->done) {
            input_->hold("move_right");
            return;
        }
        if (!boss_.get()) {
            if (++wait_ == 6) request("puerta_abierta.png");
            if (wait_ > 6 && !shot_pending() && shots_ >= 5) tree()->quit(0);
            return;
        }
        ++t_;
        using Mode = BossBase::Mode;
        switch (stage_) {
            case 0:  // the presentation ring, behind the shut door
                if (boss_->mode == Mode::PRESENTING && t_ > 20) {
                    request("presentacion.png");
                    next();
                }
                break;
            case 1:  // the first pattern's widening ring, the hero jumping to meet it
                if (boss_->pattern && pattern_frames_ < 12) input_->hold("jump");
                if (boss_->pattern && boss_->pattern->warning_time > 0.0f && t_ > 1 && boss_->contact_active() == false &&
                    pattern_frames_++ == 18) {
                    request("aviso.png");
                    next();
                }
                break;
            case 2:  // between patterns the hero fires the base paint, the boss's weakness
                if (boss_->weak_marker_t > 0.0f) {
                    request("debilidad.png");
                    next();
                } else if (boss_->mode == Mode::FIGHTING && !boss_->pattern) {
                    fire();
                }
                break;
            case 3:  // the marker has gone; the stun goes on while the hero steps closer
                if (t_ < 20) input_->hold("move_right");
                if (t_ == 50) {
                    request("aturdido.png");
                    next();
                }
                break;
            case 4:  // once the stun's cooldown is over, shots until the second phase
                if (boss_->phase_index > 0) {
                    next();
                } else if (t_ > 150 && boss_->mode == Mode::FIGHTING && !boss_->is_stunned()) {
                    fire();
                }
                break;
            case 5:  // and until the defeat
                if (boss_->mode == Mode::FIGHTING) fire();
                break;
            default:
                break;
        }
    }

    // A tap of "shoot" now and then, each shot given the time to cross the arena before the next;
    // should the shots miss for long, the hit lands all the same.
    void fire() {
        if (++fire_t_ % 100 == 1) input_->tap("shoot");
        if (fire_t_ > 320) {
            fire_t_ = 0;
            boss_->take_hit(weak_hit());
        }
    }

    void next() {
        fire_t_ = 0;
        ++stage_;
        t_ = 0;
    }

    WeakRef<EjemploBoss> boss_;
    BossDoor* door_ = nullptr;
    int stage_ = 0, t_ = 0, wait_ = 0, pattern_frames_ = 0, fire_t_ = 0;
};

}  // namespace
}  // namespace kelvo

int run_boss_tour(int argc, char** argv) { return kelvo::test::run_window_tour<kelvo::BossTour>(argc, argv); }
