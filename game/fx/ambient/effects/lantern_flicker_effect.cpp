/*
 * Paints every lantern afresh from the fixed table and the elapsed time, with no state of its own
 * between paintings. flicker() scales a lantern's base alpha, and paint() turns the result into
 * either two dot stamps, a wide glow and a small core, or one plain circle when there is no dot
 * texture. The canvas blends additively, so overlapping glows brighten each other.
 */
#include "game/fx/ambient/effects/lantern_flicker_effect.h"

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"

namespace kelvo {

namespace {
using Lantern = LanternFlickerEffect::Lantern;
constexpr Lantern LANTERNS[LanternFlickerEffect::COUNT] = {
    {{110, 92}, 50, 0.95f, 0.2f, {1.0f, 0.68f, 0.26f}, 0.13f}, {{285, 148}, 42, 1.25f, 1.7f, {1.0f, 0.56f, 0.2f}, 0.11f},
    {{465, 86}, 54, 0.8f, 3.1f, {1.0f, 0.74f, 0.34f}, 0.14f},  {{630, 152}, 40, 1.1f, 4.5f, {1.0f, 0.6f, 0.22f}, 0.11f},
    {{760, 98}, 48, 0.88f, 5.4f, {1.0f, 0.7f, 0.3f}, 0.13f},
};
constexpr Color CORE{1.0f, 0.88f, 0.6f};
}  // namespace

const LanternFlickerEffect::Lantern& LanternFlickerEffect::lantern(int i) { return LANTERNS[i]; }

float LanternFlickerEffect::flicker(const Lantern& l, float t) {
    const float u = l.frequency * t + l.phase;
    // The two sines swing by at most 0.16 together, so lantern 0, with base alpha 0.13, stays
    // between about 0.088 and 0.13 before paint() takes its share.
    return 0.84f + 0.1f * std::sin(2.1f * u) + 0.06f * std::sin(4.7f * u);
}

void LanternFlickerEffect::set_up() {
    set_layer_settings(ID, {0.35f, 0.25f}, draw_order::ambient::LANTERN_FLICKER, PERIOD);
    add_canvas("LanternCanvas", BlendMode::Add);
}

void LanternFlickerEffect::paint(Canvas& canvas) const {
    const float t = static_cast<float>(elapsed_time());
    for (const Lantern& l : LANTERNS) {
        const float a = l.base_alpha * flicker(l, t);
        if (dot_tex()) {
            stamp_dot(canvas, l.centre, l.radius, l.color.with_alpha(0.72f * a));
            stamp_dot(canvas, l.centre, 0.38f * l.radius, CORE.with_alpha(0.55f * a));
        } else {
            canvas.draw_circle(l.centre, l.radius, l.color.with_alpha(0.28f * a), 40);
        }
    }
}

}  // namespace kelvo
