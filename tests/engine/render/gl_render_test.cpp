// The real GL backend on Mesa's software renderer (SDL_VIDEODRIVER=offscreen): draws a known scene
// and reads the pixels back.

#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/render/render.h"

namespace kelvo {
namespace {

// Same figures on any machine: llvmpipe would otherwise start one thread per core.
const bool PINNED_THREADS = setenv("LP_NUM_THREADS", "4", 0) == 0;

const Color BACKGROUND = Color::from_rgba8(20, 20, 40);

// Draws whatever the test hands it.
class Painter : public Node2D {
public:
    explicit Painter(std::function<void(Canvas&)> fn, std::string name = "Painter")
        : Node2D(std::move(name)), fn_(std::move(fn)) {}
    void draw(Canvas& c) override { fn_(c); }
    std::function<void(Canvas&)> fn_;
};

std::shared_ptr<Texture> four_colour_texture() {
    Image img = Image(2, 2, Color::white());
    img.set_pixel(0, 0, Color{1, 0, 0, 1});
    img.set_pixel(1, 0, Color{0, 1, 0, 1});
    img.set_pixel(0, 1, Color{0, 0, 1, 1});
    img.set_pixel(1, 1, Color{1, 1, 0, 1});
    return Texture::from_image(img, {TextureFilter::Nearest, false, false}, "quads");
}

::testing::AssertionResult near(Color got, Color want, float tol = 6.0f / 255.0f) {
    if (std::fabs(got.r - want.r) <= tol && std::fabs(got.g - want.g) <= tol && std::fabs(got.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got.to_hex() << ", want " << want.to_hex();
}

// Two areas of a picture side by side, `left_x` and `left_x + 100` on, 60 px wide, rows `y0` to
// `y1`: the pixels where they differ by more than 2/255, and those of the right one `inked` counts.
struct SideBySide {
    int differ = 0;
    int inked = 0;
};
template <class Inked>
SideBySide side_by_side(const Image& img, int left_x, int y0, int y1, Inked inked) {
    SideBySide out;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < 60; ++x) {
            const Color a = img.get_pixel(left_x + x, y), b = img.get_pixel(left_x + 100 + x, y);
            if (!near(a, b, 2.0f / 255.0f)) ++out.differ;
            if (inked(b)) ++out.inked;
        }
    return out;
}

// Pixels of two pictures of one size where a colour channel differs by more than `tol`.
int differing_pixels(const Image& a, const Image& b, float tol) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Color p = a.get_pixel(x, y), q = b.get_pixel(x, y);
            if (std::fabs(p.r - q.r) > tol || std::fabs(p.g - q.g) > tol || std::fabs(p.b - q.b) > tol) ++n;
        }
    return n;
}

// A window `scale` logical screens wide on the GL backend, its renderer (handed back in
// `renderer`) clearing to BACKGROUND; null when no GL context opens.
std::unique_ptr<App> gl_window(int scale, Renderer*& renderer) {
    AppConfig cfg;
    cfg.window_scale = scale;
    cfg.vsync = false;
    auto app = std::make_unique<App>(CommandLine(0, nullptr), cfg);
    if (!app->open_window()) return nullptr;
    auto owned = Renderer::create_gl();
    renderer = owned.get();
    renderer->set_clear_color(BACKGROUND);
    app->set_renderer(std::move(owned));
    return app;
}

class GlRender : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(PINNED_THREADS);
        app = gl_window(1, renderer);
        ASSERT_TRUE(app) << "no GL context (SDL_VIDEODRIVER=offscreen?)";
        scene = app->tree().root()->add<Node2D>("Escena");
    }
    void frame() { app->run_frame(1.0 / 60.0); }
    Image canvas() {
        Image img;
        EXPECT_TRUE(renderer->capture_canvas(img));
        return img;
    }
    std::unique_ptr<App> app;
    Renderer* renderer = nullptr;
    Node2D* scene = nullptr;
};

