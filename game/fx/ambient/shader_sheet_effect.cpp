#include "game/fx/ambient/shader_sheet_effect.h"

#include <algorithm>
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

void ShaderSheetRect::set_pieces(std::vector<SheetPiece> pieces) {
    pieces_ = std::move(pieces);
    queue_redraw();
}

void SheetPicture::show_over(const std::vector<Rect2>& boxes, float pad, Vec2 sheet) {
    // The union cut into slabs between the boxes' top and bottom edges; in each slab the boxes'
    // spans are merged, and a span that carries on from the slab above lengthens its rectangle.
    std::vector<Rect2> padded;
    std::vector<float> edges;
    for (const Rect2& b : boxes) {
        const float x0 = std::max(b.left() - pad, 0.0f), x1 = std::min(b.right() + pad, sheet.x);
        const float y0 = std::max(b.top() - pad, 0.0f), y1 = std::min(b.bottom() + pad, sheet.y);
        if (x1 <= x0 || y1 <= y0) continue;
        padded.push_back(Rect2{Vec2{x0, y0}, Vec2{x1 - x0, y1 - y0}});
        edges.push_back(y0);
        edges.push_back(y1);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    shown_.clear();
    std::vector<std::pair<float, float>> spans;
    for (size_t k = 0; k + 1 < edges.size(); ++k) {
        const float y0 = edges[k], y1 = edges[k + 1];
        spans.clear();
        for (const Rect2& b : padded)
            if (b.top() <= y0 && b.bottom() >= y1) spans.emplace_back(b.left(), b.right());
        std::sort(spans.begin(), spans.end());
        for (size_t i = 0; i < spans.size();) {
            float left = spans[i].first, right = spans[i].second;
            for (++i; i < spans.size() && spans[i].first <= right; ++i) right = std::max(right, spans[i].second);
            auto above = std::find_if(shown_.begin(), shown_.end(),
                                      [&](const Rect2& r) { return r.left() == left && r.right() == right && r.bottom() == y0; });
            if (above != shown_.end())
                above->size.y = y1 - above->top();
            else
                shown_.push_back(Rect2{Vec2{left, y0}, Vec2{right - left, y1 - y0}});
        }
    }
    queue_redraw();
}

void SheetPicture::draw(Canvas& canvas) {
    for (const Rect2& r : shown_) canvas.draw_texture_rect(picture_, r, Color::white(), r);
}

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
    set_item_material(*rect, material_);
    rect_ = rect;
    pass_ = pass;
    if (sheet_.pieces.empty()) {
        auto* shown = add<Sprite2D>(name + "Shown", pass->texture());
        shown->set_centered(false);
        shown->set_position(sheet_.rect.position);
        return;
    }
    material_->set_param("one_piece", true);
    auto* shown = add<SheetPicture>(name + "Shown", pass->texture());
    shown->set_position(sheet_.rect.position);
    shown_ = shown;
    place_pieces();
}

void ShaderSheetEffect::place_pieces() {
    ShaderSheetRect* rect = rect_.get();
    SheetPicture* shown = shown_.get();
    if (!rect || !shown) return;
    std::vector<SheetPiece> pieces = pieces_at(elapsed_time());
    std::vector<Rect2> boxes;
    for (const SheetPiece& piece : pieces) boxes.push_back(piece.box);
    // Two texels of the coarser picture past the boxes: its filtering reaches that far.
    const float pad = 2.0f / std::max(sheet_.render_scale, 0.05f);
    shown->show_over(boxes, pad, sheet_.rect.size);
    rect->set_pieces(std::move(pieces));
}

void ShaderSheetEffect::tick_ambient(double /*dt*/) {
    RenderTarget* pass = pass_.get();
    if (!pass || frames_++ % PAINT_FRAMES != 0) return;
    place_pieces();
    pass->request_update();
}

}  // namespace kelvo
