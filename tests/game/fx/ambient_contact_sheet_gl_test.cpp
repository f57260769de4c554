// The contact sheet of the painted backdrop's pieces on the real GL backend (Mesa, offscreen):
// the nine procedural kinds and the fifteen shared effects, each over a plain backdrop, one
// frame each, 2.5 s into their animation. Each tile must show paint where its piece draws; the
// sheet is saved as gl_shots/ambient_contact_sheet.png in the build folder (tiles in
// gl_shots/ambient_sheet/) for a look by eye.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/app/app.h"
#include "engine/app/class_registry.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/render/render.h"
#include "game/fx/ambient/ambient_effect.h"
#include "game/fx/ambient/ambient_factory.h"
#include "game/fx/ambient/procedural_layer_art.h"
#include "game/register_all.h"
#include "tests/game/gl_test_window.h"

namespace kelvo {
namespace {

constexpr float SHEET_TIME = 2.5f;
const Color PAPER = Color::from_rgba8(0xd8, 0xcf, 0xbc);  // under ink-dark pieces
const Color DUSK = Color::from_rgba8(0x2a, 0x26, 0x36);   // under glows, rain and light sheets
const Color SEA = Color::from_rgba8(0x6f, 0x8f, 0xa0);    // under the ships, whose sails are pale

// The piece's name in the tile's corner.
class Label : public Node2D {
public:
    explicit Label(std::string text) : Node2D("Rotulo"), text_(std::move(text)) {}
    void draw(Canvas& c) override {
        c.draw_rect({0, 0, 200, 20}, Color{0, 0, 0, 0.55f});
        c.draw_text({6, 2}, text_, TextStyle{.size = 14, .color = Color::white()});
    }

private:
    std::string text_;
};

bool near(Color a, Color b, float tol) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

// Pixels of `r` that differ from the plain backdrop.
int painted(const Image& img, Rect2 r, Color backdrop) {
    int n = 0;
    for (int y = static_cast<int>(r.top()); y < static_cast<int>(r.bottom()); ++y)
        for (int x = static_cast<int>(r.left()); x < static_cast<int>(r.right()); ++x)
            n += near(img.get_pixel(x, y), backdrop, 4.0f / 255.0f) ? 0 : 1;
    return n;
}

float mean_luma(const Image& img, Rect2 r) {
    float sum = 0.0f;
    int n = 0;
    for (int y = static_cast<int>(r.top()); y < static_cast<int>(r.bottom()); ++y)
        for (int x = static_cast<int>(r.left()); x < static_cast<int>(r.right()); ++x, ++n) {
            Color c = img.get_pixel(x, y);
            sum += 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        }
    return n ? sum / static_cast<float>(n) : 0.0f;
}

class ContactSheet : public ::testing::Test {
protected:
    void SetUp() override {
        app = test::open_gl_test_window(renderer);
        ASSERT_TRUE(app) << "no GL context (SDL_VIDEODRIVER=offscreen?)";
        dot = AmbientEffect::make_soft_dot_texture();
    }

    // Draws one tile: the piece under `scene`, the label above, over `backdrop`.
    Image shoot(Node* scene, const std::string& label, Color backdrop) {
        auto* layer = scene->add<CanvasLayer>("Rotulos", 100);
        layer->add<Label>(label);
        renderer->set_clear_color(backdrop);
        app->tree().step_frame(SHEET_TIME);
        app->run_frame(1.0 / 60.0);
        Image img;
        EXPECT_TRUE(renderer->capture_canvas(img));
        img.save_png(test::shot_path("ambient_sheet/" + label + ".png"));
        return img;
    }