TEST_F(GlRender, KnownSceneLandsWhereExpected) {
    auto quads = four_colour_texture();
    auto red_tex = Texture::filled(4, 4, Color{0.5f, 0, 0, 1}, "rojo");
    scene->add<Painter>([&](Canvas& c) {
        c.draw_rect({10, 10, 40, 40}, Color{1, 0, 0, 1});
        c.draw_texture_rect(quads, {60, 10, 40, 40});
        c.draw_circle({150, 30}, 20, Color{0, 1, 0, 1});
        c.draw_line({10, 70}, {110, 70}, Color::white(), 4);
        Vec2 concave[] = {{200, 10}, {260, 10}, {260, 60}, {240, 60}, {240, 30}, {220, 30}, {220, 60}, {200, 60}};
        c.draw_polygon(concave, Color{1, 0.5f, 0, 1});
        c.draw_rect({300, 10, 40, 40}, Color{0, 0.5f, 0, 1});
        // Half of this region lies past the texture's right edge and must come out transparent.
        c.draw_texture_rect(quads, {360, 10, 40, 20}, Color::white(), Rect2{0, 0, 4, 2});
        c.push_clip({420, 10, 20, 40});
        c.draw_rect({420, 10, 40, 40}, Color::white());
        c.pop_clip();
        TextStyle style{.size = 48, .color = Color::white(), .outline_width = 3, .outline_color = Color::black()};
        c.draw_text({10, 100}, "HÑ", style);
    });
    // Multiply: orange times grey. Premultiplied: half-transparent red over green.
    scene->add<Painter>(
        [](Canvas& c) {
            c.draw_rect({460, 10, 40, 40}, Color{1, 0.5f, 0, 1});
            c.draw_rect({520, 10, 40, 40}, Color{0, 1, 0, 1});
        },
        "Fondos");
    auto* grey = scene->add<Sprite2D>("Gris", Texture::filled(4, 4, Color{0.5f, 0.5f, 0.5f, 1}));
    grey->set_centered(false);
    grey->set_position({460, 10});
    grey->set_scale({10, 10});
    grey->set_blend_mode(BlendMode::Multiply);
    Image pm = Image(4, 4, Color::transparent());
    for (size_t i = 0; i < pm.bytes().size(); i += 4) pm.data()[i] = 128, pm.data()[i + 3] = 128;
    auto* pre = scene->add<Sprite2D>("Pre", Texture::from_image(pm));
    pre->set_centered(false);
    pre->set_position({520, 10});
    pre->set_scale({10, 10});
    pre->set_blend_mode(BlendMode::Premultiplied);
    auto* glow = scene->add<Sprite2D>("Brillo", red_tex);
    glow->set_centered(false);
    glow->set_position({300, 10});
    glow->set_scale({10, 10});
    glow->set_blend_mode(BlendMode::Add);
    frame();
    Image img = canvas();
    ASSERT_EQ(img.width(), 640);
    ASSERT_EQ(img.height(), 360);
    // Kept for a look when something here fails.
    img.save_png(::testing::TempDir() + "kelvo_known_scene.png");

    EXPECT_TRUE(near(img.get_pixel(5, 5), BACKGROUND));
    EXPECT_TRUE(near(img.get_pixel(30, 30), Color{1, 0, 0, 1}));
    EXPECT_TRUE(near(img.get_pixel(70, 20), Color{1, 0, 0, 1}));
    EXPECT_TRUE(near(img.get_pixel(90, 20), Color{0, 1, 0, 1}));
    EXPECT_TRUE(near(img.get_pixel(70, 40), Color{0, 0, 1, 1}));
    EXPECT_TRUE(near(img.get_pixel(90, 40), Color{1, 1, 0, 1}));
    EXPECT_TRUE(near(img.get_pixel(150, 30), Color{0, 1, 0, 1}));
    EXPECT_TRUE(near(img.get_pixel(132, 12), BACKGROUND));  // outside the circle, inside its box
    EXPECT_TRUE(near(img.get_pixel(60, 70), Color::white()));
    EXPECT_TRUE(near(img.get_pixel(60, 75), BACKGROUND));
    EXPECT_TRUE(near(img.get_pixel(210, 50), Color{1, 0.5f, 0, 1}));  // the concave U's legs...
    EXPECT_TRUE(near(img.get_pixel(230, 50), BACKGROUND));            // ...and the gap between them
    EXPECT_TRUE(near(img.get_pixel(230, 20), Color{1, 0.5f, 0, 1}));
    EXPECT_TRUE(near(img.get_pixel(320, 30), Color{0.5f, 0.5f, 0, 1}));  // additive red over green
    EXPECT_TRUE(near(img.get_pixel(365, 15), Color{1, 0, 0, 1}));
    EXPECT_TRUE(near(img.get_pixel(375, 15), Color{0, 1, 0, 1}));
    EXPECT_TRUE(near(img.get_pixel(390, 15), BACKGROUND));  // region past the edge
    EXPECT_TRUE(near(img.get_pixel(425, 30), Color::white()));
    EXPECT_TRUE(near(img.get_pixel(450, 30), BACKGROUND));  // clipped away
    EXPECT_TRUE(near(img.get_pixel(480, 30), Color{0.5f, 0.25f, 0, 1}));
    EXPECT_TRUE(near(img.get_pixel(540, 30), Color{0.5f, 0.5f, 0, 1}));

    // The outlined text: white fill, black outline, nothing else in its box.
    int white = 0, black = 0;
    for (int y = 100; y < 160; ++y)
        for (int x = 10; x < 90; ++x) {
            Color p = img.get_pixel(x, y);
            if (near(p, Color::white(), 0.1f)) ++white;
            if (near(p, Color::black(), 0.1f)) ++black;
        }
    EXPECT_GT(white, 150);
    EXPECT_GT(black, 150);
    EXPECT_LE(renderer->stats().draw_calls, 10);
}

TEST_F(GlRender, RenderTargetThroughShaderFollowsItsParameter) {
    auto* target = scene->add<RenderTarget>("Destino", 64, 64);
    target->set_clear(RenderTarget::ClearMode::Color, Color{0, 0, 1, 1});
    target->add<Painter>([](Canvas& c) { c.draw_rect({0, 0, 32, 64}, Color::white()); });
    auto material = std::make_shared<ShaderMaterial>(Shader::load("tests/engine/render/shaders/tint.frag"));
    material->set_param("u_tint", 1.0f, 0.0f, 0.0f);
    auto* shown = scene->add<Sprite2D>("Vista", target->texture());
    shown->set_centered(false);
    shown->set_position({100, 100});
    shown->set_material(material);
    frame();
    Image a = canvas();
    EXPECT_TRUE(near(a.get_pixel(110, 130), Color{1, 0, 0, 1}));  // white through a red tint
    EXPECT_TRUE(near(a.get_pixel(150, 130), Color{0, 0, 0, 1}));  // blue through a red tint
    EXPECT_TRUE(near(a.get_pixel(90, 130), BACKGROUND));

    material->set_param("u_tint", 0.0f, 1.0f, 1.0f);
    frame();
    Image b = canvas();
    EXPECT_TRUE(near(b.get_pixel(110, 130), Color{0, 1, 1, 1}));
    EXPECT_TRUE(near(b.get_pixel(150, 130), Color{0, 0, 1, 1}));
    EXPECT_FALSE(near(a.get_pixel(110, 130), b.get_pixel(110, 130)));

    // The target's own picture, read back directly.
    Image t;
    ASSERT_TRUE(renderer->capture_target(*target, t));
    EXPECT_TRUE(near(t.get_pixel(10, 10), Color::white()));
    EXPECT_TRUE(near(t.get_pixel(50, 10), Color{0, 0, 1, 1}));
}

TEST_F(GlRender, NestedTargetIsNotCompositedAndBakeDrawsOnce) {
    auto* outer = scene->add<RenderTarget>("Exterior", 640, 360);
    outer->add<Painter>([](Canvas& c) { c.draw_rect({0, 0, 100, 100}, Color{0, 1, 0, 1}); });
    auto* inner = outer->add<RenderTarget>("Interior", 32, 32);
    inner->set_update_mode(RenderTarget::UpdateMode::Once);
    inner->set_clear(RenderTarget::ClearMode::Color, Color{1, 0, 0, 1});
    auto* shown = scene->add<Sprite2D>("Vista", outer->texture());
    shown->set_centered(false);
    frame();
    frame();
    Image img = canvas();
    EXPECT_TRUE(near(img.get_pixel(10, 10), Color{0, 1, 0, 1}));  // no red square from the inner target
    EXPECT_TRUE(near(img.get_pixel(200, 200), BACKGROUND));       // outer target is transparent elsewhere
    EXPECT_EQ(inner->draw_count(), 1u);
    EXPECT_EQ(outer->draw_count(), 2u);
    Image in;
    ASSERT_TRUE(renderer->capture_target(*inner, in));
    EXPECT_TRUE(near(in.get_pixel(16, 16), Color{1, 0, 0, 1}));
}

