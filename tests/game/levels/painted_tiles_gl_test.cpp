// The painted tile shader on the real GL backend (Mesa, offscreen): a tile's body, lit lip and
// shade band come out in the reference colours when the look's noise is switched off.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/render/render.h"
#include "game/core/draw_order.h"
#include "game/core/level_materials.h"
#include "game/fx/decor/decor_drawers.h"
#include "game/fx/decor/decor_layer.h"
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

// A window on the real GL backend, with the game's renderer.
class PaintedTilesGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Offscreen EGL: no X needed. Set here, before the window, unless the caller chose otherwise.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LP_NUM_THREADS", "4", 0);
        AppConfig cfg;
        cfg.window_scale = 1;
        cfg.vsync = false;
        app_ = std::make_unique<App>(CommandLine(0, nullptr), cfg);
        ASSERT_TRUE(app_->open_window()) << "no GL context (SDL_VIDEODRIVER=offscreen?)";
        auto owned = Renderer::create_gl();
        renderer = owned.get();
        app_->set_renderer(std::move(owned));
    }

    std::unique_ptr<App> app_;
    Renderer* renderer = nullptr;
};

TEST_F(PaintedTilesGlTest, BodyLipAndShadeInTheReferenceColours) {
    App& app = *app_;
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

// A pale wash over every tile, drawn just over the tiles (as a painting's own lips and faces are),
// or laid by them when it is handed over.
class Wash : public Node2D, public CellOverlay {
public:
    Wash() : Node2D("Lavado") { set_z_index(draw_order::world::DECOR); }
    TileLayer* grid = nullptr;  // the tiles it lies on
    WeakRef<TileLayer> tiles;   // set: handed to them
    void ready() override {
        if (TileLayer* t = tiles.get()) t->add_cell_overlay(this, this, draw_order::world::DECOR);
    }
    void draw(Canvas& canvas) override {
        if (tiles.get() && tiles->bake_target()) return;
        for (int r = 0; r < grid->rows(); ++r)
            for (int c = 0; c < grid->cols(); ++c)
                if (grid->has_tile(c, r)) draw_over_cell(canvas, c, r);
    }
    void draw_over_cell(Canvas& canvas, int col, int row) const override {
        canvas.draw_rect(Rect2{Vec2(col * 16.0f, row * 16.0f), Vec2{16, 10}}, Color{0.9f, 0.95f, 1.0f, 0.3f});
    }
};

// The terrain's mass shade (the solid cells darkened with depth below the tops) is painted into the
// room's picture with its cells: the same pixels as drawn over them each frame, also after a cell
// is broken and comes back (laid once, not twice), gone with a broken cell, and drawn by the shade
// when the tiles are not baked; laid after an overlay drawn below it and untouched by a tint on
// the tiles.
TEST_F(PaintedTilesGlTest, TheTerrainShadingIsPaintedWithItsCells) {
    App& app = *app_;
    LevelMaterials materials(KELVO_SOURCE_ROOT, nullptr);

    // A ledge over a floor four cells deep, a pillar (walls) and a step.
    const RoomRows rows = {"..........", "...###....", "..........", "#.......#.",
                           "##..#...##", "##########", "##########", "##########"};
    std::vector<std::u32string> text;
    for (const std::string& r : rows) text.emplace_back(r.begin(), r.end());
    const DecorPlan plan = DecorLayer::plan_for(text, {}, "prueba", "taller", nullptr);
    struct Room {
        TileLayer* tiles;
        TerrainShade* shade;
    };
    auto make_room = [&](Vec2 at, bool handed) {
        BuiltGrid grid = LevelBuilder::build(rows, &materials, "taller");
        grid.layer->set_position(at);
        TileLayer* tiles = app.tree().root()->add_child(std::move(grid.layer));
        auto shade = std::make_unique<TerrainShade>();
        shade->set_position(at);
        shade->set_z_index(draw_order::world::PROPS);  // where the decoration's drawers stand
        shade->tops = plan.tops;
        shade->walls = plan.walls;
        shade->depths = plan.depths;
        shade->shadows = plan.shadows;
        if (handed) shade->tiles = WeakRef<TileLayer>(tiles);
        // A tint on the tiles reaches neither the wash nor the shading laid over them.
        tiles->set_modulate(Color{0.8f, 0.7f, 1.0f});
        auto wash = std::make_unique<Wash>();
        wash->set_position(at);
        wash->grid = tiles;
        if (handed) wash->tiles = WeakRef<TileLayer>(tiles);
        // Added after the shade, drawn before it: its order is the lower.
        TerrainShade* s = app.tree().root()->add_child(std::move(shade));
        app.tree().root()->add_child(std::move(wash));
        return Room{tiles, s};
    };
    const Room drawn = make_room(Vec2{0, 0}, false);
    const Room handed = make_room(Vec2{200, 0}, true);
    ASSERT_NE(handed.tiles->bake_target(), nullptr);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) app.run_frame(1.0 / 60.0);
    };
    // The rooms' pixels differing between the two, and the handed room's pixels in one cell.
    auto differing = [&](const Image& img) {
        int n = 0;
        for (int y = 0; y < 8 * 16; ++y)
            for (int x = 0; x < 10 * 16; ++x) n += img.get_pixel(x, y).to_hex() != img.get_pixel(200 + x, y).to_hex();
        return n;
    };
    auto cell_of = [](const Image& img, int col, int row) {
        std::vector<std::string> px;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) px.push_back(img.get_pixel(200 + col * 16 + x, row * 16 + y).to_hex());
        return px;
    };
    frames(2);
    Image first;
    ASSERT_TRUE(renderer->capture_canvas(first));
    EXPECT_EQ(differing(first), 0);

    // A deep cell and a top broken, then back: repainted with their shading, once.
    for (TileLayer* t : {drawn.tiles, handed.tiles}) {
        t->set_tile(1, 6, AtlasTile::None);
        t->set_tile(5, 5, AtlasTile::None);
        t->apply_changes();
    }
    frames(1);
    Image broken;
    ASSERT_TRUE(renderer->capture_canvas(broken));
    const Color clear = broken.get_pixel(200 + 8 * 16 + 8, 1 * 16 + 8);  // open air, nothing on it
    for (const auto& px : cell_of(broken, 1, 6)) EXPECT_EQ(px, clear.to_hex()) << "a broken cell shows no shading";
    for (TileLayer* t : {drawn.tiles, handed.tiles}) {
        t->set_tile(1, 6, AtlasTile::Body);
        t->set_tile(5, 5, AtlasTile::Top);
        t->apply_changes();
    }
    frames(2);
    Image back;
    ASSERT_TRUE(renderer->capture_canvas(back));
    EXPECT_EQ(cell_of(back, 1, 6), cell_of(first, 1, 6));
    EXPECT_EQ(cell_of(back, 5, 5), cell_of(first, 5, 5));
    EXPECT_EQ(differing(back), 0);

    // Drawn directly, the tiles lay the shading themselves.
    handed.tiles->set_baked(false);
    frames(1);
    Image direct;
    ASSERT_TRUE(renderer->capture_canvas(direct));
    EXPECT_EQ(differing(direct), 0);

    // Hidden, the shade leaves the tiles bare.
    handed.tiles->set_baked(true);
    handed.shade->set_visible(false);
    drawn.shade->set_visible(false);
    frames(2);
    Image bare;
    ASSERT_TRUE(renderer->capture_canvas(bare));
    EXPECT_EQ(differing(bare), 0);
    EXPECT_NE(cell_of(bare, 1, 6), cell_of(first, 1, 6)) << "the shading was there at all";
}

}  // namespace
}  // namespace kelvo
