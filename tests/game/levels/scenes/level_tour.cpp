// The level scenes in a real window, started the way the game starts: the workshop through the oil
// post-process, then the watercolour and the charcoal paintings entered from the stage select,
// each taken to its boss room where the fight's bar shows and then to the result screen, and last
// the test room. A shot of each moment goes to the folder given as the first argument; exit code 0
// once all are saved and every step found what it expected.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/class_registry.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/render/render.h"
#include "engine/scene/frame_capture.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/ui.h"
#include "game/bosses/boss_base.h"
#include "game/core/game_data.h"
#include "game/core/game_state.h"
#include "game/devtools/test_room/test_room.h"
#include "game/fx/oil/oil_post.h"
#include "game/levels/level_runner.h"
#include "game/register_all.h"
#include "game/screens/cuadro_level.h"
#include "game/screens/intro_level.h"
#include "game/screens/stage_card.h"
#include "game/screens/stage_select.h"
#include "game/start_up.h"
#include "game/ui/boss_bar.h"
#include "game/ui/restored_screen.h"
#include "tests/e2e/task_tour.h"
#include "tests/e2e/tours.h"

namespace kelvo {
namespace {

constexpr double TIMEOUT_SECONDS = 80.0;

BossBase* find_boss(Node& n) {
    if (auto* b = dynamic_cast<BossBase*>(&n)) return b;
    for (const auto& c : n.children())
        if (BossBase* b = find_boss(*c)) return b;
    return nullptr;
}

class LevelTour : public test::TaskTour {
public:
    explicit LevelTour(std::string out) : TaskTour("LevelTour", std::move(out), TIMEOUT_SECONDS) {}

private:
    CuadroLevel* level() const { return dynamic_cast<CuadroLevel*>(tree()->current_scene()); }

    // From the stage select into a painting, to its boss room, its fight and its result.
    void painting(const std::string& id) {
        after(0.5, [this] { tree()->change_scene_to(StageSelect::SCENE_ID); });
        after(1.0, [this, id] {
            auto* select = dynamic_cast<StageSelect*>(tree()->current_scene());
            StageCard* card = select ? select->card_for(id) : nullptr;
            expect_seen(card != nullptr, "la tarjeta de " + id);
            if (card) card->grab_focus();
        });
        after(0.3, [this] { tap("ui_accept"); });
        after(2.5, [this, id] {
            CuadroLevel* l = level();
            expect_seen(l && l->runner && l->cuadro_id == id && l->oil, "el nivel de " + id);
            shot(id);
        });
        // The boss room, with the introductions off so the fight can be seen at once.
        after(0.2, [this, id] {
            auto l = std::make_unique<CuadroLevel>();
            l->cuadro_id = id;
            l->boss_intros = false;
            if (const GameData* game = GameData::of(this))
                if (auto def = game->cuadros().get_def(id)) l->start_room = static_cast<int>(def->rooms.size()) - 1;
            tree()->change_scene(std::move(l));
        });
        after(2.0, [this, id] {
            CuadroLevel* l = level();
            BossBase* boss = l ? find_boss(*l) : nullptr;
            expect_seen(boss != nullptr, "el jefe de " + id);
            if (!boss) return;
            // The encounter's start, as the runner announces it when the hero walks in.
            l->runner->boss_started.emit(boss);
        });
        after(1.0, [this, id] {
            CuadroLevel* l = level();
            expect_seen(l && l->boss_bar->is_visible(), "la barra del jefe de " + id);
            shot(id + "_jefe");
            if (!l) return;
            l->runner->last_reward = l->cuadro_def->pigment_id;
            l->runner->level_completed.emit(187.0, 3);
        });
        // The result comes a beat after the completion.
        after(2.0, [this, id] {
            CuadroLevel* l = level();
            expect_seen(l && l->restored->is_visible() && !l->boss_bar->is_visible(), "el resultado de " + id);
            shot(id + "_resultado");
        });
    }

    void plan() override {
        after(0.2, [this] { tree()->change_scene_to(IntroLevel::SCENE_ID); });
        after(2.5, [this] {
            Node* s = tree()->current_scene();
            expect_seen(s && s->name() == "Taller" && s->find_child("OilPost", false), "el taller");
            shot("taller");
        });
        painting("acuarela");
        painting("carboncillo");
        after(0.5, [this] { tree()->change_scene_to(TestRoom::SCENE_ID); });
        after(2.0, [this] {
            expect_seen(dynamic_cast<TestRoom*>(tree()->current_scene()) != nullptr, "la sala de pruebas");
            shot("sala_pruebas");
        });
    }
};

}  // namespace
}  // namespace kelvo

int run_level_tour(int argc, char** argv) {
    // Both paintings open on the stage select; the tour shows its screens itself.
    return kelvo::test::run_past_the_workshop<kelvo::LevelTour>(argc, argv, {}, "");
}
