// The workshop's rooms seen through the oil post-process in a real window: the real rooms, hero
// and room camera placed under an OilPost's world, as a level scene will place them. Three scenes
// in turn, each made as the "--oil=" switch would make it: the full filter (with the workshop's
// grade, then the watercolour's and the charcoal's), the fast filter, and no post-process at all.
// The shots are saved to the folder given as the first argument; exit code 0 once all are saved.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/command_line.h"
#include "game/core/game_data.h"
#include "game/core/scripted_input.h"
#include "game/fx/oil/oil_post.h"
#include "game/fx/oil/oil_switches.h"
#include "game/levels/level_runner.h"
#include "game/levels/room_camera.h"
#include "game/player/player.h"
#include "game/records/cuadro_registry.h"
#include "tests/e2e/scripted_hero.h"
#include "tests/e2e/tours.h"
#include "tests/e2e/window_tour.h"

namespace kelvo {
namespace {

constexpr int TIMEOUT_FRAMES = 60 * 60;
// Fixed steps in a room before its shot: the camera has settled on the hero by then.
constexpr int SETTLE_STEPS = 45;

// One shot: a room (from 0) under a grade (empty: the level's own).
struct Moment {
    int room;
    std::string grade;
    std::string name;
};

struct Stage {
    const char* oil;   // the "--oil=" value of this scene
    const char* name;  // its part of the shot names
    bool grades;       // also the watercolour's and the charcoal's grade
};

constexpr Stage STAGES[] = {{"on", "completo", true}, {"fast", "rapido", false}, {"off", "apagado", false}};
// The entry room and the third, with its ledges and pickups.
constexpr int ROOMS[] = {0, 2};

class OilTour : public test::WindowTour {
public:
    explicit OilTour(std::string out, int stage = 0)
        : WindowTour("RecorridoOleo", out, TIMEOUT_FRAMES), out_(std::move(out)), stage_(stage) {
        const Stage& st = STAGES[stage_];
        for (int room : ROOMS)
            moments_.push_back({room, "", std::string("taller_") + st.name + "_sala" + std::to_string(room + 1) + ".png"});
        if (st.grades)
            for (const char* g : {"acuarela", "carboncillo"})
                moments_.push_back(
                    {ROOMS[1], g, std::string(g) + "_" + st.name + "_sala" + std::to_string(ROOMS[1] + 1) + ".png"});
    }

    void ready() override {
        const oil_switches::OilMode mode = oil_switches::mode(STAGES[stage_].oil);
        Node* world = this;
        if (mode != oil_switches::OilMode::Off) {
            OilPost::Sources sources = OilPost::game_sources(GameData::of(this));
            auto post = std::make_unique<OilPost>(std::move(sources));
            oil_switches::apply_mode(*post, mode);
            // As the workshop's level will: its grade before the post-process enters the tree.
            post->set_grade(CuadroRegistry::INTRO_ID);
            post_ = add_child(std::move(post));
            world = post_->world();
        }
        runner_ = world->add<LevelRunner>();
        auto p = test::make_scripted_hero(input_);
        auto* hero = world->add_child(std::move(p));
        auto* camera = world->add<RoomCamera>();
        const GameData* game = GameData::of(this);
        auto def = game ? game->cuadros().get_def(CuadroRegistry::INTRO_ID) : nullptr;
        runner_->cuadro_def = def;
        if (!def || !runner_->configure(LevelRunner::sources_of(*def), hero, camera) || runner_->room_count() < 3) {
            std::printf("tour: the workshop rooms are missing\n");
            tree()->quit(2);
            runner_ = nullptr;
            return;
        }
        runner_->start(moments_.front().room);
        room_ = moments_.front().room;
    }

    // The hero stands still; each moment waits for the camera, then asks for its shot.
    void physics_process(double /*dt*/) override {
        if (!runner_) return;
        ++frame_;
        input_->release_all();
        input_->begin_frame();
        ++steps_;
        if (shot_pending()) return;
        if (shots_ >= static_cast<int>(moments_.size())) return next_scene();
        const Moment& m = moments_[static_cast<size_t>(shots_)];
        if (m.room != room_) {
            runner_->start(m.room);
            room_ = m.room;
            steps_ = 0;
        }
        if (post_ && !m.grade.empty() && post_->level_grade() != m.grade) {
            post_->set_grade(m.grade);
            steps_ = std::min(steps_, SETTLE_STEPS - 2);
        }
        if (steps_ >= SETTLE_STEPS) {
            if (shots_ == 0 && post_) {
                const OilPost::PixelSize s = post_->current_render_size();
                std::printf("tour: %s, %s filter, targets %dx%d\n", STAGES[stage_].name, post_->fast() ? "fast" : "full", s.width,
                            s.height);
            }
            request(m.name.c_str());
        }
    }

private:
    void next_scene() {
        if (done_) return;
        done_ = true;
        if (stage_ + 1 >= static_cast<int>(std::size(STAGES))) {
            std::printf("tour: all shots saved\n");
            std::fflush(stdout);
            tree()->quit(0);
            return;
        }
        tree()->change_scene(std::make_unique<OilTour>(out_, stage_ + 1));
    }

    std::string out_;
    int stage_;
    std::vector<Moment> moments_;
    int room_ = -1;
    int steps_ = 0;
    bool done_ = false;
    OilPost* post_ = nullptr;
    LevelRunner* runner_ = nullptr;
    ScriptedInput* input_ = nullptr;
};

}  // namespace
}  // namespace kelvo

int run_oil_tour(int argc, char** argv) { return kelvo::test::run_window_tour<kelvo::OilTour>(argc, argv); }
