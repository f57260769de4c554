// The painted tile shader on the real GL backend (Mesa, offscreen): a tile's body, lit lip and
// shade band come out in the reference colours when the look's noise is switched off.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/render/render.h"
#include "game/core/level_materials.h"
#include "game/levels/level_builder.h"

namespace kelvo {
namespace {

::testing::AssertionResult near(Color got, Color want, float tol = 6.0f / 255.0f) {
    if (std::fabs(got.r - want.r) <= tol && std::fabs(got.g - want.g) <= tol && std::fabs(got.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got.to_hex() << ", want " << want.to_hex();
}

// Draws a square of the painting's texture, as a painted fill does.
class FillSquare : public Node2D {
public:
    FillSquare(std::shared_ptr<Texture> tex, Vec2 at) : Node2D("Relleno"), tex_(std::move(tex)) { set_position(at); }
    void draw(Canvas& c) override {
        const Vec2 pts[4] = {{0, 0}, {32, 0}, {32, 32}, {0, 32}};
        c.draw_textured_polygon(tex_, pts, pts);
    }

private:
    std::shared_ptr<Texture> tex_;
};

Color mix(Color a, Color b, float t) { return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

TEST(PaintedTilesGlTest, BodyLipAndShadeInTheReferenceColours) {
    // Offscreen EGL: no X needed. Set here, before the window, unless the caller chose otherwise.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "4", 0);
    AppConfig cfg;
    cfg.window_scale = 1;
    cfg.vsync = false;
    App app(CommandLine(0, nullptr), cfg);
    ASSERT_TRUE(app.open_window()) << "no GL context (SDL_VIDEODRIVER=offscreen?)";
    auto owned = Renderer::create_gl();
    Renderer* renderer = owned.get();
    app.set_renderer(std::move(owned));
    std::vector<std::string> errors;
    LogSink old = set_log_sink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });

    // The shared atlas from the materials; the painting's look is set by hand below.
    LevelMaterials materials(KELVO_SOURCE_ROOT, nullptr);
    BuiltGrid grid = LevelBuilder::build({"....", "####", "####"});
    grid.layer->set_atlas(materials.atlas_texture());
    // A flat texture and no noise, so every pixel can be predicted.
    const Color paint{0.5f, 0.4f, 0.3f};
    auto material = std::make_shared<ShaderMaterial>(Shader::load(std::string(LevelMaterials::TILES_SHADER)));
    TextureOptions opts;
    opts.repeat = true;
    material->set_param("level_texture", Texture::from_image(Image(8, 8, paint), opts, "pintura"));
    material->set_param("level_texture_size", Vec2{8, 8});
    material->set_param("body_brightness", 1.0f);
    material->set_param("lit_strength", 1.0f);
    material->set_param("shade_strength", 1.0f);
    for (const char* off : {"variation_strength", "blotch_strength", "grain_strength"}) material->set_param(off, 0.0f);
    grid.layer->set_tile_material(material);
    app.tree().root()->add_child(std::move(grid.layer));
    // Painted fills of the same paint, bare (lift 0) and lifted all the way to the canvas (lift 1).
    auto flat = Texture::from_image(Image(8, 8, paint), opts, "pintura_relleno");
    for (float lift : {0.0f, 1.0f}) {
        auto fill = std::make_shared<ShaderMaterial>(Shader::load(std::string(LevelMaterials::FILL_SHADER)));
        fill->set_param("lift", lift);
        fill->set_param("body_brightness", 1.0f);
        fill->set_param("blotch_strength", 0.0f);
        fill->set_param("grain_strength", 0.0f);
        auto* square = app.tree().root()->add<FillSquare>(flat, Vec2{100 + lift * 100, 100});
        set_item_material(*square, fill);
    }
    // Two frames: on the first, the backend uploads the painting's texture through unit 0, and the
    // tiles miss their atlas for that one frame.
    app.run_frame(1.0 / 60.0);
    app.run_frame(1.0 / 60.0);
    Image img;
    ASSERT_TRUE(renderer->capture_canvas(img));
    set_log_sink(old);
    EXPECT_TRUE(errors.empty()) << errors.front();

    const Color body{paint.r * 0.92f, paint.g * 0.92f, paint.b * 0.92f};
    const Color brighter{std::min(body.r * 1.25f, 1.0f), std::min(body.g * 1.25f, 1.0f), std::min(body.b * 1.25f, 1.0f)};
    const Color lit = mix(brighter, Color{1.0f, 0.85f, 0.52f}, 0.55f);
    const Color lip = mix(body, lit, 0.8f);
    for (int x : {2, 21, 40, 61}) {
        EXPECT_TRUE(near(img.get_pixel(x, 16), lip)) << "lip at x " << x;  // top row of a top tile
        EXPECT_TRUE(near(img.get_pixel(x, 27), body)) << "top tile body at x " << x;
        EXPECT_TRUE(near(img.get_pixel(x, 40), body)) << "body tile at x " << x;  // under a "#": no lip
    }
    EXPECT_TRUE(near(img.get_pixel(116, 116), body)) << "fill at lift 0";
    EXPECT_TRUE(near(img.get_pixel(216, 116), Color{0.93f, 0.89f, 0.80f})) << "fill at lift 1";

    // The shade band sits between lip and body, never brighter than the body.
    int darker = 0;
    for (int x = 0; x < 64; ++x) {
        const Color band = img.get_pixel(x, 16 + 4);
        if (band.r < body.r - 0.02f) ++darker;
    }
    EXPECT_GT(darker, 20);

    // A room shown from its baked picture has the pixels the shader paints each frame, also after
    // cells are broken, filled and turned while it is shown, and under a tint on the layer.
    BuiltGrid painted = LevelBuilder::build({"........", "..##....", "........", "#######.", "########"}, &materials, "taller");
    TileLayer* room = painted.layer.get();
    room->set_position(Vec2{320, 0});
    room->set_modulate(Color{0.54f, 0.56f, 0.64f});
    app.tree().root()->add_child(std::move(painted.layer));
    app.run_frame(1.0 / 60.0);
    room->set_tile(2, 1, AtlasTile::None);
    room->set_tile(7, 3, AtlasTile::Top);
    room->set_tile(0, 3, AtlasTile::Body);
    room->apply_changes();
    app.run_frame(1.0 / 60.0);
    Image baked, direct;
    ASSERT_TRUE(renderer->capture_canvas(baked));
    room->set_baked(false);
    app.run_frame(1.0 / 60.0);
    ASSERT_TRUE(renderer->capture_canvas(direct));
    int differ = 0, painted_px = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 320; x < 448; ++x) {
            if (baked.get_pixel(x, y).to_hex() != direct.get_pixel(x, y).to_hex()) ++differ;
            if (direct.get_pixel(x, y).to_hex() != direct.get_pixel(320, 0).to_hex()) ++painted_px;
        }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(painted_px, 16 * 16 * 16);
}

}  // namespace
}  // namespace kelvo
