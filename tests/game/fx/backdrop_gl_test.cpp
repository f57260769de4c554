// The painted backdrop and a decorated room of the workshop, the watercolour and the charcoal
// painting (the workshop's first room where a painting has none packaged yet), drawn by the real GL backend (Mesa, offscreen)
// from the packaged data: the backdrop covers the sky above the room, the brushed pictures and the room's decoration move while
// motion is on and hold still under reduced motion. Each frame is saved in the build folder as
// gl_shots/fondo_<painting>.png and gl_shots/fondo_<painting>_quieto.png for a look by eye.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/app/app.h"
#include "engine/app/class_registry.h"
#include "engine/io/paths.h"
#include "engine/render/camera2d.h"
#include "engine/render/render.h"
#include "game/core/game_data.h"
#include "game/core/settings.h"
#include "game/core/units.h"
#include "game/cuadros/painting_registrations.h"
#include "game/fx/backdrop/painted_background.h"
#include "game/fx/register_fx.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_room.h"
#include "game/levels/level_services.h"
#include "game/props/register_props.h"
#include "tests/game/gl_test_window.h"

namespace kelvo {
namespace {

// Pixels of the upper band (the sky above the room) that differ between two frames.
int changed(const Image& a, const Image& b, int bottom) {
    int n = 0;
    for (int y = 0; y < bottom; ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Color p = a.get_pixel(x, y), q = b.get_pixel(x, y);
            if (std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 2.0f / 255.0f) ++n;
        }
    return n;
}

// Distinct colours in the upper band, in coarse steps: a painted backdrop has many, a clear canvas one.
int colour_count(const Image& img, int bottom) {
    std::vector<bool> seen(4096, false);
    int n = 0;
    for (int y = 0; y < bottom; y += 2)
        for (int x = 0; x < img.width(); x += 2) {
            const Color c = img.get_pixel(x, y);
            const int key =
                static_cast<int>(c.r * 15.0f) * 256 + static_cast<int>(c.g * 15.0f) * 16 + static_cast<int>(c.b * 15.0f);
            if (!seen[static_cast<size_t>(key)]) seen[static_cast<size_t>(key)] = true, ++n;
        }
    return n;
}

// The real GL backend on an offscreen window, with the packaged game data and settings.
class BackdropGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        register_props(classes);
        register_fx(classes);
        // The painters of the base paintings' procedural layers.
        register_taller(classes);
        register_acuarela(classes);
        register_carboncillo(classes);
        app_ = test::open_gl_test_window(renderer);
        ASSERT_TRUE(app_) << "no GL context (SDL_VIDEODRIVER=offscreen?)";
        game = app_->tree().add_service(std::make_unique<GameData>(classes, KELVO_SOURCE_ROOT));
        auto st = std::make_unique<Settings>();
        st->autosave = false;
        settings = app_->tree().add_service(std::move(st));
    }

    ClassRegistry classes;
    std::unique_ptr<App> app_;
    Renderer* renderer = nullptr;
    GameData* game = nullptr;
    Settings* settings = nullptr;
};

