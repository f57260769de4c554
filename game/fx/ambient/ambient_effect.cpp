/*
 * Keeps the clock, settings and shader list that the ambient effects build on. The owner's
 * configure() stores what set_up() may read, so it has to come before ready(). After that,
 * process() moves the clock, passes it to the registered materials and lets the effect animate, in
 * that order, so drawing and shaders share one time.
 */
#include "game/fx/ambient/ambient_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "game/fx/ambient/background_look.h"

namespace kelvo {

namespace {
constexpr const char* FLOW_TIME = "flow_time";
}  // namespace

AmbientEffect::AmbientEffect() : ParallaxLayer("AmbientEffect", draw_order::ambient::MIDDLE) {}

void AmbientEffect::configure(std::shared_ptr<const BackgroundLook> look, bool has_alpha_mid, bool reduce_motion,
                              std::shared_ptr<Texture> dot_tex) {
    look_ = std::move(look);
    has_alpha_mid_ = has_alpha_mid;
    // The change hook runs inside this call, before set_up() has built anything, so an override
    // must cope with having no items yet.
    set_reduce_motion(reduce_motion);
    dot_tex_ = std::move(dot_tex);
}

Image AmbientEffect::make_soft_dot_image(int size) {
    Image img(size, size, Color::white());
    const float half = (static_cast<float>(size) - 1.0f) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // At size 24 half is 11.5, so the centre falls between pixels; at size 1 half is 0 and
            // the test avoids dividing by it.
            float d = half > 0.0f ? Vec2{(x - half) / half, (y - half) / half}.length() : 0.0f;
            // Corners lie farther than 1 from the centre, and the clamp keeps them at alpha 0.
            float a = clampf(1.0f - d, 0.0f, 1.0f);
            img.set_pixel(x, y, Color{1.0f, 1.0f, 1.0f, a * a * (3.0f - 2.0f * a)});
        }
    }
    return img;
}

std::shared_ptr<Texture> AmbientEffect::make_soft_dot_texture(int size) {
    return Texture::from_image(make_soft_dot_image(size), {}, "soft_dot");
}

void AmbientEffect::set_reduce_motion(bool frozen) {
    reduce_motion_ = frozen;
    on_reduce_motion_changed(frozen);
}

void AmbientEffect::set_layer_settings(std::string effect_id, Vec2 scroll, int order, float period) {
    effect_id_ = std::move(effect_id);
    set_scroll_factor(scroll);
    set_layer(order);
    set_repeat(period, REPEAT_COPIES);
}

void AmbientEffect::ready() { set_up(); }

void AmbientEffect::process(double dt) {
    if (reduce_motion_) return;
    elapsed_time_ += dt;
    for (const auto& m : shaders_)
        if (m) m->set_param(FLOW_TIME, static_cast<float>(elapsed_time_));
    tick_ambient(dt);
}

void AmbientEffect::register_shader(const std::shared_ptr<ShaderMaterial>& material) {
    if (!material || std::find(shaders_.begin(), shaders_.end(), material) != shaders_.end()) return;
    shaders_.push_back(material);
    // Set at once because process() returns early while frozen, which would leave a new material
    // without the held time.
    material->set_param(FLOW_TIME, static_cast<float>(elapsed_time_));
}

void AmbientEffect::stamp_dot(Canvas& canvas, Vec2 at, float half, Color color) const {
    // A half of 5 at (20, 30) fills the 10 px square whose corner is (15, 25).
    canvas.draw_texture_rect(dot_tex_, Rect2{at.x - half, at.y - half, 2.0f * half, 2.0f * half}, color);
}

}  // namespace kelvo
