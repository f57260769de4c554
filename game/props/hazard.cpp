#include "game/props/hazard.h"

#include <algorithm>

#include "engine/render/canvas.h"
#include "game/core/collision_layers.h"
#include "game/core/draw_order.h"
#include "game/core/level_materials.h"
#include "game/fx/painted_fill.h"
#include "game/levels/level_room.h"

namespace kelvo {

namespace {
constexpr Color EDGE = Color::from_rgba8(0xff, 0x6a, 0x3c);
constexpr Color INK = Color::from_rgba8(0x2a, 0x2a, 0x30);
// A pale glint down each tooth's left flank, from the tip: the light side of a two-tone tooth (the
// ink is the dark side), so the teeth read over a dark pit as well as over a pale sky.
constexpr Color GLINT = Color::from_rgba8(0xff, 0xe6, 0xc4);
constexpr float GLINT_REACH = 0.75f;
// The teeth are small, and the painted filter smears a thin outline into the floor behind them:
// theirs is two pixels heavier than the play's usual ink. Heavier still, the ink fills the notches
// between the teeth and the row reads as a dark band instead of teeth.
constexpr float TOOTH_INK_WIDTH = 3.5f;
}  // namespace

Hazard::Hazard() : Area2D("Hazard") {
    add_box(size_);
    set_collision_layer(layers::SPIKES);
    set_collision_mask(0);
    set_monitoring(false);
    add_to_group(GROUP);
    set_z_index(draw_order::world::HAZARDS);
}

void Hazard::set_size(Vec2 s) {
    size_ = s;
    set_shape_size(0, s);
    queue_redraw();
}

std::vector<std::array<Vec2, 3>> Hazard::teeth(Vec2 size) {
    const int n = std::max(1, static_cast<int>(size.x / TOOTH));
    const float w = size.x / static_cast<float>(n);
    const float left = -size.x / 2.0f, base = size.y / 2.0f, apex = -size.y / 2.0f;
    std::vector<std::array<Vec2, 3>> out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        out.push_back({Vec2{left + i * w, base}, Vec2{left + (i + 1) * w, base}, Vec2{left + (i + 0.5f) * w, apex}});
    return out;
}

void Hazard::placed(LevelRoom& room, const Placement& p) {
    if (!p.level.empty()) level = p.level;
    set_position(room.stand_pos(p.cell_centre, size_.y) - room.position());
}

void Hazard::ready() {
    if (filled_) return;
    filled_ = true;
    for (const auto& t : teeth(size_)) {
        auto fill = PaintedFill::make(LevelMaterials::of(this), level, {t[0], t[1], t[2]}, FILL_LIFT);
        // The teeth are what reads of the spikes: they wear the painting's ink the room gave the row.
        if (auto* item = dynamic_cast<CanvasItem*>(fill.get()); item && has_outline())
            item->set_outline(outline_color(), std::max(outline_width(), TOOTH_INK_WIDTH));
        add_child_node(std::move(fill));
    }
}

void Hazard::draw(Canvas& canvas) {
    for (const auto& t : teeth(size_)) {
        const Vec2 sides[3] = {t[0], t[2], t[1]};
        canvas.draw_polyline(sides, EDGE, 1.5f);
        canvas.draw_line(t[0], t[1], INK, 1.0f);
        canvas.draw_line(t[2], t[2] + (t[0] - t[2]) * GLINT_REACH, GLINT, 1.5f);
    }
}

}  // namespace kelvo
