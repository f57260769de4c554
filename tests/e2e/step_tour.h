#pragma once
// Shared by the window tours that walk the game's screens: a service node (so it outlives every
// scene change) that runs a list of timed steps, each checking the screen it expects, working it
// with the interface's actions and saving shots; and the game started as for the player, for the
// tour to run in.

#include <cstdio>
#include <functional>
#include <memory>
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
#include "game/register_all.h"
#include "game/start_up.h"

namespace kelvo::test {

class StepTour : public Node {
public:
    StepTour(std::string name, std::string out, double timeout_seconds)
        : Node(std::move(name)), out_(std::move(out)), timeout_seconds_(timeout_seconds) {
        set_process_mode(ProcessMode::Always);
    }

    void ready() override { plan(); }

    void process(double dt) override {
        // The steps follow the game's fixed steps, so a loaded machine that drops some of them
        // still shows each step the game time it was planned for; the give-up time is real time.
        real_clock_ += tree()->real_delta(dt);
        if (first_step_ < 0) first_step_ = static_cast<int64_t>(tree()->physics_frames());
        clock_ = static_cast<double>(static_cast<int64_t>(tree()->physics_frames()) - first_step_) / 60.0;
        if (real_clock_ > timeout_seconds_) fail("se acabó el tiempo");
        while (next_ < steps_.size() && clock_ >= steps_[next_].at) {
            const Step& s = steps_[next_++];
            s.run();
            if (failed_ || one_step_a_frame_) break;
        }
        if (failed_) return;
        if (next_ == steps_.size()) tree()->quit(0);
    }

protected:
    // Lays out the steps with `after`.
    virtual void plan() = 0;

    // At most one step a frame, so a step right after another sees the frame drawn between them.
    void one_step_a_frame() { one_step_a_frame_ = true; }

    // A step `seconds` after the one before it.
    void after(double seconds, std::function<void()> fn) {
        plan_time_ += seconds;
        steps_.push_back({plan_time_, std::move(fn)});
    }
    void fail(const std::string& why) {
        if (failed_) return;
        failed_ = true;
        std::printf("recorrido: %s\n", why.c_str());
        std::fflush(stdout);
        tree()->quit(1);
    }
    // A check that the screen is where the step expects it.
    void expect(bool ok, const char* what) {
        if (!ok) fail(what);
    }
    void shot(const std::string& name) {
        FrameCapture* capture = tree()->frame_capture();
        const std::string path = files::join(out_, name + ".png");
        if (capture && capture->save_canvas_png(path))
            std::printf("shot saved: %s\n", path.c_str());
        else
            fail(std::string("no se pudo guardar ") + path);
        std::fflush(stdout);
    }
    Input& input() const { return *Input::of(*this); }
    void tap(const char* action) {
        input().action_press(action);
        input().action_release(action);
    }
    Control* focus() const { return UiManager::of(*this)->focus_owner(); }

private:
    struct Step {
        double at;
        std::function<void()> run;
    };

    std::string out_;
    double timeout_seconds_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    double plan_time_ = 0.0;
    double clock_ = 0.0;
    double real_clock_ = 0.0;
    int64_t first_step_ = -1;
    bool failed_ = false;
    bool one_step_a_frame_ = false;
};

// The game as its start-up builds it: the classes, the scenes made from them and the game's
// services. The tour may change the services before `run`.
class TourGame {
public:
    TourGame(int argc, char** argv) : app(CommandLine(argc, argv)) {
        register_all_game_classes(registry);
        app.tree().set_scene_factory(
            [this](const std::string& id) { return registry.has_factory(id) ? registry.create(id) : nullptr; });
        add_game_services(app.tree(), registry, process_roots(), StartOptions{});
    }

    // Adds the interface manager, opens the window, adds `tour` and shows the first screen.
    int run(std::unique_ptr<Node> tour, const std::string& first_scene) {
        app.tree().add_service(std::make_unique<UiManager>());
        if (!app.open_window()) return 3;
        app.set_renderer(Renderer::create_gl());
        app.tree().add_service(std::move(tour));
        if (!app.tree().change_scene_to(first_scene)) return 4;
        return app.run();
    }

    ClassRegistry registry;
    App app;
};

}  // namespace kelvo::test
