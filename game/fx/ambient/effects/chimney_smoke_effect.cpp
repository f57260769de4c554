/*
 * Draws columns of smoke puffs without storing any of them. paint walks every stack and puff, and
 * puff_at derives position, size and colour from the life share at the current clock.
 */
#include "game/fx/ambient/effects/chimney_smoke_effect.h"

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"

namespace kelvo {

using ambient::wrap;

Vec2 ChimneySmokeEffect::stack(int s) {
    static constexpr Vec2 STACK_POINTS[STACKS] = {{175, 182}, {455, 168}, {690, 190}};
    return STACK_POINTS[s];
}

float ChimneySmokeEffect::life(int s, int p, float t) {
    // Puffs of one stack sit a seventh of a life apart, so at t = 0 puff 3 of stack 0 is at 3/7,
    // about 0.43. The 0.31 keeps the stacks out of step.
    return wrap(0.11f * t + static_cast<float>(p) / PUFFS_PER_STACK + 0.31f * static_cast<float>(s), 1.0f);
}

ambient::Mark ChimneySmokeEffect::puff_at(int s, int p, float t) {
    const float l = life(s, p, t);
    const float wobble = std::sin(0.55f * t + 1.4f * static_cast<float>(p) + static_cast<float>(s)) * (4.0f + 8.0f * l);
    Vec2 at = stack(s) + Vec2{34.0f * l + wobble, -115.0f * l};
    // Alpha is zero at both ends of a life and peaks at 0.21 halfway, which hides the jump from
    // the top of the column back to the chimney.
    return {at, lerp(5.0f, 22.0f, l), Color{0.42f, 0.38f, 0.34f, 0.21f * std::sin(PI * l)}};
}

void ChimneySmokeEffect::set_up() {
    set_layer_settings(ID, {0.35f, 0.25f}, draw_order::ambient::CHIMNEY_SMOKE, PERIOD);
    add_canvas("ChimneySmokeCanvas");
}

void ChimneySmokeEffect::paint(Canvas& canvas) const {
    const float t = static_cast<float>(elapsed_time());
    for (int s = 0; s < STACKS; ++s) {
        for (int p = 0; p < PUFFS_PER_STACK; ++p) {
            ambient::Mark puff = puff_at(s, p, t);
            if (dot_tex())
                stamp_dot(canvas, puff.at, 1.35f * puff.radius, puff.color);
            else
                canvas.draw_circle(puff.at, puff.radius, puff.color, 20);
        }
    }
}

}  // namespace kelvo
