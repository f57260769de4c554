/*
 * Draws a texture, or a region of it, as one rectangle placed relative to the node's origin.
 * Setters for the values draw() reads also request a redraw, since the recorded drawing is
 * otherwise kept. draw() takes its box from rect(), so the reported bounds and the drawn area
 * agree.
 */
#include "engine/render/sprite2d.h"

#include "engine/render/canvas.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace kelvo {

Sprite2D::Sprite2D(std::string name, std::shared_ptr<Texture> texture) : Node2D(std::move(name)), texture_(std::move(texture)) {}

void Sprite2D::set_texture(std::shared_ptr<Texture> t) {
    texture_ = std::move(t);
    queue_redraw();
}
void Sprite2D::set_centered(bool c) { centered_ = c, queue_redraw(); }
void Sprite2D::set_offset(Vec2 o) { offset_ = o, queue_redraw(); }
void Sprite2D::set_flip_h(bool f) { flip_h_ = f, queue_redraw(); }
void Sprite2D::set_flip_v(bool f) { flip_v_ = f, queue_redraw(); }
void Sprite2D::set_region(const Rect2& r) { region_enabled_ = true, region_ = r, queue_redraw(); }
void Sprite2D::clear_region() { region_enabled_ = false, queue_redraw(); }
void Sprite2D::set_blend_mode(BlendMode b) { blend_ = b, queue_redraw(); }
void Sprite2D::set_material(std::shared_ptr<ShaderMaterial> m) { set_item_material(*this, std::move(m)); }

// Replaces only the alpha of the self modulate, so its tint stays; 1.5 is stored as 1. No redraw
// is requested here, as draw() records plain white.
void Sprite2D::set_opacity(float a) {
    Color c = self_modulate();
    c.a = clampf(a, 0.0f, 1.0f);
    set_self_modulate(c);
}

Rect2 Sprite2D::rect() const {
    if (!texture_) return {};
    Vec2 size = region_enabled_ ? region_.size : texture_->size();
    Vec2 pos = offset_;
    // A 32 by 16 texture with offset (4, 0) starts at (-12, -8) when centred.
    if (centered_) pos -= size * 0.5f;
    return Rect2{pos, size};
}

void Sprite2D::draw(Canvas& canvas) {
    if (!texture_) return;
    canvas.set_blend_mode(blend_);
    canvas.draw_texture_rect(texture_, rect(), Color::white(), region_enabled_ ? region_ : Rect2{}, flip_h_, flip_v_);
}

}  // namespace kelvo
