// The oil post-process on the real GL backend (Mesa's software renderer, offscreen): switched off
// it shows the world as the world alone draws it, switched on it repaints it, and a flash
// brightens the frame and fades out over its duration. Frames are saved in the build folder
// (gl_shots/oil_gl_*.png) for a look by eye.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/core/rng.h"
#include "engine/io/paths.h"
#include "engine/render/render.h"
#include "game/fx/oil/oil_post.h"
#include "game/records/level_grades.h"
#include "tests/game/gl_test_window.h"

namespace kelvo {
namespace {

// Blocks of flat colour, a soft gradient, a circle, thin lines and a patch of seeded speckles:
// flat areas, hard edges and fine detail, all known in advance.
class KnownWorld : public Node2D {
public:
    KnownWorld() : Node2D("MundoConocido") {
        Image img(64, 32);
        Rng rng(11);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                img.set_pixel(x, y, Color::from_hsv(rng.randf(), 0.6f, 0.4f + 0.6f * rng.randf()));
        TextureOptions nearest;
        nearest.filter = TextureFilter::Nearest;
        speckles_ = Texture::from_image(img, nearest, "motas");
    }
    void draw(Canvas& c) override {
        c.draw_rect({{0, 260}, {640, 100}}, Color::from_rgba8(0x6b, 0x4a, 0x2f));
        c.draw_texture_rect(speckles_, {{420, 270}, {192, 72}});
        c.draw_rect({{40, 60}, {160, 120}}, Color::from_rgba8(0x2a, 0x4b, 0xd0));
        c.draw_rect({{240, 40}, {120, 180}}, Color::from_rgba8(0xd8, 0x3a, 0x2a));
        const Vec2 pts[4] = {{400, 60}, {620, 60}, {620, 200}, {400, 200}};
        const Color cols[4] = {Color{1.0f, 0.9f, 0.3f}, Color{0.2f, 0.7f, 0.3f}, Color{0.1f, 0.2f, 0.4f},
                               Color{0.9f, 0.95f, 1.0f}};
        c.draw_polygon(pts, cols);
        c.draw_circle({320, 300}, 40, Color::from_rgba8(0xf4, 0xec, 0xd8));
        for (int i = 0; i < 12; ++i)
            c.draw_line({40.0f + 10.0f * i, 200}, {60.0f + 10.0f * i, 250}, Color::from_rgba8(0x20, 0x18, 0x10), 1.0f);
    }

private:
    std::shared_ptr<Texture> speckles_;
};

struct Stats {
    float max_diff = 0.0f;
    float mean_diff = 0.0f;
    float differing = 0.0f;  // fraction of pixels off by more than 8/255 in some channel
};

Stats compare(const Image& a, const Image& b) {
    Stats s;
    double sum = 0.0;
    int off = 0;
    const int n = a.width() * a.height();
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Color p = a.get_pixel(x, y), q = b.get_pixel(x, y);
            const float d = std::max({std::fabs(p.r - q.r), std::fabs(p.g - q.g), std::fabs(p.b - q.b)});
            s.max_diff = std::max(s.max_diff, d);
            sum += d;
            off += d > 8.0f / 255.0f ? 1 : 0;
        }
    s.mean_diff = static_cast<float>(sum / n);
    s.differing = static_cast<float>(off) / static_cast<float>(n);
    return s;
}

float mean_luma(const Image& img) {
    double sum = 0.0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) sum += img.get_pixel(x, y).luma();
    return static_cast<float>(sum / (img.width() * img.height()));
}

class OilPostGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = test::open_gl_test_window(renderer);
        ASSERT_TRUE(app) << "no GL context (SDL_VIDEODRIVER=offscreen?)";
        old_sink = set_log_sink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) errors.push_back(line);
        });
    }
    void TearDown() override {
        set_log_sink(old_sink);
        app.reset();
    }

    Image frames(int count, double dt = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) app->run_frame(dt);
        Image img;
        EXPECT_TRUE(renderer->capture_canvas(img));
        return img;
    }

    Image direct_world() {
        auto* world = app->tree().root()->add<KnownWorld>();
        Image img = frames(2);
        world->free_now();
        return img;
    }

    OilPost& make_post(float render_scale) {
        // The app's window and the packaged grades.
        OilPost::Sources s = OilPost::game_sources(nullptr);
        if (auto g = LevelGrades::load(KELVO_SOURCE_ROOT)) s.grades = std::make_shared<const LevelGrades>(std::move(*g));
        auto* post = app->tree().root()->add<OilPost>(std::move(s));
        post->render_scale = render_scale;
        post->world()->add<KnownWorld>();
        return *post;
    }

    void save(const Image& img, const std::string& name) { img.save_png(test::shot_path(name)); }

    std::unique_ptr<App> app;
    Renderer* renderer = nullptr;
    std::vector<std::string> errors;
    LogSink old_sink;
};