// A sprite's outline is drawn in one pass, a rectangle's in eight stamps: the same shape outlined
// both ways must come out the same, the half-transparent ink overlapping where the stamps do. (A
// width that puts a stamp's edge right on a row of pixel centres may settle that row either way;
// a sprite's quad is clear at its edges, so that never shows.)
TEST_F(GlRender, ASpritesOutlineInOnePassMatchesTheStampedOne) {
    struct Case {
        const char* what;
        Rect2 dest, region;  // the sprite's; its 8x8 texture always falls on (0, 0, 16, 16)
        float rotation;
    };
    const Case cases[] = {
        {"a plain sprite", {0, 0, 16, 16}, {}, 0.0f},
        {"turned", {0, 0, 16, 16}, {}, 0.6f},
        {"a region reaching past its texture", {-4, -4, 24, 24}, {-2, -2, 12, 12}, 0.0f},
    };
    auto tex = Texture::filled(8, 8, Color::white(), "blanco");
    const Color ink{1.0f, 0.2f, 0.0f, 0.5f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rect2 dest = c.dest, region = c.region;
        auto* sprite =
            scene->add<Painter>([tex, dest, region](Canvas& cv) { cv.draw_texture_rect(tex, dest, Color::white(), region); });
        auto* rect = scene->add<Painter>([](Canvas& cv) { cv.draw_rect({0, 0, 16, 16}, Color::white()); });
        sprite->set_position({40, 40});
        rect->set_position({140, 40});
        for (Painter* p : {sprite, rect}) {
            p->set_rotation(c.rotation);
            p->set_outline(ink, 2.25f);
        }
        frame();
        Image img = canvas();
        const SideBySide seen = side_by_side(img, 20, 20, 80, [](Color b) {
            return !near(b, BACKGROUND, 2.0f / 255.0f) && !near(b, Color::white(), 2.0f / 255.0f);
        });
        EXPECT_EQ(seen.differ, 0);
        EXPECT_GT(seen.inked, 100);  // the ink is there at all
        sprite->queue_free();
        rect->queue_free();
        frame();
    }
}

// An opaque ink around plain shapes is laid once, grown, instead of in eight stamps; it must cover
// what the eight stamps cover. Each shape is outlined by the renderer on the left and stamped by
// hand on the right (eight copies in the ink, then the shape); they may part only on a pixel here
// and there, where a stamp's corner or a ring's side falls between pixel centres.
TEST_F(GlRender, AnOpaqueInkAroundPlainShapesCoversWhatItsStampsDo) {
    using Shape = std::function<void(Canvas&, Vec2, Color)>;
    struct Case {
        const char* what;
        Shape shape;
        float rotation;
    };
    const std::vector<Vec2> star = {{0, -14}, {4, -4}, {14, -4}, {6, 3}, {9, 14}, {0, 7}, {-9, 14}, {-6, 3}, {-14, -4}, {-4, -4}};
    const Case cases[] = {
        {"a board with its light strip, edge and knots",
         [](Canvas& c, Vec2 o, Color k) {
             auto pick = [k](Color own) { return k.a > 0 ? k : own; };
             const Rect2 board{o + Vec2{-8, -8}, {16, 6}};
             c.draw_rect(board, pick({0.66f, 0.45f, 0.27f, 1}));
             c.draw_rect({board.position, {16, 2}}, pick({0.88f, 0.72f, 0.5f, 1}));
             c.draw_rect_outline(board, pick({0.16f, 0.11f, 0.08f, 1}), 1.0f);
             c.draw_circle(o + Vec2{-6.5f, -5}, 1.3f, pick({0.85f, 0.77f, 0.58f, 1}), 8);
         },
         0.0f},
        {"thin crossed lines, turned",
         [](Canvas& c, Vec2 o, Color k) {
             c.draw_line(o + Vec2{-7, -8}, o + Vec2{6, 8}, k.a > 0 ? k : Color::white(), 1.0f);
             c.draw_line(o + Vec2{7, -8}, o + Vec2{-6, 8}, k.a > 0 ? k : Color::white(), 1.4f);
         },
         0.4f},
        {"a disc and a ring",
         [](Canvas& c, Vec2 o, Color k) {
             c.draw_circle(o, 6.0f, k.a > 0 ? k : Color::white(), 16);
             c.draw_circle_outline(o, 13.0f, k.a > 0 ? k : Color::white(), 1.8f, 32);
         },
         0.0f},
        {"a star (not convex)",
         [&star](Canvas& c, Vec2 o, Color k) {
             std::vector<Vec2> at;
             for (Vec2 p : star) at.push_back(p + o);
             c.draw_polygon(at, std::vector<Color>{k.a > 0 ? k : Color::white()});
         },
         0.0f},
    };
    const Color ink = Color::from_rgba8(0xf0, 0xe0, 0xb0);
    constexpr float WIDTH = 1.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Shape shape = c.shape;
        // A transparent "ink" asks the shape for its own colours.
        auto* grown = scene->add<Painter>([shape](Canvas& cv) { shape(cv, {}, Color::transparent()); });
        auto* stamped = scene->add<Painter>([shape, ink, rotation = c.rotation](Canvas& cv) {
            constexpr float D = 0.70710678f;
            const Vec2 dirs[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {D, D}, {-D, D}, {D, -D}, {-D, -D}};
            // The stamps move across the screen, so against the turned shape they turn back.
            for (Vec2 d : dirs) shape(cv, (d * WIDTH).rotated(-rotation), ink);
            shape(cv, {}, Color::transparent());
        });
        grown->set_position({60.5f, 60.25f});
        stamped->set_position({160.5f, 60.25f});
        for (Painter* p : {grown, stamped}) p->set_rotation(c.rotation);
        grown->set_outline(ink, WIDTH);
        frame();
        Image img = canvas();
        const SideBySide seen = side_by_side(img, 30, 30, 90, [&](Color b) { return bool(near(b, ink, 2.0f / 255.0f)); });
        EXPECT_LE(seen.differ, 10);
        EXPECT_GT(seen.inked, 40);  // the ink is there at all
        grown->queue_free();
        stamped->queue_free();
        frame();
    }
}

