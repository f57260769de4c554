// The jungle's beast in a real window, in a test arena of its painting: the hero walks in through
// the door, the beast presents itself, and each pattern runs in turn with shots of its warning, the
// fire left by the charge and the rolling rings; a blow lifts it into its raging phase. Once it is
// beaten the hero fires the flame dash, with its trail, and again under reduced motion.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/bosses/boss_encounter.h"
#include "game/core/game_data.h"
#include "game/core/scripted_input.h"
#include "game/core/settings.h"
#include "game/cuadros/fauvo/boss/fauvo_boss.h"
#include "game/cuadros/fauvo/boss/fauvo_dash.h"
#include "game/cuadros/fauvo/boss/fauvo_roar.h"
#include "game/cuadros/fauvo/weapon/llama_salvaje.h"
#include "game/levels/level_room.h"
#include "game/levels/level_services.h"
#include "game/player/player.h"
#include "game/records/cuadro_def.h"
#include "tests/e2e/hero_window_tour.h"
#include "tests/e2e/tours.h"
#include "tests/game/bosses/boss_tour_arena.h"

namespace kelvo {
namespace {

constexpr int TIMEOUT_FRAMES = 60 * 90;

struct Step {
    const char* pattern;
    // Shot name and the seconds after the pattern's start it is taken at.
    std::vector<std::pair<const char*, float>> shots;
};

const std::vector<Step>& steps() {
    static const std::vector<Step> all{
        {"embestida_fuego", {{"embestida.png", 0.3f}, {"fuego.png", 1.05f}}},
        {"salto_feroz", {{"salto.png", 0.3f}}},
        {"rugido_color", {{"rugido.png", 0.35f}, {"anillos.png", 1.5f}}},
        {"cadena_salvaje", {{"cadena.png", 0.25f}}},
    };
    return all;
}

class FauvoTour : public test::ArenaTour {
public:
    explicit FauvoTour(std::string out) : ArenaTour("Tour", std::move(out), TIMEOUT_FRAMES) {}

    void ready() override {
        GameData* game = GameData::of(this);
        std::optional<CuadroDef> def =
            CuadroDef::load(std::string(KELVO_SOURCE_ROOT) + "/tests/game/cuadros/fauvo/boss/data/fauvo_arena.json");
        if (!game || !def) {
            std::printf("tour: the arena's painting record is missing\n");
            tree()->quit(2);
            return;
        }
        auto room =
            build_arena(std::make_shared<const CuadroDef>(*def), test::boss_arena_rows(), "SalaFauvo", Vec2{40.0f, 300.0f});
        if (!room) return;
        boss_ = WeakRef<FauvoBoss>(dynamic_cast<FauvoBoss*>(room->boss.get()));
        finish_arena(std::move(room));
    }

    // The tour watches: the hero never falls, so the fight is never reset.
    void keep_hero() override { hero_->iframes = 10.0f; }

private:
    void drive() override {
        FauvoBoss* boss = boss_.get();
        if (stage_ == Stage::DASHES) {
            dashes();
            return;
        }
        if (!boss) return;
        if (!enc_->active) {
            input_->hold("move_right");
            return;
        }
        // The hero waits at x 300, and steps back to watch the beast rage.
        const float wait_x = stage_ == Stage::RAGE ? 160.0f : 300.0f;
        if (hero_->global_position().x < wait_x - 4.0f) input_->hold("move_right");
        if (hero_->global_position().x > wait_x + 4.0f) input_->hold("move_left");
        if (boss->mode == BossBase::Mode::PRESENTING && !presented_ && !shot_pending()) {
            if (++t_ > 40) {
                request("presentacion.png");
                presented_ = true;
            }
            return;
        }
        if (stage_ == Stage::RAGE) {
            rage(*boss);
            return;
        }
        if (boss->mode != BossBase::Mode::FIGHTING) return;
        if (next_ >= steps().size()) {
            stage_ = Stage::RAGE;
            t_ = 0;
            return;
        }
        const Step& s = steps()[next_];
        if (!started_) {
            boss->abort_pattern();
            boss->start_pattern(s.pattern);
            started_ = true;
            t_ = 0;
            shot_ = 0;
            return;
        }
        ++t_;
        if (shot_ < s.shots.size() && !shot_pending() && static_cast<float>(t_) / 60.0f >= s.shots[shot_].second) {
            request(s.shots[shot_].first);
            ++shot_;
        }
        if (shot_ >= s.shots.size() && !shot_pending() && (!boss->pattern || t_ > 60 * 6)) {
            ++next_;
            started_ = false;
        }
    }

    // Blows until the beast rises into its second phase, shot while it changes, then its defeat.
    void rage(FauvoBoss& boss) {
        ++t_;
        if (t_ < 60) return;
        if (boss.phase_index == 0) {
            if (boss.can_be_hurt()) boss.take_hit(HitInfo{});
            return;
        }
        if (boss.mode == BossBase::Mode::PHASE_CHANGE && !raged_) {
            // Once the last blow's flash has faded.
            if (!shot_pending() && ++changing_ == 20) {
                request("rabia.png");
                raged_ = true;
            }
            return;
        }
        if (!raged_ || shot_pending()) return;
        if (boss.mode != BossBase::Mode::FIGHTING) return;
        boss.die();
        stage_ = Stage::DASHES;
        t_ = 0;
    }

    // The flame dash, to the left and then to the right under reduced motion.
    void dashes() {
        ++t_;
        if (t_ == 30) {
            hero_->grant_pigment(LlamaSalvaje::PIGMENT);
            hero_->set_pigment(LlamaSalvaje::PIGMENT);
            hero_->set_paint(LlamaSalvaje::PIGMENT, 28);
            hero_->facing = -1;
        }
        if (t_ == 40 || t_ == 130) input_->tap("shoot");
        if (t_ == 46) request("llama.png");
        if (t_ == 56) request("estela.png");
        if (t_ == 100) {
            if (auto* s = tree()->service_as<Settings>(Settings::NAME)) s->set_reduce_motion(true);
            hero_->facing = 1;
        }
        if (t_ == 136) request("llama_calma.png");
        if (t_ > 160 && !shot_pending()) tree()->quit(0);
    }

    enum class Stage { PATTERNS, RAGE, DASHES };
    Stage stage_ = Stage::PATTERNS;
    WeakRef<FauvoBoss> boss_;
    size_t next_ = 0;
    size_t shot_ = 0;
    bool started_ = false, presented_ = false, raged_ = false;
    int t_ = 0, changing_ = 0;
};

}  // namespace
}  // namespace kelvo

int run_fauvo_tour(int argc, char** argv) { return kelvo::test::run_window_tour<kelvo::FauvoTour>(argc, argv); }
