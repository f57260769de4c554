// The enemies' hurt flash on the real GL backend (Mesa, offscreen): the sprite flash shader must
// compile, paint every opaque texel in the flash colour with "flash" 1.0 and show the picture's own
// colours with 0.0, keep the picture's shape (clear texels stay clear) and follow the sprite's
// opacity, as bosses fading out need.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/app/app.h"
#include "engine/io/paths.h"
#include "engine/render/render.h"
#include "engine/render/shader.h"
#include "engine/render/sprite2d.h"
#include "engine/render/texture.h"
#include "game/enemies/enemy_base.h"
#include "tests/game/gl_test_window.h"

namespace kelvo {
namespace {

const Color BACKDROP = Color::from_rgba8(0x20, 0x30, 0x40);
const Color OWN = Color::from_rgba8(0xc0, 0x20, 0x30);

bool near(Color a, Color b, float tol = 6.0f / 255.0f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

Color over(Color top, float alpha, Color under) {
    return Color{top.r * alpha + under.r * (1.0f - alpha), top.g * alpha + under.g * (1.0f - alpha),
                 top.b * alpha + under.b * (1.0f - alpha), 1.0f};
}

TEST(SpriteFlashGl, FlashPaintsTheShapeInTheFlashColourAndFollowsOpacity) {
    Renderer* renderer = nullptr;
    std::unique_ptr<App> app = test::open_gl_test_window(renderer);
    ASSERT_TRUE(app) << "no GL context (SDL_VIDEODRIVER=offscreen?)";
    renderer->set_clear_color(BACKDROP);

    // An opaque square picture with a clear ring around it, drawn 8 times larger.
    Image picture(16, 16, Color{0.0f, 0.0f, 0.0f, 0.0f});
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x) picture.set_pixel(x, y, OWN);
    auto shader = Shader::load(EnemyBase::FLASH_SHADER);
    auto material = std::make_shared<ShaderMaterial>(shader);
    auto* sprite = app->tree().root()->add<Sprite2D>("Sprite");
    sprite->set_texture(Texture::from_image(picture));
    sprite->set_position({200.0f, 180.0f});
    sprite->set_scale({8.0f, 8.0f});
    sprite->set_material(material);

    struct Case {
        float flash, alpha;
        Color inside;
    };
    const Color flash_color = EnemyBase::FLASH_COLOR;
    const Case cases[] = {
        {0.0f, 1.0f, OWN},
        {1.0f, 1.0f, flash_color},
        {1.0f, 0.5f, over(flash_color, 0.5f, BACKDROP)},
        {0.0f, 0.5f, over(OWN, 0.5f, BACKDROP)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "flash " << c.flash << " alpha " << c.alpha);
        material->set_param("flash", c.flash);
        sprite->set_self_modulate(Color{1.0f, 1.0f, 1.0f, c.alpha});
        app->run_frame(1.0 / 60.0);
        Image img;
        ASSERT_TRUE(renderer->capture_canvas(img));
        EXPECT_FALSE(shader->failed());
        const Color centre = img.get_pixel(200, 180);
        EXPECT_TRUE(near(centre, c.inside)) << centre.to_hex() << " wanted " << c.inside.to_hex();
        // The clear ring of the picture (24 px out of the centre, inside the sprite) stays clear.
        const Color ring = img.get_pixel(200 + 48, 180);
        EXPECT_TRUE(near(ring, BACKDROP)) << ring.to_hex();
    }
}

}  // namespace
}  // namespace kelvo