TEST_F(GlRender, BrokenShaderLogsAndFallsBackToThePlainLook) {
    std::vector<std::string> lines;
    LogSink old = set_log_sink([&](LogLevel, const std::string& l) { lines.push_back(l); });
    auto* s = scene->add<Sprite2D>("Roto", Texture::filled(8, 8, Color{0, 1, 0, 1}));
    s->set_centered(false);
    s->set_position({20, 20});
    s->set_material(std::make_shared<ShaderMaterial>(Shader::load("tests/engine/render/shaders/broken.frag")));
    frame();
    frame();
    set_log_sink(old);
    ASSERT_EQ(lines.size(), 1u);  // once, not every frame
    EXPECT_NE(lines[0].find("broken.frag"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("no compila"), std::string::npos) << lines[0];
    EXPECT_TRUE(near(canvas().get_pixel(24, 24), Color{0, 1, 0, 1}));
}

TEST_F(GlRender, WindowScreenshotIsTheLetterboxedCanvas) {
    scene->add<Painter>([](Canvas& c) { c.draw_rect({0, 0, 640, 10}, Color{1, 0, 0, 1}); });
    // A 640x360 window showing the canvas at 0.75 scale, centred: bars of 80 columns and 45 rows.
    Viewport vp;
    vp.window_width = 640;
    vp.window_height = 360;
    vp.scale = 0.75f;
    vp.width = 480;
    vp.height = 270;
    vp.x = 80;
    vp.y = 45;
    std::string path = ::testing::TempDir() + "kelvo_window_shot.png";
    files::remove(path);
    renderer->request_screenshot(path);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer->render_frame(app->tree(), vp);
    auto img = Image::load_png(path);
    ASSERT_TRUE(img);
    ASSERT_EQ(img->width(), 640);
    ASSERT_EQ(img->height(), 360);
    EXPECT_TRUE(near(img->get_pixel(320, 20), Color::black()));
    EXPECT_TRUE(near(img->get_pixel(320, 48), Color{1, 0, 0, 1}));
    EXPECT_TRUE(near(img->get_pixel(320, 200), BACKGROUND));
    EXPECT_TRUE(near(img->get_pixel(40, 200), Color::black()));
    EXPECT_TRUE(near(img->get_pixel(600, 200), Color::black()));
    EXPECT_TRUE(near(img->get_pixel(320, 340), Color::black()));
}

TEST_F(GlRender, TexturesFromPngRepeatMipmapsAndUpdatesInPlace) {
    std::string path = ::testing::TempDir() + "kelvo_two.png";
    Image two = Image(2, 1, Color{1, 0, 0, 1});
    two.set_pixel(1, 0, Color{0, 0, 1, 1});
    ASSERT_TRUE(two.save_png(path));
    auto tex = Texture::load(path, {TextureFilter::Nearest, false, true});
    ASSERT_EQ(tex->width(), 2);

    Image checker = Image(64, 64, Color::black());
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((x + y) % 2) checker.set_pixel(x, y, Color::white());
    auto mipped = Texture::from_image(checker, {TextureFilter::Linear, true, false});

    std::vector<std::string> lines;
    LogSink old = set_log_sink([&](LogLevel, const std::string& l) { lines.push_back(l); });
    auto missing = Texture::load("no/existe.png");
    set_log_sink(old);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no/existe.png"), std::string::npos);

    scene->add<Painter>([&](Canvas& c) {
        c.draw_texture_rect(tex, {0, 200, 40, 10}, Color::white(), Rect2{0, 0, 4, 1});  // twice across
        c.draw_texture_rect(mipped, {100, 200, 8, 8});
        c.draw_texture_rect(missing, {200, 200, 16, 16});
    });
    frame();
    Image a = canvas();
    EXPECT_TRUE(near(a.get_pixel(5, 205), Color{1, 0, 0, 1}));
    EXPECT_TRUE(near(a.get_pixel(15, 205), Color{0, 0, 1, 1}));
    EXPECT_TRUE(near(a.get_pixel(25, 205), Color{1, 0, 0, 1}));
    EXPECT_TRUE(near(a.get_pixel(35, 205), Color{0, 0, 1, 1}));
    EXPECT_TRUE(near(a.get_pixel(104, 204), Color{0.5f, 0.5f, 0.5f, 1}, 0.1f));  // averaged by the mip chain
    EXPECT_TRUE(near(a.get_pixel(201, 201), Color{1, 0, 1, 1}));                 // the loud fallback

    Image other = Image(2, 1, Color{0, 1, 0, 1});
    tex->update(other);
    frame();
    EXPECT_TRUE(near(canvas().get_pixel(5, 205), Color{0, 1, 0, 1}));
}

// The first sprite of a kind has the backend draw stand-ins of that kind's other shapes and kinds
// through the same program, with nothing covered: every sprite after it, whatever its size,
// filtering or mip levels, still shows its own texture, and nothing lands where none was drawn.
TEST_F(GlRender, SpritesOfEveryShapeAndKindShowTheirOwnTexture) {
    struct Case {
        int w, h;
        TextureOptions options;
        Color colour;
    };
    const Case cases[] = {
        {3, 3, {TextureFilter::Nearest, false, false}, Color{1, 0, 0, 1}},
        {2, 3, {TextureFilter::Nearest, false, false}, Color{0, 1, 0, 1}},
        {3, 2, {TextureFilter::Nearest, false, false}, Color{0, 0, 1, 1}},
        {4, 4, {TextureFilter::Nearest, false, false}, Color{1, 1, 0, 1}},
        {5, 4, {TextureFilter::Linear, false, false}, Color{1, 0, 1, 1}},
        {8, 6, {TextureFilter::Linear, true, false}, Color{0, 1, 1, 1}},
        {6, 6, {TextureFilter::Nearest, true, true}, Color{1, 0.5f, 0, 1}},
    };
    std::vector<std::shared_ptr<Texture>> textures;
    for (const Case& c : cases) textures.push_back(Texture::from_image(Image(c.w, c.h, c.colour), c.options));
    scene->add<Painter>([&](Canvas& canvas) {
        for (size_t i = 0; i < textures.size(); ++i)
            canvas.draw_texture_rect(textures[i], {40.0f + 30.0f * static_cast<float>(i), 40, 20, 20});
    });
    for (int n = 0; n < 2; ++n) {
        frame();
        const Image img = canvas();
        for (size_t i = 0; i < textures.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "frame " << n << ", sprite " << i);
            EXPECT_TRUE(near(img.get_pixel(50 + 30 * static_cast<int>(i), 50), cases[i].colour));
        }
        const int empty[][2] = {{0, 0}, {1, 1}, {639, 359}, {45, 30}};
        for (const auto& at : empty) EXPECT_TRUE(near(img.get_pixel(at[0], at[1]), BACKGROUND));
    }
}

