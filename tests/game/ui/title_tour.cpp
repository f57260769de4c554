// The game's first minutes in a real window, started the way the game starts: the title screen
// while its background is painted in, then without and with the completion badge, the options
// overlay at 100 % and at 150 % text, a new game (the question, then "Sí") into the opening with a
// subtitle and the skip ring half full, and the hold that skips it into the workshop. The screens
// are worked with the interface's actions, as from a keyboard or pad. A shot of each moment goes to
// the folder given as the first argument; exit code 0 once all are saved and every step found the
// screen it expected.

#include <algorithm>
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
#include "game/cinematics/opening_cinematic.h"
#include "game/cinematics/skip_hold.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/register_all.h"
#include "game/start_up.h"
#include "game/ui/options_panel.h"
#include "game/ui/title_screen.h"

namespace kelvo {
namespace {

constexpr double TIMEOUT_SECONDS = 80.0;

// A service node, so it outlives every scene change: it runs a list of timed steps.
class TitleTour : public Node {
public:
    explicit TitleTour(std::string out) : Node("TitleTour"), out_(std::move(out)) { set_process_mode(ProcessMode::Always); }

    void ready() override { plan(); }

    void process(double dt) override {
        clock_ += tree()->real_delta(dt);
        if (clock_ > TIMEOUT_SECONDS) fail("se acabó el tiempo");
        while (next_ < steps_.size() && clock_ >= steps_[next_].at) {
            const Step& s = steps_[next_++];
            s.run();
            if (failed_) return;
        }
        if (next_ == steps_.size() && !failed_) tree()->quit(0);
    }

private:
    struct Step {
        double at;
        std::function<void()> run;
    };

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
    void shot(const char* name) {
        FrameCapture* capture = tree()->frame_capture();
        const std::string path = files::join(out_, std::string(name) + ".png");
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
    TitleScreen* title() const { return dynamic_cast<TitleScreen*>(tree()->current_scene()); }
    Control* focus() const { return UiManager::of(*this)->focus_owner(); }
    // A check that the screen is where the step expects it.
    void expect(bool ok, const char* what) {
        if (!ok) fail(what);
    }

    void plan() {
        // Halfway through the background's paint reveal (1.6 s); later shots wait for its end.
        after(0.8, [this] { shot("revelado"); });
        after(1.7, [this] {
            expect(title() && !title()->completion_badge->is_visible(), "el título sin insignia");
            shot("titulo");
        });
        after(0.1, [this] {
            GameState::of(this)->mark_game_completed();
            tree()->change_scene_to(TitleScreen::SCENE_ID);
        });
        after(2.5, [this] {
            expect(title() && title()->completion_badge->is_visible(), "el título con insignia");
            shot("titulo_insignia");
            tap("ui_down");  // Continuar
        });
        after(0.1, [this] { tap("ui_down"); });  // Opciones
        after(0.1, [this] {
            expect(title() && focus() == title()->options_button, "el foco en Opciones");
            tap("ui_accept");
        });
        after(0.6, [this] {
            expect(title() && title()->view() == TitleScreen::View::Options, "las opciones abiertas");
            expect(focus() == title()->options->reduce_check, "el foco en la primera casilla");
            shot("opciones_100");
            tap("ui_down");
        });
        // Down from the full-width check box lands on one of the size buttons; right goes to 150 %.
        for (int i = 0; i < 2; ++i)
            after(0.1, [this] {
                const auto& sizes = title()->options->scale_buttons;
                expect(std::find(sizes.begin(), sizes.end(), focus()) != sizes.end(), "el foco en un tamaño");
                if (focus() != sizes[2]) tap("ui_right");
            });
        after(0.1, [this] {
            expect(focus() == title()->options->scale_buttons[2], "el foco en 150 %");
            tap("ui_accept");
        });
        after(0.6, [this] {
            expect(Settings::of(this)->text_scale == 1.5f, "el texto al 150 %");
            shot("opciones_150");
            tap("ui_cancel");
        });
        after(0.3, [this] {
            expect(title() && title()->view() == TitleScreen::View::Menu, "el menú tras volver");
            expect(focus() == title()->options_button, "el foco de vuelta en Opciones");
            Settings::of(this)->set_text_scale(1.0);
            tap("ui_up");
        });
        after(0.1, [this] { tap("ui_up"); });
        after(0.1, [this] {
            expect(focus() == title()->new_button, "el foco en Nueva partida");
            tap("ui_accept");
        });
        after(0.3, [this] {
            expect(title() && title()->view() == TitleScreen::View::Confirm, "la pregunta antes de borrar");
            tap("ui_right");
        });
        after(0.1, [this] {
            expect(focus() == title()->confirm_yes, "el foco en Sí");
            tap("ui_accept");
        });
        // The first line's subtitle is up and its image painted in; then a hold that is 60 % done.
        after(3.0, [this] {
            expect(dynamic_cast<OpeningCinematic*>(tree()->current_scene()) != nullptr, "la apertura");
            input().action_press("ui_accept");
        });
        after(0.6, [this] {
            auto* opening = dynamic_cast<OpeningCinematic*>(tree()->current_scene());
            expect(opening && opening->subtitles && opening->skip->progress > 0.4f, "el anillo de saltar");
            shot("apertura");
        });
        after(0.6, [this] {
            input().action_release("ui_accept");
            expect(tree()->current_scene() && tree()->current_scene()->name() == "Taller", "el taller tras saltar");
        });
        after(2.0, [this] { shot("taller"); });
    }

    std::string out_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    double plan_time_ = 0.0;
    double clock_ = 0.0;
    bool failed_ = false;
};

}  // namespace
}  // namespace kelvo

int main(int argc, char** argv) {
    using namespace kelvo;
    const std::string out = argc > 1 ? argv[1] : ".";
    // As the game's start-up does: the registry, the services, the window, the first screen.
    ClassRegistry registry;
    register_all_game_classes(registry);
    App app(CommandLine(argc, argv));
    app.tree().set_scene_factory(
        [&registry](const std::string& id) { return registry.has_factory(id) ? registry.create(id) : nullptr; });
    add_game_services(app.tree(), registry, paths::packaged_root(), StartOptions{});
    app.tree().add_service(std::make_unique<UiManager>());
    if (!app.open_window()) return 3;
    app.set_renderer(Renderer::create_gl());
    app.tree().add_service(std::make_unique<TitleTour>(out));
    if (!app.tree().change_scene_to(TitleScreen::SCENE_ID)) return 4;
    return app.run();
}
