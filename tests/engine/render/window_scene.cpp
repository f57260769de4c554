// The renderer in a real window: a test scene of primitives, a texture, an additive sprite and
// outlined text, drawn by the application shell for a few frames, then saved as "escena.png" in
// the folder given as the first argument. Exit code 0 once the shot is saved.

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/app.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/render/render.h"
#include "engine/scene/node2d.h"
#include "engine/scene/scene_tree.h"
#include "tests/e2e/tour_game.h"
#include "tests/e2e/tours.h"

namespace kelvo {
namespace {

// Runs a scene through the application shell and turns the outcome into an exit code.
// run_engine_scene_tour opens the window, attaches a GL renderer and hands a TestScene to the
// tree. From there ready loads the textures, draw paints through the Canvas, and process counts
// frames until it asks the tree's frame capture for a PNG and quits.
class TestScene : public Node2D {
public:
    explicit TestScene(std::string out) : Node2D("TestScene"), out_(std::move(out)) {}

    void ready() override {
        hero_ = Texture::load(paths::packaged("assets/sprites/heroe/run1.png"));
        auto glow = add<Sprite2D>("Glow", Texture::filled(48, 48, Color{1.0f, 0.55f, 0.2f, 0.7f}));
        // Same centre as the circle that draw paints, so the additive colour has something other
        // than the plain background to blend with.
        glow->set_position({240, 45});
        glow->set_blend_mode(BlendMode::Add);
    }

    void draw(Canvas& c) override {
        c.draw_rect({0, 0, 640, 360}, Color::from_hex("#2a2238"));
        c.draw_rect({20, 20, 80, 50}, Color::from_hex("#c8402a"));
        c.draw_rect_outline({110, 20, 80, 50}, Color::from_hex("#f2d39b"), 3.0f);
        c.draw_circle({240, 45}, 26, Color::from_hex("#3f9d5a"));
        c.draw_ellipse_outline({330, 45}, {40, 20}, Color::from_hex("#7fb2e5"), 2.0f);
        const std::array<Vec2, 3> tri{Vec2{400, 70}, Vec2{440, 20}, Vec2{480, 70}};
        const std::array<Color, 3> tri_colors{Color::from_hex("#ff0000"), Color::from_hex("#00ff00"), Color::from_hex("#0000ff")};
        c.draw_polygon(tri, tri_colors);
        // A concave star, triangulated by the canvas.
        std::array<Vec2, 10> star{};
        // Even points lie on radius 34 and odd ones on 14, a tenth of a turn apart, starting
        // straight up because y grows downwards. Point 0 is (80, 116), point 1 about (88.2,
        // 138.7).
        for (int i = 0; i < 10; ++i) {
            const float r = (i % 2 == 0) ? 34.0f : 14.0f;
            const float a = -1.5708f + static_cast<float>(i) * 0.6283f;
            star[i] = {80 + r * std::cos(a), 150 + r * std::sin(a)};
        }
        c.draw_polygon(star, Color::from_hex("#e8b33a"));
        c.draw_dashed_line({140, 120}, {300, 120}, Color::from_hex("#f2d39b"), 2.0f, 8.0f, 5.0f);
        c.draw_dashed_arc({220, 170}, 40, 3.1416f, 3.1416f, 24, Color::from_hex("#c8402a"), 3.0f);
        const std::array<Vec2, 5> wave{Vec2{320, 160}, Vec2{350, 130}, Vec2{380, 170}, Vec2{410, 130}, Vec2{440, 160}};
        c.draw_polyline(wave, Color::from_hex("#7fb2e5"), 4.0f);
        // A sprite that did not load leaves only this rectangle out; the rest of the scene still
        // draws.
        if (hero_) c.draw_texture_rect(hero_, {{450, 110}, {hero_->width() * 2.0f, hero_->height() * 2.0f}});
        c.draw_text({40, 250}, "Plataformas pintadas al óleo",
                    TextStyle{.size = 32,
                              .color = Color::from_hex("#f2d39b"),
                              .outline_width = 3,
                              .outline_color = Color::from_hex("#3a1c10"),
                              .shadow = true});
        c.draw_text({40, 300}, "Ñandú, acuarela y pigmentos: ¡listo!", TextStyle{.size = 16});
    }

    void process(double /*dt*/) override {
        // The counter keeps growing past 4, so later calls also return here and the shot is
        // attempted once.
        if (++frames_ != 4) return;
        // The cast gives null when the frame capture is not a Renderer; saved is then false and
        // the scene quits with 1.
        auto* renderer = dynamic_cast<Renderer*>(tree()->frame_capture());
        const std::string path = files::join(out_, "escena.png");
        const bool saved = renderer && renderer->save_canvas_png(path);
        std::printf(saved ? "shot saved: %s\n" : "could not save %s\n", path.c_str());
        tree()->quit(saved ? 0 : 1);
    }

private:
    std::string out_;
    std::shared_ptr<Texture> hero_;
    int frames_ = 0;
};

}  // namespace
}  // namespace kelvo

int run_engine_scene_tour(int argc, char** argv) {
    using namespace kelvo;
    const std::string out = argc > 1 ? argv[1] : ".";
    App app(CommandLine(argc, argv), test::tour_window());
    // 3 differs from the 0 and 1 that process passes to quit, so a missing window can be told from
    // a failed save.
    if (!app.open_window()) return 3;
    app.set_renderer(Renderer::create_gl());
    app.tree().change_scene(std::make_unique<TestScene>(out));
    return app.run();
}
