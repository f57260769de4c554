#pragma once
// Shared by the scripted window tours: a scene that takes each requested screenshot once the
// camera has drawn the moment, gives up after a time limit, and the program that runs it in a real
// window with the game's services.

#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/app.h"
#include "engine/app/class_registry.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/render/render.h"
#include "engine/scene/frame_capture.h"
#include "engine/scene/node2d.h"
#include "engine/scene/scene_tree.h"
#include "game/register_all.h"
#include "game/start_up.h"
#include "tests/e2e/tour_game.h"

namespace kelvo::test {

class WindowTour : public Node2D {
public:
    WindowTour(std::string name, std::string out, int timeout_frames)
        : Node2D(std::move(name)), out_(std::move(out)), timeout_frames_(timeout_frames) {}

    void process(double /*dt*/) override {
        // Shots are taken a few frames after the moment, once the camera has drawn it.
        if (want_ && ++wait_ > 1) {
            shot(want_);
            want_ = nullptr;
            wait_ = 0;
        }
        if (frame_ > timeout_frames_) {
            std::printf("tour: timed out with %d shots\n", shots_);
            tree()->quit(1);
        }
    }

protected:
    // Asks for a screenshot; ignored while another one is waiting.
    void request(const char* name) {
        if (!want_) want_ = name;
    }
    bool shot_pending() const { return want_ != nullptr; }

    int frame_ = 0;  // fixed steps driven so far (the tour counts them)
    int shots_ = 0;

private:
    void shot(const char* name) {
        FrameCapture* capture = tree()->frame_capture();
        const std::string path = files::join(out_, name);
        if (capture && capture->save_canvas_png(path)) std::printf("shot saved: %s\n", path.c_str());
        ++shots_;
        std::fflush(stdout);
    }

    std::string out_;
    int timeout_frames_;
    int wait_ = 0;
    const char* want_ = nullptr;
};

// Runs `Tour` (constructed with the shot folder, the first argument) in a real window.
template <class Tour>
int run_window_tour(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : ".";
    ClassRegistry classes;
    register_all_game_classes(classes);
    App app(CommandLine(argc, argv), tour_window());
    add_game_services(app.tree(), classes, process_roots(), StartOptions{});
    if (!app.open_window()) return 3;
    app.set_renderer(Renderer::create_gl());
    app.tree().change_scene(std::make_unique<Tour>(out));
    return app.run();
}

}  // namespace kelvo::test
