#include "game/fx/ambient/shader_sheet_effect.h"

#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/render_target.h"
#include "engine/render/shader.h"
#include "engine/render/sprite2d.h"
#include "engine/render/texture.h"
#include "game/core/level_materials.h"

namespace kelvo {

ShaderSheetRect::ShaderSheetRect(std::string name, Vec2 size, std::vector<SheetPiece> pieces)
    : Node2D(std::move(name)), size_(size), pieces_(std::move(pieces)), white_(Texture::filled(1, 1, Color::white(), "white")) {}

void ShaderSheetRect::draw(Canvas& canvas) {
    if (pieces_.empty()) {
        canvas.draw_texture_rect(white_, Rect2{{}, size_});
        return;
    }
    canvas.set_blend_mode(BlendMode::Sum);
    for (const SheetPiece& piece : pieces_) {
        const Rect2& b = piece.box;
        const Vec2 points[4] = {b.position, Vec2{b.right(), b.top()}, b.end(), Vec2{b.left(), b.bottom()}};
        Vec2 uvs[4];
        for (int i = 0; i < 4; ++i) uvs[i] = Vec2{points[i].x / size_.x, points[i].y / size_.y};
        canvas.draw_textured_polygon(white_, points, uvs, Color{static_cast<float>(piece.index) / 255.0f, 1.0f, 1.0f, 1.0f});
    }
    canvas.set_blend_mode(BlendMode::Mix);
}

void ShaderSheetEffect::set_up() {
    set_layer_settings(sheet_.id, sheet_.scroll, has_alpha_mid() ? sheet_.order_behind : sheet_.order, sheet_.period);
    // Every sheet of a kind shares one program, read and compiled once a run; a tree without the
    // game's data (a bare test) reads its own.
    LevelMaterials* materials = LevelMaterials::of(this);
    material_ =
        std::make_shared<ShaderMaterial>(materials ? materials->shader(sheet_.shader_path) : Shader::load(sheet_.shader_path));
    material_->set_param("intensity", sheet_.intensity);
    register_shader(material_);
    if (sheet_.render_scale >= 1.0f) {
        auto* rect = add<ShaderSheetRect>(sheet_.rect_name, sheet_.rect.size);
        rect->set_position(sheet_.rect.position);
        set_item_material(*rect, material_);
        rect_ = rect;
        return;
    }
    const std::string name = sheet_.rect_name;
    auto* pass = add<RenderTarget>(name + "Pass", static_cast<int>(std::ceil(sheet_.rect.size.x)),
                                   static_cast<int>(std::ceil(sheet_.rect.size.y)), sheet_.render_scale);
    // Painted on its first frame, then as the art moves on (see tick_ambient()); a frozen sheet
    // keeps its picture.
    pass->set_update_mode(RenderTarget::UpdateMode::Once);
    pass->set_clear(RenderTarget::ClearMode::Transparent);
    pass->set_timing_stage(FrameStage::Backdrop);
    // A sheet of slow paint: shown a frame old it looks the same, and no frame waits for it.
    pass->set_drawn_ahead(true);
    auto* rect = pass->add<ShaderSheetRect>(sheet_.rect_name, sheet_.rect.size, sheet_.pieces);
    if (!sheet_.pieces.empty()) material_->set_param("one_piece", true);
    set_item_material(*rect, material_);
    auto* shown = add<Sprite2D>(name + "Shown", pass->texture());
    shown->set_centered(false);
    shown->set_position(sheet_.rect.position);
    rect_ = rect;
    pass_ = pass;
}

void ShaderSheetEffect::tick_ambient(double /*dt*/) {
    if (RenderTarget* pass = pass_.get(); pass && frames_++ % PAINT_FRAMES == 0) pass->request_update();
}

}  // namespace kelvo