TEST_F(OilPostGlTest, SwitchedOffItShowsTheWorldAsDrawnDirectly) {
    const Image direct = direct_world();
    save(direct, "oil_gl_directo.png");
    // Off through the switch (the plain program), or by "effect_on" written into the filter's own
    // programs, which then read the world where it lies and hand it on as it is.
    enum class Off { Switch, FullProgram, FastProgram };
    struct Case {
        float render_scale;
        Off how;
        float max_diff, mean_diff;
    };
    // At full scale the targets have the canvas's own pixels; at half scale the world is drawn at
    // 320 x 180 and stretched, which softens its edges only.
    for (const Case c : {Case{1.0f, Off::Switch, 2.0f / 255.0f, 0.5f / 255.0f}, Case{0.5f, Off::Switch, 1.0f, 6.0f / 255.0f},
                         Case{1.0f, Off::FullProgram, 2.0f / 255.0f, 0.5f / 255.0f},
                         Case{1.0f, Off::FastProgram, 2.0f / 255.0f, 0.5f / 255.0f}}) {
        SCOPED_TRACE(::testing::Message() << "render scale " << c.render_scale << ", way " << static_cast<int>(c.how));
        OilPost& post = make_post(c.render_scale);
        post.flow_speed = 1.0f;  // the drift runs: the filter's programs must still read in place
        if (c.how == Off::Switch) {
            post.set_enabled(false);
        } else {
            post.set_fast(c.how == Off::FastProgram);
            post.get_material_for_tests()->set_param("effect_on", false);
        }
        const Image through = frames(3);
        save(through, "oil_gl_apagado_" + std::to_string(static_cast<int>(c.render_scale * 100)) + "_" +
                          std::to_string(static_cast<int>(c.how)) + ".png");
        const Stats s = compare(direct, through);
        EXPECT_LE(s.max_diff, c.max_diff);
        EXPECT_LE(s.mean_diff, c.mean_diff);
        post.free_now();
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(OilPostGlTest, SwitchedOnItRepaintsTheWorldWithoutDarkeningIt) {
    const Image direct = direct_world();
    OilPost& post = make_post(1.0f);
    const Image full = frames(3);
    save(full, "oil_gl_completo.png");
    post.set_fast(true);
    const Image fast = frames(1);
    save(fast, "oil_gl_rapido.png");
    EXPECT_TRUE(errors.empty()) << errors.front();  // the shader compiled
    const Stats to_full = compare(direct, full);
    EXPECT_GT(to_full.differing, 0.2f);
    EXPECT_GT(compare(direct, fast).differing, 0.2f);
    EXPECT_GT(compare(full, fast).mean_diff, 0.5f / 255.0f);
    // No light was set: the grade moves colours, it does not dim the picture.
    EXPECT_NEAR(mean_luma(full), mean_luma(direct), 0.12f);
}

TEST_F(OilPostGlTest, AFlashBrightensTheFrameAndFadesOutOverItsDuration) {
    OilPost& post = make_post(0.5f);
    post.flow_speed = 0.0f;  // a still picture, so frames differ only by the flash
    const float base = mean_luma(frames(3));
    ASSERT_TRUE(post.flash(0.24f, 0.16f, Color::white()));
    const double dt = 0.02;
    std::vector<float> lumas;
    for (int i = 0; i < 10; ++i) lumas.push_back(mean_luma(frames(1, dt)));
    EXPECT_GT(lumas.front(), base + 0.12f);
    for (size_t i = 1; i < 8; ++i) EXPECT_LT(lumas[i], lumas[i - 1]) << "frame " << i;
    // 0.16 s in, the flash is gone and the frame is as before.
    EXPECT_NEAR(lumas[7], base, 1.0f / 255.0f);
    EXPECT_NEAR(lumas.back(), base, 1.0f / 255.0f);
}

}  // namespace
}  // namespace kelvo