TEST_F(GlRender, MaterialParametersOfEveryKind) {
    auto m = std::make_shared<ShaderMaterial>(Shader::load("tests/engine/render/shaders/params.frag"));
    m->set_param("u_a", 1.0f);
    m->set_param("u_b", Vec2{0.0f, 0.5f});
    m->set_param("u_c", Color{0, 0, 0, 1});
    m->set_param("u_d", 2);
    m->set_param("u_e", true);
    m->set_param("u_mask", Texture::filled(2, 2, Color{1, 0, 0, 1}));
    m->set_param("u_not_in_shader", 3.0f);
    auto* s = scene->add<Sprite2D>("Params", Texture::filled(8, 8, Color::white()));
    s->set_centered(false);
    s->set_material(m);
    frame();
    EXPECT_TRUE(near(canvas().get_pixel(4, 4), Color{1, 0.5f, 0.5f, 1}));
    m->set_param("u_e", false);
    frame();
    EXPECT_TRUE(near(canvas().get_pixel(4, 4), Color{1, 0.5f, 0, 1}));
}

// At a whole factor the window shows every canvas pixel as a square block of its own colour, the
// picture upright: the scale-up is a plain copy, with nothing shifted, flipped or blended.
TEST(GlScaleUp, AWholeFactorCopiesEveryCanvasPixelUpright) {
    ASSERT_TRUE(PINNED_THREADS);
    for (const int factor : {2, 3}) {
        SCOPED_TRACE(::testing::Message() << "factor " << factor);
        Renderer* renderer = nullptr;
        const std::unique_ptr<App> window_app = gl_window(factor, renderer);
        ASSERT_TRUE(window_app);
        App& app = *window_app;
        // Single pixels of distinct colours in two corners (which way up is the picture?) and a
        // band of one-pixel stripes (is any column shifted or mixed with its neighbour?).
        app.tree().root()->add<Painter>([](Canvas& c) {
            c.draw_rect({0, 0, 1, 1}, Color{1, 0, 0, 1});
            c.draw_rect({1, 0, 1, 1}, Color{0, 1, 0, 1});
            c.draw_rect({0, 1, 1, 1}, Color{0, 0, 1, 1});
            c.draw_rect({639, 359, 1, 1}, Color{1, 1, 0, 1});
            for (int x = 100; x < 140; x += 2) c.draw_rect({static_cast<float>(x), 150, 1, 60}, Color::white());
        });
        ASSERT_EQ(app.viewport().width, 640 * factor);
        renderer->render_frame(app.tree(), app.viewport());
        Image window;
        ASSERT_TRUE(renderer->capture_window(window));
        Image logical;
        ASSERT_TRUE(renderer->capture_canvas(logical));
        ASSERT_EQ(window.width(), 640 * factor);
        ASSERT_EQ(window.height(), 360 * factor);
        EXPECT_EQ(logical.get_pixel(0, 0).to_hex(), (Color{1, 0, 0, 1}).to_hex());
        int wrong = 0;
        for (int y = 0; y < window.height(); ++y)
            for (int x = 0; x < window.width(); ++x)
                if (window.get_pixel(x, y) != logical.get_pixel(x / factor, y / factor)) {
                    if (wrong++ < 5)
                        ADD_FAILURE() << "window pixel " << x << "," << y << " is " << window.get_pixel(x, y).to_hex()
                                      << ", canvas pixel is " << logical.get_pixel(x / factor, y / factor).to_hex();
                }
        EXPECT_EQ(wrong, 0);
    }
}

// A picture only a full-screen filter draws into, shown by the window, is kept in the window's
// byte order; read by a draw later without being drawn again, it must still hold its picture
// (copied into the usual order), and show its own colours, not swapped ones.
TEST_F(GlRender, AFilteredPictureReadLaterKeepsItsPixels) {
    auto* filtered = scene->add<RenderTarget>("Filtrado", 640, 360);
    filtered->set_clear(RenderTarget::ClearMode::Color, Color{0, 0, 0, 1});
    auto tint = std::make_shared<ShaderMaterial>(Shader::load("tests/engine/render/shaders/tint.frag"));
    tint->set_param("u_tint", 1.0f, 0.5f, 0.0f);
    auto* filter = filtered->add<Painter>([](Canvas& c) {
        c.set_blend_mode(BlendMode::Opaque);
        c.draw_rect({0, 0, 640, 360}, Color::white());
    });
    set_item_material(*filter, tint);
    auto* shown = scene->add<Sprite2D>("Visto", filtered->texture());
    shown->set_centered(false);
    frame();
    frame();
    // Read from the window: a read-back of the canvas draws the frame again its own way.
    const Color orange{1, 0.5f, 0, 1};
    Image window;
    ASSERT_TRUE(renderer->capture_window(window));
    EXPECT_TRUE(near(window.get_pixel(320, 180), orange));

    // Drawn no more, and read by a smaller copy beside the whole one.
    filtered->set_update_mode(RenderTarget::UpdateMode::Disabled);
    auto* copy = scene->add<Sprite2D>("Copia", filtered->texture());
    copy->set_centered(false);
    copy->set_scale(Vec2(0.25f, 0.25f));
    frame();
    frame();
    const Image img = canvas();
    EXPECT_TRUE(near(img.get_pixel(40, 40), orange));
    EXPECT_TRUE(near(img.get_pixel(320, 180), orange));
}

