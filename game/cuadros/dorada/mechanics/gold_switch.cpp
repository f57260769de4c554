/*
 * Turns the first hit into a single signal and later hits into a flash. take_hit sets activated
 * and pulse_t, physics_process runs pulse_t down to zero, and draw takes its colours and the
 * ring's size from both.
 */
#include "game/cuadros/dorada/mechanics/gold_switch.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/collision_layers.h"
#include "game/core/draw_order.h"
#include "game/cuadros/dorada/dorada_palette.h"

namespace kelvo {

using dorada::ink;

GoldSwitch::GoldSwitch() : StaticBody2D("GoldSwitch") {
    add_box(SIZE);
    set_collision_layer(layers::SHOOTABLE);
    set_collision_mask(layers::NONE);
    set_z_index(draw_order::world::PROPS);
    add_to_group(TARGETS_GROUP);
    add_to_group(GROUP);
}

bool GoldSwitch::take_hit(const HitInfo& /*hit*/) {
    queue_redraw();
    if (activated) {
        pulse_t = REPEAT_PULSE;
        return true;
    }
    // Set before the signal goes out, so a hit made by a listener would count as a repeat and not
    // emit again.
    activated = true;
    pulse_t = FIRST_PULSE;
    services->sfx("menu_ok");
    triggered.emit(this);
    return true;
}

void GoldSwitch::physics_process(double dt) {
    if (pulse_t <= 0.0f) return;
    pulse_t = std::max(0.0f, pulse_t - static_cast<float>(dt));
    queue_redraw();
}

void GoldSwitch::draw(Canvas& canvas) {
    std::array<Vec2, 16> star{};
    for (size_t k = 0; k < star.size(); ++k) {
        const float a = static_cast<float>(k) * 3.14159265f / 8.0f;
        // Sixteen corners, 22.5 degrees apart, alternate between the two radii and make an
        // eight-pointed star.
        const float r = k % 2 == 0 ? 8.5f : 5.2f;
        star[k] = Vec2{std::cos(a), std::sin(a)} * r;
    }
    canvas.draw_polygon(star, activated ? ink(0xffea78) : ink(0xb4832a));
    canvas.draw_polyline(star, ink(0x28160a), 1.5f, true);
    canvas.draw_circle(Vec2{}, 3.6f, activated ? ink(0xfff6c2) : ink(0x1f4596), 16);
    canvas.draw_circle_outline(Vec2{}, 3.6f, activated || pulse_t > 0.0f ? ink(0xfff8cf) : ink(0x5c3c14), 1.3f, 16);
    // The ring starts at 10.5 + 6 * 0.5 = 13.5 px on the first hit, 12 on a repeat, and settles at
    // 10.5 for good.
    if (activated) canvas.draw_circle_outline(Vec2{}, 10.5f + 6.0f * pulse_t, ink(0xfff0a0, 0.72f), 1.4f, 24);
}

}  // namespace kelvo