    std::unique_ptr<App> app;
    Renderer* renderer = nullptr;
    std::shared_ptr<Texture> dot;
};

TEST_F(ContactSheet, EveryKindAndEveryEffectPaintsOverItsBackdrop) {
    std::vector<Image> tiles;
    ClassRegistry classes;
    register_all_game_classes(classes);

    struct Kind {
        const char* kind;
        Color backdrop;
        int min_painted;  // pixels off the backdrop, under the label strip
    };
    const Kind kinds[] = {
        {"sky_taller", PAPER, 200000},     {"near_taller", PAPER, 25000},      {"fore_taller", PAPER, 8000},
        {"sky_carboncillo", DUSK, 200000}, {"near_carboncillo", PAPER, 20000}, {"fore_carboncillo", PAPER, 5500},
        {"sky_acuarela", PAPER, 200000},   {"near_acuarela", PAPER, 22000},    {"fore_acuarela", PAPER, 2300},
    };
    for (const Kind& k : kinds) {
        auto* scene = app->tree().root()->add<Node>("Pieza");
        auto* layer = scene->add<CanvasLayer>("Capa", -50);
        auto* art = layer->add<ProceduralLayerArt>();
        art->kind = k.kind;
        art->painter = *ProceduralLayerArt::painter_for(classes, k.kind);
        const bool fore = std::string(k.kind).starts_with("fore_");
        art->span_width = fore ? ProceduralLayerArt::SPARSE_SPAN_WIDTH : ProceduralLayerArt::SPAN_WIDTH;
        art->span_height = 360.0f;
        art->dot_tex = dot;
        Image img = shoot(scene, k.kind, k.backdrop);
        EXPECT_GT(painted(img, {0, 24, 640, 336}, k.backdrop), k.min_painted) << k.kind;
        tiles.push_back(std::move(img));
        scene->free_now();
    }

    struct Effect {
        const char* name;
        Color backdrop;
        int min_painted;
    };
    const Effect effects[] = {
        {"molten_river", DUSK, 35000},     {"paint_embers", DUSK, 450},    {"lantern_flicker", DUSK, 6000},
        {"hanging_canvases", PAPER, 3000}, {"light_shafts", DUSK, 27000},  {"charcoal_dust", PAPER, 160},
        {"sketch_lines", PAPER, 700},      {"paper_shimmer", DUSK, 50000}, {"distant_birds", PAPER, 40},
        {"chimney_smoke", PAPER, 2800},    {"sea_shimmer", DUSK, 27000},   {"pigment_blooms", DUSK, 20000},
        {"distant_rain", DUSK, 240},       {"distant_ships", SEA, 360},    {"lighthouse_beam", DUSK, 5300},
    };
    ClassRegistry none;
    for (const Effect& e : effects) {
        auto* scene = app->tree().root()->add<Node>("Pieza");
        auto effect = AmbientFactory::create(e.name, none);
        ASSERT_NE(effect, nullptr) << e.name;
        effect->configure(nullptr, false, false, dot);
        scene->add_child(std::move(effect));
        // A camera whose view starts at the origin puts the layer's own coordinates on the screen,
        // whatever its scroll factor.
        auto* cam = scene->add<Camera2D>();
        cam->set_position({320.0f, 180.0f});
        cam->reset_smoothing();
        Image img = shoot(scene, e.name, e.backdrop);
        EXPECT_GT(painted(img, {0, 24, 640, 336}, e.backdrop), e.min_painted) << e.name;
        tiles.push_back(std::move(img));
        scene->free_now();
    }

    // A few pieces checked where they must show: the river's molten orange low down, the lamps
    // brighter than the dusk around them, the sky's blue at the top of the watercolour.
    auto tile = [&tiles](int i) -> const Image& { return tiles[static_cast<size_t>(i)]; };
    const Image& river = tile(9);
    int molten = 0;
    for (int y = 280; y < 360; ++y)
        for (int x = 0; x < 640; x += 2) {
            Color c = river.get_pixel(x, y);
            molten += c.r > c.g + 0.15f && c.r > c.b + 0.2f ? 1 : 0;
        }
    EXPECT_GT(molten, 2000);
    EXPECT_GT(mean_luma(tile(11), {100, 82, 20, 20}), mean_luma(tile(11), {190, 300, 20, 20}) + 0.05f);  // lantern 1
    EXPECT_GT(mean_luma(tile(23), {108, 92, 20, 20}), mean_luma(tile(23), {300, 300, 20, 20}) + 0.05f);  // the lamp
    Color sky = tile(6).get_pixel(320, 40);
    EXPECT_GT(sky.b, sky.r + 0.2f) << sky.to_hex();

    // The sheet: four tiles a row at half size.
    const int cols = 4, tw = 320, th = 180;
    const int rows = (static_cast<int>(tiles.size()) + cols - 1) / cols;
    Image sheet(cols * tw, rows * th, Color::black());
    for (size_t i = 0; i < tiles.size(); ++i) {
        Image small = tiles[i].resized(tw, th);
        const int ox = static_cast<int>(i) % cols * tw, oy = static_cast<int>(i) / cols * th;
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x) sheet.set_pixel(ox + x, oy + y, small.get_pixel(x, y));
    }
    EXPECT_TRUE(sheet.save_png(test::shot_path("ambient_contact_sheet.png")));
}

}  // namespace
}  // namespace kelvo