// Without vertical sync the shell shows the last frame from inside the next one's drawing, once
// its passes off screen are handed to GL: at that moment this frame's world is drawn and the window
// still holds the last frame's picture. The call comes once a frame, and never from a read-back
// that draws the frame again.
TEST(GlPresentation, TheShellShowsTheLastFrameBetweenThisOnesPassesAndItsWindow) {
    ASSERT_TRUE(PINNED_THREADS);
    Renderer* renderer = nullptr;
    const std::unique_ptr<App> window_app = gl_window(2, renderer);
    ASSERT_TRUE(window_app);
    App& app = *window_app;
    Color paint{1, 0, 0, 1};
    auto* painter = app.tree().root()->add<Painter>([&](Canvas& c) { c.draw_rect({0, 0, 640, 360}, paint); });
    auto pixel_of_bound = [](int x, int y) {
        uint8_t px[4] = {0, 0, 0, 0};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        return Color::from_rgba8(px[0], px[1], px[2], px[3]);
    };
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    int calls = 0;
    Color drawn_then, window_then;
    const std::function<void()> show_last = [&] {
        ++calls;
        drawn_then = pixel_of_bound(10, 10);  // the last pass off screen is still bound
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        window_then = pixel_of_bound(10, 10);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    };
    renderer->render_frame(app.tree(), app.viewport(), show_last);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(drawn_then.to_hex(), paint.to_hex());
    EXPECT_EQ(window_then.to_hex(), (Color{0, 0, 1, 1}).to_hex());
    Image window;
    ASSERT_TRUE(renderer->capture_window(window));
    EXPECT_EQ(window.get_pixel(10, 10).to_hex(), paint.to_hex());

    // The next frame, of another colour: the window shows this one's until the call.
    paint = Color{0, 1, 0, 1};
    painter->queue_redraw();
    renderer->render_frame(app.tree(), app.viewport(), show_last);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(drawn_then.to_hex(), paint.to_hex());
    EXPECT_EQ(window_then.to_hex(), (Color{1, 0, 0, 1}).to_hex());
    Image logical;
    ASSERT_TRUE(renderer->capture_canvas(logical));
    EXPECT_EQ(calls, 2);
}

// The interface over the window is drawn from a picture of itself once it holds still for a frame:
// the window must look the same whichever way it was drawn (text with outline and shadow,
// overlapping see-through panes, a clipped texture), and a change must show at once.
TEST(GlOverlayPicture, TheWindowLooksTheSameDrawnFromThePicture) {
    ASSERT_TRUE(PINNED_THREADS);
    Renderer* renderer = nullptr;
    const std::unique_ptr<App> window_app = gl_window(2, renderer);
    ASSERT_TRUE(window_app);
    App& app = *window_app;
    renderer->set_interface_layer(100);
    app.tree().root()->add<Painter>([](Canvas& c) {
        for (int x = 0; x < 640; x += 40) c.draw_rect({static_cast<float>(x), 0, 20, 360}, Color{0.8f, 0.6f, 0.3f, 1});
    });
    std::string words = "Vida 8/8";
    auto tex = four_colour_texture();
    auto* hud = app.tree().root()->add<CanvasLayer>("Hud", 100)->add<Painter>([&](Canvas& c) {
        TextStyle style;
        style.size = 12;
        style.outline_width = 2;
        style.shadow = true;
        c.draw_text({10.5f, 6.25f}, words, style);
        c.draw_rect({300, 300, 120, 40}, Color{0.2f, 0.4f, 1, 0.5f});
        c.draw_rect({360, 320, 120, 30}, Color{1, 0.2f, 0.2f, 0.35f});
        c.push_clip({500, 20, 30, 30});
        c.draw_texture_rect(tex, {490, 10, 60, 60}, Color{1, 1, 1, 0.7f});
        c.pop_clip();
    });
    auto draw = [&](Image& out) {
        renderer->render_frame(app.tree(), app.viewport());
        ASSERT_TRUE(renderer->capture_window(out));
    };
    auto from_picture = [&] {
        const FramePass& window = renderer->last_frame().passes.back();
        if (window.kind != FramePass::Kind::Window || window.batch_count != 1) return false;
        const Texture* shown = renderer->last_frame().batches[window.first_batch].texture;
        return shown && shown->name() == "overlay_picture";
    };
    // Channels apart by more than a rounding step.
    auto differing = [](const Image& a, const Image& b) { return differing_pixels(a, b, 1.5f / 255); };
    for (const char* text : {"Vida 8/8", "Vida 7/8"}) {
        SCOPED_TRACE(text);
        words = text;
        hud->queue_redraw();
        Image direct, painted, kept;
        draw(direct);
        EXPECT_FALSE(from_picture());
        draw(painted);
        EXPECT_TRUE(from_picture());
        draw(kept);
        EXPECT_TRUE(from_picture());
        EXPECT_EQ(differing(direct, painted), 0);
        EXPECT_EQ(differing(direct, kept), 0);
    }
    // The two texts look apart: each drawing showed its own (back on the text the picture holds,
    // the picture is shown again at once).
    Image first, second;
    words = "Vida 8/8";
    hud->queue_redraw();
    draw(first);
    words = "Vida 7/8";
    hud->queue_redraw();
    draw(second);
    EXPECT_TRUE(from_picture());
    EXPECT_GT(differing(first, second), 20);
}

