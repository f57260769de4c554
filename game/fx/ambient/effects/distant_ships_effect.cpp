/*
 * Moves ships by posing scene nodes, not by repainting their shapes. set_up() gives each table
 * entry a node with a fixed scale and keeps a weak reference to it; tick_ambient() then works out
 * a pose from the elapsed time and writes position and rotation. Since a pose depends on the table
 * and the time alone, a skipped tick leaves no error behind.
 */
#include "game/fx/ambient/effects/distant_ships_effect.h"

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"

namespace kelvo {

namespace {
using Ship = DistantShipsEffect::Ship;
constexpr Ship SHIPS[DistantShipsEffect::COUNT] = {
    {{225, 236}, 0.8f, 2.0f, 0.042f, 0.85f, 0.3f},
    {{510, 232}, 0.92f, 2.4f, 0.036f, 0.72f, 2.1f},
    {{745, 238}, 0.68f, 1.6f, 0.048f, 0.96f, 4.2f},
};
constexpr Color HULL{0.16f, 0.3f, 0.38f, 0.46f};
constexpr Color SAIL{0.88f, 0.84f, 0.78f, 0.34f};
constexpr Color REFLECTION{0.14f, 0.28f, 0.36f, 0.18f};
}  // namespace

const DistantShipsEffect::Ship& DistantShipsEffect::ship(int i) { return SHIPS[i]; }

DistantShipsEffect::Pose DistantShipsEffect::pose_at(const Ship& s, float t) {
    const float u = s.frequency * t + s.phase;
    // The roll runs at 0.85 of the bob's rate, so the two drift out of step. Ship 0 at t = 0 has u
    // = 0.3, which puts it about 0.59 px below its table position, leaning about 0.041 rad.
    return {{s.position.x, s.position.y + s.bob * std::sin(u)}, s.roll * std::cos(0.85f * u)};
}

void DistantShipsEffect::paint_ship(Canvas& canvas) {
    // The origin is the point the node turns and scales about, so the hull hangs below y = 0 and
    // the masts rise above it.
    const Vec2 hull[4] = {{-16, 0}, {18, 0}, {12, 5}, {-11, 5}};
    canvas.draw_polygon(hull, HULL);
    canvas.draw_line({0, 0}, {0, -22}, HULL, 1.2f);
    canvas.draw_line({7, 0}, {7, -15}, HULL, 1.0f);
    const Vec2 main_sail[3] = {{-1, -20}, {-10, -5}, {-1, -4}};
    const Vec2 fore_sail[3] = {{1, -18}, {11, -5}, {1, -4}};
    canvas.draw_polygon(main_sail, SAIL);
    canvas.draw_polygon(fore_sail, SAIL);
    canvas.draw_rect(Rect2{-12, 7, 24, 4}, REFLECTION);
}

void DistantShipsEffect::set_up() {
    set_layer_settings(ID, {0.32f, 0.22f}, draw_order::ambient::DISTANT_SHIPS, PERIOD);
    for (int i = 0; i < COUNT; ++i) {
        auto* node = add<AmbientCanvas>(NODE_PREFIX + std::to_string(i), [](Canvas& c) { paint_ship(c); });
        node->set_position(SHIPS[i].position);
        node->set_scale({SHIPS[i].scale, SHIPS[i].scale});
        ships_[static_cast<size_t>(i)] = node;
    }
}

void DistantShipsEffect::tick_ambient(double /*dt*/) {
    const float t = static_cast<float>(elapsed_time());
    for (int i = 0; i < COUNT; ++i) {
        AmbientCanvas* node = ships_[static_cast<size_t>(i)].get();
        // The references are weak, so a node that no longer exists is passed over.
        if (!node) continue;
        Pose p = pose_at(SHIPS[i], t);
        node->set_position(p.position);
        node->set_rotation(p.rotation);
    }
}

}  // namespace kelvo