TEST_F(BackdropGlTest, EachPaintingStandsBeforeItsBackdropAndHoldsStillUnderReducedMotion) {
    App& app = *app_;
    for (const char* id : {"taller", "acuarela", "carboncillo"}) {
        SCOPED_TRACE(id);
        settings->set_reduce_motion(false);
        CuadroRegistry::DefPtr def = game->cuadros().get_def(id);
        ASSERT_NE(def, nullptr);
        ASSERT_FALSE(def->rooms.empty());
        // Paintings whose rooms are not packaged yet dress the workshop's first room in their own look.
        RoomRows rows = LevelBuilder::read_rows(paths::packaged(def->rooms.front()));
        if (rows.empty()) rows = LevelBuilder::read_rows(paths::packaged(game->cuadros().get_def("taller")->rooms.front()));
        ASSERT_FALSE(rows.empty());

        Node2D* world = app.tree().root()->add<Node2D>("Mundo");
        auto made_bg = std::make_unique<PaintedBackground>();
        made_bg->level_id = id;
        PaintedBackground* bg = world->add_child(std::move(made_bg));
        LevelHero* hero = world->add<LevelHero>();
        hero->place_at(Vec2{-500, -500});
        auto made = std::make_unique<LevelRoom>("Sala");
        made->game = game;
        made->cuadro_def = def;
        made->services = std::make_shared<TreeLevelServices>(app.tree());
        made->setup(rows, def->rooms.front(), hero);
        LevelRoom* room = world->add_child(std::move(made));
        auto* cam = world->add<Camera2D>();
        cam->set_position(Vec2{320.0f, room->height_px() - 180.0f});

        for (int i = 0; i < 30; ++i) app.run_frame(1.0 / 60.0);
        Image moving_a, moving_b;
        ASSERT_TRUE(renderer->capture_canvas(moving_a));
        renderer->save_canvas_png(test::shot_path(std::string("fondo_") + id + ".png"));
        for (int i = 0; i < 30; ++i) app.run_frame(1.0 / 60.0);
        ASSERT_TRUE(renderer->capture_canvas(moving_b));
        EXPECT_GT(colour_count(moving_a, 120), 12) << "the sky band looks unpainted";
        EXPECT_GT(changed(moving_a, moving_b, 360), 0) << "nothing moved with motion on";

        settings->set_reduce_motion(true);
        app.run_frame(1.0 / 60.0);
        app.run_frame(1.0 / 60.0);
        Image still_a, still_b;
        ASSERT_TRUE(renderer->capture_canvas(still_a));
        renderer->save_canvas_png(test::shot_path(std::string("fondo_") + id + "_quieto.png"));
        for (int i = 0; i < 30; ++i) app.run_frame(1.0 / 60.0);
        ASSERT_TRUE(renderer->capture_canvas(still_b));
        EXPECT_EQ(changed(still_a, still_b, 120), 0) << "the backdrop moved under reduced motion";
        EXPECT_FALSE(bg->is_flowing());

        world->queue_free();
        app.run_frame(1.0 / 60.0);
    }
}

// Nothing of the clear colour shows through the backdrop alone, wherever a room lets the camera
// go: both ends of a long level, the top and the bottom of a tall room, and places in between. The
// views of each painting are saved side by side as fondo_<painting>_encuadres.png.
TEST_F(BackdropGlTest, TheBackdropFillsTheViewWhereverTheCameraGoes) {
    App& app = *app_;
    const Color clear{1.0f, 0.0f, 1.0f};
    renderer->set_clear_color(clear);
    const Vec2 view = units::VIEW;
    // Top-left corners of the view in a level 6000 px long whose rooms are up to 1600 px tall.
    const Vec2 corners[] = {{0, 0}, {5360, 0}, {2345, 617}, {0, 1240}, {5360, 1240}, {961, 4}};
    constexpr int COLUMNS = 3;
    for (const char* id : {"taller", "acuarela", "carboncillo"}) {
        SCOPED_TRACE(id);
        Node2D* world = app.tree().root()->add<Node2D>("Mundo");
        auto made_bg = std::make_unique<PaintedBackground>();
        made_bg->level_id = id;
        world->add_child(std::move(made_bg));
        auto* cam = world->add<Camera2D>();
        Image sheet(COLUMNS * static_cast<int>(view.x), 2 * static_cast<int>(view.y), Color::black());
        int shot = 0;
        for (const Vec2& corner : corners) {
            cam->set_position(corner + view / 2.0f);
            cam->reset_smoothing();
            app.run_frame(1.0 / 60.0);
            app.run_frame(1.0 / 60.0);
            Image img;
            ASSERT_TRUE(renderer->capture_canvas(img));
            int bare = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const Color p = img.get_pixel(x, y);
                    if (std::fabs(p.r - clear.r) + std::fabs(p.g - clear.g) + std::fabs(p.b - clear.b) < 0.12f) ++bare;
                }
            EXPECT_EQ(bare, 0) << "view at " << corner.x << ", " << corner.y;
            const int ox = (shot % COLUMNS) * img.width(), oy = (shot / COLUMNS) * img.height();
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) sheet.set_pixel(ox + x, oy + y, img.get_pixel(x, y));
            ++shot;
        }
        EXPECT_TRUE(sheet.save_png(test::shot_path(std::string("fondo_") + id + "_encuadres.png")));
        world->queue_free();
        app.run_frame(1.0 / 60.0);
    }
}

