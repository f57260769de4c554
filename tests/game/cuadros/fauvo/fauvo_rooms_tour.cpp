// The jungle in a real window, as the player meets it: the backdrop with and without reduced motion,
// a bounce, a wade, a slide down the vines, and each enemy's warning, with a shot of each moment in
// the folder given as the first argument; exit code 0 once all are saved.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_tree.h"
#include "game/core/scripted_input.h"
#include "game/core/settings.h"
#include "game/cuadros/fauvo/enemies/hongo_saltarin.h"
#include "game/cuadros/fauvo/enemies/liana.h"
#include "game/cuadros/fauvo/enemies/loro_fauve.h"
#include "game/cuadros/fauvo/mechanics/bouncy_mushroom.h"
#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"
#include "game/player/player.h"
#include "game/screens/cuadro_level.h"
#include "tests/e2e/task_tour.h"
#include "tests/e2e/tours.h"

namespace kelvo {
namespace {

constexpr double TIMEOUT_SECONDS = 90.0;

// Moves the scripted input on by one frame before the hero reads it, as a player's hands would.
class InputPump : public Node {
public:
    explicit InputPump(ScriptedInput** input) : Node("InputPump"), input_(input) { set_process_priority(-100); }
    void physics_process(double) override {
        if (*input_) (*input_)->begin_frame();
    }

private:
    ScriptedInput** input_;
};

class JungleTour : public test::TaskTour {
public:
    explicit JungleTour(std::string out) : TaskTour("JungleTour", std::move(out), TIMEOUT_SECONDS) {
        add_child(std::make_unique<InputPump>(&input_));
    }

private:
    CuadroLevel* level() const { return dynamic_cast<CuadroLevel*>(tree()->current_scene()); }
    LevelRoom* room() const { return level() && level()->runner ? level()->runner->current_room() : nullptr; }
    // Opens the jungle in room `index` (from 0) with a hero this tour drives.
    void open(int index) {
        input_ = nullptr;
        auto l = std::make_unique<CuadroLevel>();
        l->cuadro_id = "fauvo";
        l->start_room = index;
        l->boss_intros = false;
        auto in = std::make_unique<ScriptedInput>();
        input_ = in.get();
        l->scripted_input = std::move(in);
        tree()->change_scene(std::move(l));
    }
    // The hero stands at cell (col, row) of the current room, feet on the cell's bottom.
    void stand(int col, int row) {
        LevelRoom* r = room();
        if (!r || !level()->player) return fail("sin sala");
        level()->player->place_at(r->position() + Vec2{16.0f * col + 8.0f, 16.0f * (row + 1) - 20.0f});
        level()->player->set_velocity(Vec2{});
    }
    template <class T>
    T* first() const {
        LevelRoom* r = room();
        if (!r) return nullptr;
        for (const WeakRef<Node>& e : r->enemies)
            if (auto* t = dynamic_cast<T*>(e.get())) return t;
        for (const auto& c : r->children())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    void hold(const char* action) {
        input_->release_all();
        if (action) input_->hold(action);
    }
    void motion(bool reduced) {
        if (Settings* s = Settings::of(this)) s->set_reduce_motion(reduced);
    }

    // Looks once a frame, `tries` times: each moment in turn is shot at the first look at which it
    // has come; the tour fails when one never comes.
    struct Moment {
        std::string name;
        std::function<bool()> ready;
    };
    void shoot_when(std::vector<Moment> moments, int tries = 90) {
        auto next = std::make_shared<size_t>(0);
        auto list = std::make_shared<std::vector<Moment>>(std::move(moments));
        for (int i = 0; i < tries; ++i)
            after(1.0 / 60.0, [this, next, list, last = i == tries - 1] {
                if (*next < list->size() && (*list)[*next].ready()) shot((*list)[(*next)++].name.c_str());
                if (last && *next < list->size()) fail("no llegó el momento de " + (*list)[*next].name);
            });
    }

    void plan() override {
        after(0.3, [this] { open(0); });
        after(1.2, [this] {
            expect(room() && first<BouncyMushroom>(), "la primera sala de la selva");
            shot("fondo");
            motion(true);
        });
        after(1.5, [this] { shot("fondo_quieto"); });
        after(0.1, [this] {
            motion(false);
            stand(4, 18);
            hold("move_right");
        });
        after(0.55, [this] { shot("hongo_rebote_a"); });
        after(0.25, [this] { shot("hongo_rebote_b"); });
        after(0.3, [this] { open(1); });
        after(0.8, [this] {
            stand(59, 18);
            hold("move_right");
        });
        after(0.3, [this] { shot("charca"); });
        after(0.1, [this] {
            hold(nullptr);
            stand(78, 18);
        });
        shoot_when({{"hongo_saltarin_aviso", [this] {
                         HongoSaltarin* h = first<HongoSaltarin>();
                         return h && h->warning_progress() > 0.5f;
                     }}});
        after(0.3, [this] { open(2); });
        after(0.8, [this] {
            stand(63, 12);
            hold("move_left");
        });
        after(0.35, [this] { shot("lianas_pared"); });
        after(0.3, [this] {
            hold(nullptr);
            stand(40, 7);
        });
        shoot_when({{"liana_aviso",
                     [this] {
                         LianaEnemy* v = first<LianaEnemy>();
                         return v && v->warning_progress() > 0.5f;
                     }},
                    {"liana_latigo", [this, lashing = std::make_shared<int>(0)] {
                         LianaEnemy* v = first<LianaEnemy>();
                         // A few frames into the lash, so the frame shot shows it.
                         *lashing = v && v->is_whipping() ? *lashing + 1 : 0;
                         return *lashing >= 2;
                     }}});
        after(0.3, [this] { open(3); });
        after(0.8, [this] { stand(76, 18); });
        shoot_when({{"loro_aviso",
                     [this] {
                         LoroFauve* p = first<LoroFauve>();
                         return p && p->warning_progress() > 0.4f;
                     }},
                    {"loro_picado",
                     [this, diving = std::make_shared<int>(0)] {
                         LoroFauve* p = first<LoroFauve>();
                         *diving = p && p->is_diving() ? *diving + 1 : 0;
                         return *diving >= 4;
                     }}},
                   150);
        after(0.3, [this] { open(4); });
        after(0.8, [this] { shot("caballete"); });
        after(0.3, [this] { open(7); });
        after(1.0, [this] { shot("arena"); });
    }

    ScriptedInput* input_ = nullptr;
};

}  // namespace
}  // namespace kelvo

int run_fauvo_rooms_tour(int argc, char** argv) {
    using namespace kelvo;
    const std::string out = argc > 1 ? argv[1] : ".";
    test::TourGame game(argc, argv);
    return game.run(std::make_unique<JungleTour>(out), "game/screens/title_screen");
}
