#pragma once
// Sprite2D: a texture placed by a Node2D, with a pivot offset, a source region, mirroring, opacity,
// a blend mode and an optional shader material. Per-axis scale and rotation come from Node2D.

#include <memory>

#include "engine/render/draw_list.h"
#include "engine/scene/node2d.h"

namespace kelvo {

class Texture;
class ShaderMaterial;

class Sprite2D : public Node2D {
public:
    explicit Sprite2D(std::string name = "Sprite2D", std::shared_ptr<Texture> texture = nullptr);

    // Swaps the picture in place; the next frame shows the new one.
    void set_texture(std::shared_ptr<Texture> t);
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Centred on the node's position (the default), else the top-left corner is there.
    void set_centered(bool c);
    bool is_centered() const { return centered_; }
    // Moves the picture against the pivot, in texture pixels.
    void set_offset(Vec2 o);
    Vec2 offset() const { return offset_; }
    void set_flip_h(bool f);
    void set_flip_v(bool f);
    bool flip_h() const { return flip_h_; }
    bool flip_v() const { return flip_v_; }
    // Draws only this part of the texture, in pixels; it may reach past the edge.
    void set_region(const Rect2& r);
    void clear_region();
    bool has_region() const { return region_enabled_; }
    const Rect2& region() const { return region_; }
    // Opacity rides on the self modulate, so fading does not re-record the sprite.
    void set_opacity(float a);
    float opacity() const { return self_modulate().a; }
    void set_blend_mode(BlendMode b);
    BlendMode blend_mode() const { return blend_; }
    void set_material(std::shared_ptr<ShaderMaterial> m);

    // The drawn rectangle in the sprite's own space.
    Rect2 rect() const;

    void draw(Canvas& canvas) override;

private:
    std::shared_ptr<Texture> texture_;
    bool centered_ = true;
    Vec2 offset_;
    bool flip_h_ = false, flip_v_ = false;
    bool region_enabled_ = false;
    Rect2 region_;
    BlendMode blend_ = BlendMode::Mix;
};

}  // namespace kelvo