// A painted sky laid into the copies of the middle picture (the watercolour's, the workshop's)
// shows the same picture as when it is drawn as a layer of its own under them, wherever the camera
// goes (both ends of a long level, the top and the bottom of a tall room, half-pixel places) and
// however the camera zooms. The charcoal's sky has guide lines reaching a pixel past its repeat, so
// two of its copies overlap: it stays a layer of its own.
TEST_F(BackdropGlTest, TheSkyLaidIntoTheMiddleShowsWhatItsOwnLayerShowed) {
    App& app = *app_;
    struct View {
        Vec2 corner;
        float zoom;
    };
    const View views[] = {{{0, 0}, 1.0f},       {{5360, 0}, 1.0f},      {{2345.5f, 617.25f}, 1.0f}, {{0, 1240}, 1.0f},
                          {{5360, 1240}, 1.0f}, {{961.5f, 4.5f}, 1.0f}, {{1800, 300}, 1.25f},       {{3333, 90}, 0.8f}};
    auto shots = [&](const char* id, bool laid, bool can_lay, std::vector<Image>& out) {
        Node2D* world = app.tree().root()->add<Node2D>("Mundo");
        auto made_bg = std::make_unique<PaintedBackground>();
        made_bg->level_id = id;
        made_bg->sky_in_middle = laid;
        PaintedBackground* bg = world->add_child(std::move(made_bg));
        // The paint holds still, so both pictures are taken of the same paint.
        bg->set_enabled_flow(false);
        EXPECT_EQ(bg->sky_drawn_in_middle() != nullptr, laid && can_lay);
        auto* cam = world->add<Camera2D>();
        for (const View& v : views) {
            cam->set_zoom(Vec2{v.zoom, v.zoom});
            cam->set_position(v.corner + units::VIEW / 2.0f);
            cam->reset_smoothing();
            app.run_frame(1.0 / 60.0);
            app.run_frame(1.0 / 60.0);
            out.emplace_back();
            ASSERT_TRUE(renderer->capture_canvas(out.back()));
        }
        world->queue_free();
        app.run_frame(1.0 / 60.0);
    };
    const std::pair<const char*, bool> paintings[] = {{"acuarela", true}, {"taller", true}, {"carboncillo", false}};
    for (const auto& [id, can_lay] : paintings) {
        SCOPED_TRACE(id);
        std::vector<Image> own, laid;
        shots(id, false, can_lay, own);
        shots(id, true, can_lay, laid);
        ASSERT_EQ(own.size(), laid.size());
        for (size_t i = 0; i < own.size(); ++i) {
            SCOPED_TRACE(i);
            // The sky is read at its nearest texel instead of filtered between four: a shade or two
            // apart where it moved by part of a pixel, never a misplaced sky.
            double sum = 0.0;
            int far = 0;
            for (int y = 0; y < own[i].height(); ++y)
                for (int x = 0; x < own[i].width(); ++x) {
                    const Color p = own[i].get_pixel(x, y), q = laid[i].get_pixel(x, y);
                    const float d = std::max({std::fabs(p.r - q.r), std::fabs(p.g - q.g), std::fabs(p.b - q.b)});
                    sum += static_cast<double>(d) * d;
                    if (d > 8.0f / 255.0f) ++far;
                }
            const double mse = sum / (own[i].width() * own[i].height());
            const double psnr = mse > 0.0 ? 10.0 * std::log10(1.0 / mse) : 99.0;
            EXPECT_GT(psnr, 45.0);
            EXPECT_LT(far, own[i].width() * own[i].height() / 500);
        }
    }
}

}  // namespace
}  // namespace kelvo
