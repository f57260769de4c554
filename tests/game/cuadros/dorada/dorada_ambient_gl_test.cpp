// La Dorada's backdrop effects on the real GL backend (Mesa, offscreen), all three over a dark
// altarpiece backdrop, 3 s into their animation: the candles glow warm low down, the smoke and
// the flakes show above them. Saved as gl_shots/dorada_ambient.png in the build folder for a look by eye.

#include <gtest/gtest.h>

#include "engine/app/class_registry.h"
#include "engine/render/render.h"
#include "engine/scene/canvas_layer.h"
#include "game/cuadros/dorada/ambient/candle_flicker_effect.h"
#include "game/cuadros/dorada/ambient/gold_glints_effect.h"
#include "game/cuadros/dorada/ambient/incense_smoke_effect.h"
#include "tests/game/gl_test_window.h"

namespace kelvo {
namespace {

const Color ALTAR = Color::from_rgba8(0x2c, 0x1a, 0x12);

float luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

float mean_luma(const Image& img, Rect2 r) {
    float sum = 0.0f;
    int n = 0;
    for (int y = static_cast<int>(r.top()); y < static_cast<int>(r.bottom()); ++y)
        for (int x = static_cast<int>(r.left()); x < static_cast<int>(r.right()); ++x, ++n) sum += luma(img.get_pixel(x, y));
    return n ? sum / static_cast<float>(n) : 0.0f;
}

TEST(DoradaAmbientGl, TheThreeEffectsPaintTheAltarpieceBackdrop) {
    Renderer* renderer = nullptr;
    auto app = test::open_gl_test_window(renderer);
    ASSERT_TRUE(app) << "no GL context (SDL_VIDEODRIVER=offscreen?)";
    auto dot = AmbientEffect::make_soft_dot_texture();
    Node* scene = app->tree().root()->add<Node>("Retablo");
    std::vector<std::unique_ptr<AmbientEffect>> made;
    made.push_back(std::make_unique<IncenseSmokeEffect>());
    made.push_back(std::make_unique<CandleFlickerEffect>());
    made.push_back(std::make_unique<GoldGlintsEffect>());
    for (auto& e : made) {
        e->configure(nullptr, false, false, dot);
        scene->add_child(std::move(e));
    }
    auto* cam = scene->add<Camera2D>();
    cam->set_position({320.0f, 180.0f});
    cam->reset_smoothing();
    renderer->set_clear_color(ALTAR);
    app->tree().step_frame(3.0);
    app->run_frame(1.0 / 60.0);
    Image img;
    ASSERT_TRUE(renderer->capture_canvas(img));
    img.save_png(test::shot_path("dorada_ambient.png"));
    const Rect2 candle{294 - 12, 282 - 12, 24, 24}, between{230, 200, 20, 20};
    EXPECT_GT(mean_luma(img, candle), mean_luma(img, between) + 0.08f);
    const Color warm = img.get_pixel(294, 282);
    EXPECT_GT(warm.r, warm.b + 0.2f) << warm.to_hex();
    // The smoke lightens the air above the second censer of the altar.
    EXPECT_GT(mean_luma(img, {255, 150, 30, 80}), luma(ALTAR) + 0.01f);
}

}  // namespace
}  // namespace kelvo
