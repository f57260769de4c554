// The gallery's bosses in a real window, in the fixture arena room shifted so the arena fills the
// view: the hero walks in through the door, the boss presents itself, and then each form, each
// pattern's warning and what it leaves on the field, and a weakness hit with its marker and stun
// are shot in turn. KELVO_TOUR_JEFE names the boss ("borron" or "eco"); the shots go to the folder
// given.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/bosses/boss_encounter.h"
#include "game/core/game_data.h"
#include "game/core/scripted_input.h"
#include "game/cuadros/galeria/boss/borron_boss.h"
#include "game/cuadros/galeria/boss/rematch_echo_boss.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_room.h"
#include "game/levels/level_services.h"
#include "game/player/player.h"
#include "game/records/cuadro_def.h"
#include "tests/e2e/hero_window_tour.h"
#include "tests/e2e/tours.h"

namespace kelvo {
namespace {

constexpr int TIMEOUT_FRAMES = 60 * 90;
// The room's left side: the arena then runs from x 0 to 640, the door just off the view.
constexpr float ROOM_X = -64.0f;

std::string g_boss = "borron";

std::string fixture(const std::string& name) {
    return std::string(KELVO_SOURCE_ROOT) + "/tests/game/cuadros/galeria/data/" + name;
}

// One shot: what is set going first, and how many seconds later the picture is taken.
struct Shot {
    std::string name;
    std::function<void(ArenaBoss&)> begin;
    float after = 0.0f;
};

// Starts `id` with the boss at the right of the arena, away from the hero, so its aim shows.
void run(ArenaBoss& boss, const std::string& id) {
    boss.abort_pattern();
    if (id != "chispa_expuesta") boss.set_global_position(Vec2{480.0f, boss.global_position().y});
    boss.start_pattern(id);
}

// Hits down to `hp` with the paint gun (a change of form follows) and waits out the change.
void drop_to(ArenaBoss& boss, int hp) {
    boss.abort_pattern();
    HitInfo hit;
    hit.damage = boss.health - hp;
    hit.pigment = "base";
    boss.take_hit(hit);
}

void weak_hit(ArenaBoss& boss) {
    boss.abort_pattern();
    HitInfo hit;
    hit.damage = 1;
    hit.pigment = boss.weakness.empty() ? "base" : boss.weakness.begin()->first;
    boss.take_hit(hit);
}

std::vector<Shot> borron_shots() {
    auto pattern = [](const char* id) { return [id](ArenaBoss& b) { run(b, id); }; };
    auto idle = [](ArenaBoss& b) { b.abort_pattern(); };
    return {
        {"forma1", idle, 0.2f},
        {"barrido", pattern("barrido"), 0.33f},
        {"columnas", pattern("columnas"), 0.36f},
        {"columnas_erupcion", pattern("columnas"), 0.8f},
        {"charco", pattern("charco_teletransporte"), 0.6f},
        {"debilidad", weak_hit, 0.1f},
        {"forma2", [](ArenaBoss& b) { drop_to(b, 31); }, 1.9f},
        {"zarpazo", pattern("zarpazo"), 0.3f},
        {"zarpazo_salto", pattern("zarpazo"), 0.8f},
        {"ola_tinta", pattern("ola_tinta"), 0.33f},
        {"ola_tinta_olas", pattern("ola_tinta"), 0.85f},
        {"goteo_muros", pattern("goteo_muros"), 0.36f},
        {"goteo_caida", pattern("goteo_muros"), 1.0f},
        {"forma3", [](ArenaBoss& b) { drop_to(b, 15); }, 1.9f},
        {"anillos_pulso", pattern("anillos_pulso"), 0.36f},
        {"anillos", pattern("anillos_pulso"), 1.2f},
        {"chispa_expuesta", pattern("chispa_expuesta"), 0.36f},
        {"chispa_lagrimas", pattern("chispa_expuesta"), 1.5f},
    };
}

std::vector<Shot> echo_shots() {
    auto pattern = [](const char* id) { return [id](ArenaBoss& b) { run(b, id); }; };
    return {
        {"eco", [](ArenaBoss& b) { b.abort_pattern(); }, 0.2f},
        {"eco_embestida", pattern("eco_embestida"), 0.33f},
        {"eco_lluvia", pattern("eco_lluvia"), 0.33f},
        {"eco_gotas", pattern("eco_lluvia"), 0.75f},
        {"eco_debilidad", weak_hit, 0.1f},
    };
}

class GaleriaTour : public test::ArenaTour {
public:
    explicit GaleriaTour(std::string out)
        : ArenaTour("Tour", std::move(out), TIMEOUT_FRAMES), shots_(g_boss == "eco" ? echo_shots() : borron_shots()) {}

    void ready() override {
        GameData* game = GameData::of(this);
        const bool echo = g_boss == "eco";
        std::optional<CuadroDef> def = CuadroDef::load(fixture(echo ? "eco_cuadro.json" : "galeria_cuadro.json"));
        std::optional<CuadroDef> musa = CuadroDef::load(fixture("musa_rota_sin_jefe.json"));
        if (!game || !def || !musa) {
            std::printf("tour: the fixture paintings are missing\n");
            tree()->quit(2);
            return;
        }
        auto room = build_arena(std::make_shared<const CuadroDef>(*def), LevelBuilder::read_rows(fixture("arena_galeria.txt")),
                                "ArenaGaleria", Vec2{ROOM_X + 40.0f, 300.0f}, Vec2{ROOM_X, 0.0f});
        if (!room) return;
        if (auto* e = dynamic_cast<RematchEchoBoss*>(room->boss.get())) e->configure_from_def(*musa, &game->pigments());
        boss_ = WeakRef<ArenaBoss>(dynamic_cast<ArenaBoss*>(room->boss.get()));
        finish_arena(std::move(room));
    }

    // The tour shows the boss, not the hero's health.
    void keep_hero() override { hero_->health = hero_->max_health(); }

private:
    void drive() override {
        ArenaBoss* boss = boss_.get();
        if (!boss) return;
        if (!walk_in(120.0f)) return;
        if (next_ >= shots_.size()) {
            if (!shot_pending() && ++wait_ > 10) tree()->quit(0);
            return;
        }
        if (!started_) {
            if (boss->mode != BossBase::Mode::FIGHTING) return;
            shots_[next_].begin(*boss);
            mine_ = boss->pattern.get();
            started_ = true;
            t_ = 0;
            return;
        }
        ++t_;
        // Nothing but the shot's own pattern runs meanwhile.
        if (boss->pattern && boss->pattern.get() != mine_) boss->abort_pattern();
        if (!shot_asked_ && static_cast<float>(t_) / 60.0f >= shots_[next_].after) {
            file_ = shots_[next_].name + ".png";
            request(file_.c_str());
            shot_asked_ = true;
        }
        if (shot_asked_ && !shot_pending()) {
            ++next_;
            started_ = false;
            shot_asked_ = false;
        }
    }

    std::vector<Shot> shots_;
    WeakRef<ArenaBoss> boss_;
    const Pattern* mine_ = nullptr;
    std::string file_;
    size_t next_ = 0;
    bool started_ = false, shot_asked_ = false;
    int t_ = 0, wait_ = 0;
};

}  // namespace
}  // namespace kelvo

int run_galeria_tour(int argc, char** argv) {
    if (const char* boss = std::getenv("KELVO_TOUR_JEFE")) kelvo::g_boss = boss;
    return kelvo::test::run_window_tour<kelvo::GaleriaTour>(argc, argv);
}
