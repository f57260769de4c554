#include "game/fx/ambient/shader_sheet_effect.h"

#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/render_target.h"
#include "engine/render/shader.h"
#include "engine/render/sprite2d.h"
#include "engine/render/texture.h"
#include "game/core/level_materials.h"

namespace kelvo {

ShaderSheetRect::ShaderSheetRect(std::string name, Vec2 size)
    : Node2D(std::move(name)), size_(size), white_(Texture::filled(1, 1, Color::white(), "white")) {}

void ShaderSheetRect::draw(Canvas& canvas) { canvas.draw_texture_rect(white_, Rect2{{}, size_}); }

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
    pass->set_update_mode(RenderTarget::UpdateMode::Always);
    pass->set_clear(RenderTarget::ClearMode::Transparent);
    pass->set_timing_stage(FrameStage::Backdrop);
    auto* rect = pass->add<ShaderSheetRect>(sheet_.rect_name, sheet_.rect.size);
    set_item_material(*rect, material_);
    auto* shown = add<Sprite2D>(name + "Shown", pass->texture());
    shown->set_centered(false);
    shown->set_position(sheet_.rect.position);
    rect_ = rect;
    pass_ = pass;
}

}  // namespace kelvo
