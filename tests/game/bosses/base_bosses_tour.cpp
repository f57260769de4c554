// The base game's three bosses in a real window, each in the arena of its painting's last room:
// the hero walks in through the door, the boss presents itself, and then each of its patterns is
// run in turn with a shot taken in the middle of its warning. KELVO_TOUR_JEFE names the boss
// ("goma", "acuarela" or "carboncillo"); the shots, one per pattern, go to the folder given.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/bosses/boss_base.h"
#include "game/bosses/boss_encounter.h"
#include "game/core/game_data.h"
#include "game/core/scripted_input.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_room.h"
#include "game/levels/level_services.h"
#include "game/player/player.h"
#include "game/records/cuadro_def.h"
#include "tests/e2e/hero_window_tour.h"
#include "tests/e2e/tours.h"

namespace kelvo {
namespace {

constexpr int TIMEOUT_FRAMES = 60 * 60;

// The fight is held in the painting's last room, its boss room.
struct Fight {
    const char* painting;
    std::vector<std::string> patterns;
    // Where the hero waits during the patterns.
    float hero_x;
};

std::string g_boss = "goma";

Fight fight_for(const std::string& boss) {
    if (boss == "acuarela") return {"acuarela", {"ola", "lluvia", "zambullida"}, 300.0f};
    if (boss == "carboncillo") return {"carboncillo", {"estocada", "trazos", "teletransporte"}, 300.0f};
    return {"taller", {"embestida", "borrado", "virutas"}, 300.0f};
}

class BaseBossesTour : public test::ArenaTour {
public:
    explicit BaseBossesTour(std::string out) : ArenaTour("Tour", std::move(out), TIMEOUT_FRAMES), fight_(fight_for(g_boss)) {}

    void ready() override {
        GameData* game = GameData::of(this);
        auto def = game ? game->cuadros().get_def(fight_.painting) : nullptr;
        if (!def || def->rooms.empty()) return;
        const RoomRows rows = LevelBuilder::read_rows(files::join(game->root(), def->rooms.back()));
        auto room = build_arena(def, rows, "SalaJefe", Vec2{40.0f, 300.0f});
        if (!room) return;
        boss_ = arena_boss_;
        finish_arena(std::move(room));
    }

private:
    void drive() override {
        BossBase* boss = boss_.get();
        if (!boss) return;
        if (!walk_in(fight_.hero_x)) return;
        if (boss->mode != BossBase::Mode::FIGHTING) return;
        if (next_ >= fight_.patterns.size()) {
            if (!shot_pending() && ++wait_ > 10) tree()->quit(0);
            return;
        }
        if (!started_) {
            boss->abort_pattern();
            boss->start_pattern(fight_.patterns[next_]);
            started_ = true;
            t_ = 0;
            return;
        }
        ++t_;
        const float warning = boss->pattern ? boss->pattern->warning_time : 0.5f;
        // The erase and the dive warn after a first stage of their own.
        const float lead = fight_.patterns[next_] == "borrado"          ? 0.2f
                           : fight_.patterns[next_] == "zambullida"     ? 0.3f
                           : fight_.patterns[next_] == "teletransporte" ? 0.35f
                                                                        : 0.0f;
        if (!shot_asked_ && static_cast<float>(t_) / 60.0f >= lead + warning * 0.6f) {
            names_.push_back(fight_.patterns[next_] + ".png");
            request(names_.back().c_str());
            shot_asked_ = true;
        }
        if (shot_asked_ && !shot_pending() && (!boss->pattern || t_ > 60 * 6)) {
            ++next_;
            started_ = false;
            shot_asked_ = false;
        }
    }

    Fight fight_;
    WeakRef<BossBase> boss_;
    size_t next_ = 0;
    bool started_ = false, shot_asked_ = false;
    int t_ = 0, wait_ = 0;
    std::vector<std::string> names_;
};

}  // namespace
}  // namespace kelvo

int run_base_bosses_tour(int argc, char** argv) {
    if (const char* boss = std::getenv("KELVO_TOUR_JEFE")) kelvo::g_boss = boss;
    return kelvo::test::run_window_tour<kelvo::BaseBossesTour>(argc, argv);
}
