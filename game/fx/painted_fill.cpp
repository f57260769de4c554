#include "game/fx/painted_fill.h"

#include "engine/render/canvas.h"
#include "engine/render/shader.h"
#include "game/core/level_materials.h"

namespace kelvo {

PaintedFill::PaintedFill() : Node2D("PaintedFill") { set_show_behind_parent(true); }

std::unique_ptr<PaintedFill> PaintedFill::make(LevelMaterials* materials, const std::string& level_id, std::vector<Vec2> polygon,
                                               float lift) {
    auto fill = std::make_unique<PaintedFill>();
    fill->polygon_ = std::move(polygon);
    if (materials) {
        fill->material_ = materials->get_fill_material(level_id, lift);
        set_item_material(*fill, fill->material_);
    }
    return fill;
}

void PaintedFill::set_color(Color c) {
    color_ = c;
    queue_redraw();
}

void PaintedFill::set_polygon(std::vector<Vec2> points) {
    polygon_ = std::move(points);
    queue_redraw();
}

void PaintedFill::draw(Canvas& canvas) {
    if (polygon_.size() < 3) return;
    const ShaderParam* tex = material_ ? material_->param("level_texture") : nullptr;
    if (!tex || !tex->texture) {
        canvas.draw_polygon(polygon_, color_);
        return;
    }
    // The shader reads level coordinates back from the texture coordinates, so the paint of a fill
    // continues the paint of the wall it stands against.
    std::vector<Vec2> uvs;
    uvs.reserve(polygon_.size());
    for (Vec2 p : polygon_) uvs.push_back(to_global(p));
    canvas.draw_textured_polygon(tex->texture, polygon_, uvs, color_);
}

}  // namespace kelvo