// An outlined item that holds still is drawn from a picture of itself and its ink: the same pixels
// as drawing it, and its own drawing again as soon as anything about it changes.
TEST_F(GlRender, AStillOutlinedItemLooksTheSameFromItsPicture) {
    scene->add<Painter>([](Canvas& c) {
        for (int x = 0; x < 640; x += 24) c.draw_rect({static_cast<float>(x), 0, 12, 360}, Color{0.7f, 0.5f, 0.3f, 1});
    });
    float sag = 0.0f;
    // A scaffold's shapes: slanted lines and dots are stamped, the boards are inked grown.
    auto scaffold = [&sag](Canvas& c) {
        const Vec2 o{0, sag};
        c.draw_line({-7, -8}, o + Vec2{-7, 8}, Color{0.85f, 0.77f, 0.58f, 1}, 1.0f);
        c.draw_line(o + Vec2{-6, -2}, o + Vec2{6, 7}, Color{0.29f, 0.2f, 0.13f, 1}, 1.4f);
        c.draw_line(o + Vec2{6, -2}, o + Vec2{-6, 7}, Color{0.29f, 0.2f, 0.13f, 1}, 1.4f);
        c.draw_rect({o + Vec2{-8, -8}, {16, 6}}, Color{0.66f, 0.45f, 0.27f, 1});
        c.draw_circle(o + Vec2{-6.5f, -5}, 1.3f, Color{0.85f, 0.77f, 0.58f, 1}, 8);
        c.draw_circle(o + Vec2{3, 4}, 2.0f, Color{1, 1, 1, 0.4f}, 8);
    };
    auto* item = scene->add<Painter>(scaffold, "Andamio");
    item->set_outline(Color::from_rgba8(0x2a, 0x1c, 0x14), 1.0f);
    item->set_position({100.5f, 60.25f});
    item->set_modulate(Color{1, 1, 1, 0.85f});
    auto* light = scene->add<Painter>([](Canvas& c) {
        c.set_blend_mode(BlendMode::Add);
        c.draw_circle({}, 6.0f, Color{1, 0.9f, 0.5f, 0.5f}, 12);
    });
    light->set_outline(Color::from_rgba8(0x2a, 0x1c, 0x14), 1.0f);
    light->set_position({200, 60});

    auto from_picture = [&] {
        for (const FrameBatch& b : renderer->last_frame().batches)
            if (b.stage != FrameStage::Bake && b.texture && b.texture->name() == "still pictures") return true;
        return false;
    };
    auto differing = [](const Image& a, const Image& b) { return differing_pixels(a, b, 2.5f / 255); };
    auto direct = [&] {
        renderer->set_still_pictures(false);
        frame();
        Image img = canvas();
        renderer->set_still_pictures(true);
        return img;
    };
    auto held = [&] {
        for (int i = 0; i < 40; ++i) frame();
        EXPECT_TRUE(from_picture());
        return canvas();
    };

    const Image drawn = direct();
    frame();
    EXPECT_FALSE(from_picture());  // not still yet
    Image pictured = held();
    EXPECT_EQ(differing(drawn, pictured), 0);

    // Moved by part of a pixel, redrawn otherwise, tinted otherwise: drawn as it is at once, and
    // from a new picture once it holds still again. Moved by whole pixels, it keeps its picture.
    struct Change {
        const char* what;
        bool kept;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"moved within a pixel", false,
         [&] {
             item->set_position({100.75f, 60.25f});
         }},
        {"moved by whole pixels", true,
         [&] {
             item->set_position({131.75f, 90.25f});
         }},
        {"drawn otherwise", false, [&] { sag = 2.0f, item->queue_redraw(); }},
        {"tinted otherwise", false,
         [&] {
             item->set_modulate(Color{1, 0.8f, 0.8f, 0.6f});
         }},
        {"inked otherwise", false, [&] { item->set_outline(Color::from_rgba8(0xf0, 0xe0, 0xb0), 1.5f); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        frame();
        EXPECT_EQ(from_picture(), c.kept);
        Image now = canvas();
        EXPECT_EQ(differing(direct(), now), 0);
        now = held();
        EXPECT_EQ(differing(direct(), now), 0);
        EXPECT_GT(differing(drawn, now), 20);  // and it is the change that shows
    }
    // Light adds to what is under it: never pictured, alone it leaves nothing to picture.
    item->queue_free();
    frame();
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_FALSE(from_picture());
}

// In a pass of fewer texels than logical pixels (the world at half its resolution), a still item's
// picture is painted at that pass's density and still lands on the same texels.
TEST_F(GlRender, AStillPictureKeepsToAPassOfHalfTheTexels) {
    auto* target = scene->add<RenderTarget>("Mitad", 640, 360);
    target->set_pixel_size(320, 180);
    target->set_update_mode(RenderTarget::UpdateMode::Always);
    target->set_clear(RenderTarget::ClearMode::Color, Color{0.3f, 0.3f, 0.35f, 1});
    auto* item = target->add<Painter>([](Canvas& c) {
        c.draw_line({-12, -10}, {12, 10}, Color{0.9f, 0.7f, 0.2f, 1}, 3.0f);
        c.draw_circle({6, -6}, 4.0f, Color{0.2f, 0.6f, 0.9f, 0.8f}, 12);
    });
    item->set_outline(Color::from_rgba8(0x10, 0x10, 0x18), 1.5f);
    item->set_position({201.3f, 101.7f});
    auto picture = [&] {
        Image img;
        EXPECT_TRUE(renderer->capture_target(*target, img));
        return img;
    };
    renderer->set_still_pictures(false);
    frame();
    const Image drawn = picture();
    renderer->set_still_pictures(true);
    for (int i = 0; i < 40; ++i) frame();
    bool pictured = false;
    for (const FrameBatch& b : renderer->last_frame().batches)
        pictured = pictured || (b.stage != FrameStage::Bake && b.texture && b.texture->name() == "still pictures");
    EXPECT_TRUE(pictured);
    EXPECT_EQ(differing_pixels(drawn, picture(), 2.5f / 255), 0);
}

// A second renderer drawing the same items (a tool's, say) paints pictures of its own, and the
// first one, drawing again, never shows a slot of its atlas for a picture the other painted.
TEST_F(GlRender, TwoRenderersKeepTheirStillPicturesApart) {
    auto shape = [](Color c) {
        return [c](Canvas& cv) {
            cv.draw_line({-8, -8}, {8, 8}, c, 2.0f);
            cv.draw_circle({4, -4}, 2.5f, Color{0.2f, 0.5f, 0.9f, 1}, 8);
        };
    };
    // The first item comes into view only for the second renderer, so the two atlases' slots differ.
    auto* first = scene->add<Painter>(shape(Color{0.3f, 0.9f, 0.3f, 1}));
    auto* item = scene->add<Painter>(shape(Color{0.9f, 0.6f, 0.2f, 1}));
    for (Painter* p : {first, item}) p->set_outline(Color::from_rgba8(0x20, 0x18, 0x10), 1.0f);
    first->set_position({40.25f, 50.5f});
    item->set_position({80.25f, 50.5f});
    first->set_visible(false);
    for (int i = 0; i < 40; ++i) frame();
    first->set_visible(true);
    renderer->set_still_pictures(false);
    frame();
    const Image drawn = canvas();
    renderer->set_still_pictures(true);
    const std::unique_ptr<Renderer> other = Renderer::create_gl();
    other->set_clear_color(BACKGROUND);
    Image seen;
    for (int i = 0; i < 40; ++i) {
        other->render(*app->tree().root(), app->viewport(), 0.0);
        ASSERT_TRUE(other->capture_canvas(seen));
        ASSERT_EQ(differing_pixels(drawn, seen, 2.5f / 255), 0) << "frame " << i;
    }
    for (int i = 0; i < 3; ++i) {
        frame();
        ASSERT_EQ(differing_pixels(drawn, canvas(), 2.5f / 255), 0) << "frame " << i;
    }
}

// More still items than an atlas holds: each is drawn from its picture or as it is, and the
// screen is the same at every frame whichever way, also after the full atlas starts over.
TEST_F(GlRender, StillItemsBeyondAnAtlasStillLookTheSame) {
    const Color ink = Color::from_rgba8(0x10, 0x10, 0x10);
    for (int k = 0; k < 420; ++k) {
        auto* p = scene->add<Painter>([k](Canvas& c) {
            c.draw_line({-9, -9}, {9, 9}, Color{0.2f + 0.002f * static_cast<float>(k), 0.8f, 0.4f, 1}, 1.5f);
            c.draw_circle({5, -5}, 2.0f, Color{0.9f, 0.3f, static_cast<float>(k % 7) / 7.0f, 1}, 8);
        });
        p->set_outline(ink, 1.0f);
        p->set_position({12.25f + static_cast<float>(k % 30) * 21.0f, 12.5f + static_cast<float>(k / 30) * 24.0f});
    }
    renderer->set_still_pictures(false);
    frame();
    const Image drawn = canvas();
    renderer->set_still_pictures(true);
    int pictured = 0;
    for (int i = 0; i < 300; ++i) {
        frame();
        if (i % 10 != 9) continue;
        int batches = 0;
        for (const FrameBatch& b : renderer->last_frame().batches)
            batches += b.stage != FrameStage::Bake && b.texture && b.texture->name() == "still pictures";
        pictured = std::max(pictured, batches);
        EXPECT_EQ(differing_pixels(drawn, canvas(), 2.5f / 255), 0) << "frame " << i;
    }
    EXPECT_GT(pictured, 0);
}

// A floor laid opaque from edge to edge hides the rows under it: what was drawn before it is cut
// there, and the screen looks the same.
TEST_F(GlRender, RowsAnOpaqueFloorCoversAreNotDrawnUnderIt) {
    const auto tex = four_colour_texture();
    const auto holes = std::make_shared<ShaderMaterial>(Shader::from_source("holes", R"(
void main() {
    if (mod(gl_FragCoord.x, 4.0) < 1.0) discard;
    frag_color = v_color;
}
)"));
    struct Case {
        const char* what;
        bool floor_first;             // the floor drawn before the backdrop
        float gap;                    // columns the floor leaves open
        bool with_holes;              // the floor through a program that leaves pixels unwritten
        int shown_top, shown_bottom;  // the backdrop's rows left, or -1: not cut
    };
    const Case cases[] = {
        {"a floor and a ceiling across the screen", false, 0.0f, false, 20, 280},
        {"a floor with a gap (the ceiling still hides)", false, 6.0f, false, 20, 360},
        {"a floor drawn before the backdrop", true, 0.0f, false, -1, -1},
        {"a floor that leaves holes", false, 0.0f, true, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* backdrop = scene->add<Painter>([&](Canvas& cv) {
            cv.draw_texture_rect(tex, {0, 0, 640, 360});
            cv.draw_circle({320, 290}, 40.0f, Color{1, 1, 1, 0.5f}, 24);
        });
        auto* floor = scene->add<Painter>([&](Canvas& cv) {
            cv.set_blend_mode(BlendMode::Opaque);
            const Color stone{0.3f, 0.35f, 0.4f, 1};
            // Blocks meeting edge to edge, and one standing higher on part of the floor.
            cv.draw_rect({-16, 279.6f, 300, 90}, stone);
            cv.draw_rect({284 + c.gap, 279.6f, 400, 90}, stone);
            cv.draw_rect({100, 250, 60, 40}, stone);
            cv.draw_rect({-3, -5, 650, 25}, Color{0.2f, 0.2f, 0.25f, 1});
        });
        if (c.with_holes) set_item_material(*floor, holes);
        if (c.floor_first) scene->move_child(floor, 0);
        renderer->set_hide_covered_rows(false);
        frame();
        const Image drawn = canvas();
        renderer->set_hide_covered_rows(true);
        frame();
        EXPECT_EQ(differing_pixels(drawn, canvas(), 0.5f / 255), 0);
        const FrameBatch* back = nullptr;
        for (const FrameBatch& b : renderer->last_frame().batches)
            if (b.texture == tex.get()) back = &b;
        ASSERT_TRUE(back);
        if (c.shown_top < 0) {
            EXPECT_FALSE(back->clipped);
        } else {
            ASSERT_TRUE(back->clipped);
            EXPECT_EQ(back->clip.y, c.shown_top);
            EXPECT_EQ(back->clip.y + back->clip.height, c.shown_bottom);
        }
        backdrop->queue_free();
        floor->queue_free();
        frame();
    }
}

// The same GLSL must build on a GLES 3.0 context (phones, some desktops).
TEST(GlesRender, BuiltInAndMaterialShadersCompileAndDraw) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* win = SDL_CreateWindow("es", 0, 0, 640, 360, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(win);
    SDL_GLContext ctx = SDL_GL_CreateContext(win);
    ASSERT_TRUE(ctx);
    ASSERT_FALSE(epoxy_is_desktop_gl());
    std::vector<std::string> errors;
    LogSink old = set_log_sink([&](LogLevel lvl, const std::string& l) {
        if (lvl == LogLevel::Error) errors.push_back(l);
    });
    {
        auto renderer = Renderer::create_gl();
        Node root("Raiz");
        auto* painter = root.add<Painter>([](Canvas& c) {
            c.draw_rect({0, 0, 20, 20}, Color{1, 0, 0, 1});
            c.draw_text({0, 40}, "Ñu", TextStyle{.size = 20, .outline_width = 1});
        });
        auto* s = root.add<Sprite2D>("Tinte", Texture::filled(8, 8, Color::white()));
        s->set_centered(false);
        s->set_position({40, 0});
        auto m = std::make_shared<ShaderMaterial>(Shader::load("tests/engine/render/shaders/tint.frag"));
        m->set_param("u_tint", 0.0f, 0.0f, 1.0f);
        s->set_material(m);
        (void)painter;
        Viewport vp;
        glViewport(0, 0, 640, 360);
        renderer->render(root, vp, 0.0);
        Image img;
        ASSERT_TRUE(renderer->capture_canvas(img));
        EXPECT_TRUE(near(img.get_pixel(10, 10), Color{1, 0, 0, 1}));
        EXPECT_TRUE(near(img.get_pixel(44, 4), Color{0, 0, 1, 1}));
        EXPECT_FALSE(m->shader()->failed());
    }
    set_log_sink(old);
    EXPECT_TRUE(errors.empty()) << errors.front();
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(win);
}

}  // namespace
}  // namespace kelvo
