// The stage select and its pause menu in a real window, started the way the game starts, over a
// progress with the workshop cleared and one painting restored: the grid with its locked, pending
// and restored cards at 100 % and at 150 % text, then every page of the pause menu (opened with
// the "pause" action, moved with the interface's actions), a key capture under way on the controls
// page, and last the pause menu inside the level of the painting chosen (an empty canvas while that
// painting's rooms are not packaged). A shot of each moment goes to the folder given as the first
// argument; exit code 0 once all are saved and every step found the screen it expected.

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
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/register_all.h"
#include "game/start_up.h"
#include "game/ui/input_remap_page.h"
#include "game/ui/pause_menu.h"
#include "game/ui/stage_card.h"
#include "game/ui/stage_select.h"

namespace kelvo {
namespace {

constexpr double TIMEOUT_SECONDS = 60.0;
using Page = PauseMenu::Page;

// A service node, so it outlives every scene change: it runs a list of timed steps.
class StageTour : public Node {
public:
    explicit StageTour(std::string out) : Node("StageTour"), out_(std::move(out)) { set_process_mode(ProcessMode::Always); }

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
    StageSelect* select() const { return dynamic_cast<StageSelect*>(tree()->current_scene()); }
    PauseMenu* menu() const { return select() ? select()->pause_menu : nullptr; }
    Control* focus() const { return UiManager::of(*this)->focus_owner(); }
    void expect(bool ok, const char* what) {
        if (!ok) fail(what);
    }
    bool on_page(Page p) const { return menu() && menu()->is_open() && menu()->current_page() == p; }

    void plan() {
        after(1.0, [this] {
            expect(select() && select()->cards.size() == 8, "el selector con ocho cuadros");
            StageSelect* s = select();
            expect(s->card_for("acuarela")->state == StageCard::State::RESTORED, "acuarela restaurado");
            expect(s->card_for("carboncillo")->state == StageCard::State::PENDING, "carboncillo pendiente");
            expect(s->card_for("fauvo")->state == StageCard::State::LOCKED, "fauvo bloqueado");
            expect(focus() == s->card_for("carboncillo"), "el foco en el primer pendiente");
            shot("selector_100");
            tap("ui_left");
        });
        after(0.3, [this] {
            expect(focus() == select()->card_for("acuarela"), "el foco en acuarela");
            Settings::of(this)->set_text_scale(1.5);
        });
        after(0.6, [this] { shot("selector_150"); });
        after(0.1, [this] {
            Settings::of(this)->set_text_scale(1.0);
            tap("pause");
        });
        after(0.5, [this] {
            expect(on_page(Page::MAIN) && focus() == menu()->resume_button, "la pausa abierta en Reanudar");
            shot("pausa_principal");
            tap("ui_down");
        });
        after(0.1, [this] {
            expect(focus() == menu()->capas_button, "el foco en Capas y Barnices");
            tap("ui_accept");
        });
        after(0.5, [this] {
            expect(on_page(Page::CAPAS), "la página de capas");
            shot("pausa_capas");
            tap("pause");
        });
        after(0.3, [this] {
            expect(on_page(Page::MAIN), "de vuelta en la principal");
            menu()->show_page(Page::OPTIONS);
        });
        after(0.5, [this] {
            expect(on_page(Page::OPTIONS), "la página de opciones");
            shot("pausa_opciones");
            tap("pause");
        });
        after(0.3, [this] {
            expect(on_page(Page::MAIN), "de opciones a la principal");
            menu()->show_page(Page::CONTROLS);
        });
        after(0.5, [this] {
            expect(on_page(Page::CONTROLS) && focus() == menu()->controls->cell("jump", "kb"), "controles, foco en saltar");
            shot("pausa_controles");
            tap("ui_accept");
        });
        after(0.4, [this] {
            expect(menu()->controls->is_capturing(), "la captura en marcha");
            shot("captura");
            // Escape cancels the capture and stores nothing.
            InputEventKey esc;
            esc.key = Key::Escape;
            esc.physical = Scan::Escape;
            esc.pressed = true;
            input().parse_event(esc);
            esc.pressed = false;
            input().parse_event(esc);
        });
        after(0.3, [this] {
            expect(!menu()->controls->is_capturing() && on_page(Page::CONTROLS), "la captura cancelada");
            menu()->show_page(Page::CONFIRM_EXIT);
        });
        after(0.5, [this] {
            expect(on_page(Page::CONFIRM_EXIT) && focus() == menu()->confirm_no, "la pregunta de salir");
            shot("pausa_salir");
            tap("ui_accept");  // "No"
        });
        after(0.3, [this] {
            expect(on_page(Page::MAIN), "de vuelta en la principal tras No");
            tap("ui_accept");  // "Reanudar"
        });
        after(0.3, [this] {
            expect(menu() && !menu()->is_open() && !tree()->is_paused(), "el selector en marcha otra vez");
            select()->card_for("carboncillo")->grab_focus();
        });
        after(0.2, [this] { tap("ui_accept"); });
        // The painting's level carries its own pause menu.
        after(1.5, [this] {
            Node* level = tree()->current_scene();
            expect(level && level->name() == "CuadroLevel", "el nivel de carboncillo");
            tap("pause");
        });
        after(0.5, [this] {
            auto* level_menu = dynamic_cast<PauseMenu*>(tree()->current_scene()->find_child(PauseMenu::NAME, false));
            expect(level_menu && level_menu->is_open() && tree()->is_paused(), "la pausa dentro del nivel");
            shot("nivel_pausa");
        });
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
    ClassRegistry registry;
    register_all_game_classes(registry);
    App app(CommandLine(argc, argv));
    app.tree().set_scene_factory(
        [&registry](const std::string& id) { return registry.has_factory(id) ? registry.create(id) : nullptr; });
    add_game_services(app.tree(), registry, paths::packaged_root(), StartOptions{});
    app.tree().add_service(std::make_unique<UiManager>());
    // The progress of a player who cleared the workshop and restored the watercolour painting,
    // with two varnishes and a capa piece to show on the upgrades page.
    GameState* state = GameState::of(app.tree().root());
    if (!state) return 5;
    state->intro_cleared = true;
    state->defeated = {"acuarela"};
    state->visit_order = {"acuarela"};
    state->barnices = {"iman_gotas", "marea_serena"};
    state->barnices_equipped = {"iman_gotas"};
    state->capa_pieces = {"veladura_cuerpo"};
    if (!app.open_window()) return 3;
    app.set_renderer(Renderer::create_gl());
    app.tree().add_service(std::make_unique<StageTour>(out));
    if (!app.tree().change_scene_to(StageSelect::SCENE_ID)) return 4;
    return app.run();
}
