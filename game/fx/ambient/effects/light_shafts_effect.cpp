/*
 * Turns each table entry into a four-cornered polygon at the current time and fills it with a
 * gradient on an additive canvas. shaft_at() holds all the motion and paint() adds the colours, so
 * the shape can be computed without a canvas.
 */
#include "game/fx/ambient/effects/light_shafts_effect.h"

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"

namespace kelvo {

namespace {
using Shaft = LightShaftsEffect::Shaft;
constexpr Shaft SHAFTS[LightShaftsEffect::COUNT] = {
    {95, 36, 94, 105, 340, 0.14f, 0.42f, 0.0f},
    {285, 28, 76, 95, 320, 0.11f, 0.36f, 1.8f},
    {495, 42, 108, 112, 350, 0.15f, 0.48f, 3.4f},
    {640, 24, 68, 90, 300, 0.10f, 0.39f, 5.0f},
};
constexpr Color TOP{1.0f, 0.78f, 0.38f};
constexpr Color FOOT{1.0f, 0.62f, 0.24f};
constexpr float ABOVE_TOP = -20.0f;  // shafts start above the layer, so their tops never show
}  // namespace

const LightShaftsEffect::Shaft& LightShaftsEffect::shaft(int i) { return SHAFTS[i]; }

LightShaftsEffect::Quad LightShaftsEffect::shaft_at(const Shaft& s, float t) {
    const float sway = std::sin(s.frequency * t + s.phase);
    const float x0 = s.x + 5.0f * sway;
    Quad q;
    // Sway drives both place and brightness: shaft 0 is brightest, 0.14, at x = 100 and dimmest,
    // about 0.078, at x = 90.
    q.alpha = s.base_alpha * (0.78f + 0.22f * sway);
    // The foot lies at y = height, not height below the top. With no sway, shaft 0 runs from x 95
    // to 131 at the top and from 200 to 294 at the foot.
    q.corners = {Vec2{x0, ABOVE_TOP}, Vec2{x0 + s.top_width, ABOVE_TOP}, Vec2{x0 + s.slant + s.bottom_width, s.height},
                 Vec2{x0 + s.slant, s.height}};
    return q;
}

void LightShaftsEffect::set_up() {
    set_layer_settings(ID, {0.46f, 0.28f}, draw_order::ambient::LIGHT_SHAFTS, PERIOD);
    add_canvas("ShaftsCanvas", BlendMode::Add);
}

void LightShaftsEffect::paint(Canvas& canvas) const {
    const float t = static_cast<float>(elapsed_time());
    for (const Shaft& s : SHAFTS) {
        Quad q = shaft_at(s, t);
        // Colours pair with corners by position, so this order must follow that of Quad's corners.
        const Color colors[4] = {TOP.with_alpha(q.alpha), TOP.with_alpha(q.alpha), FOOT.with_alpha(0.0f), FOOT.with_alpha(0.0f)};
        canvas.draw_polygon(q.corners, colors);
    }
}

}  // namespace kelvo
