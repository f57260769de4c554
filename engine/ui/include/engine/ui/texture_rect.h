#pragma once
// TextureRect: an image in a rectangle: stretched to fill it, at its own size, fitted inside
// keeping its aspect, or covering the whole rectangle keeping its aspect (the overflow is cut).

#include <memory>

#include "engine/ui/control.h"

namespace kelvo {

class Texture;

enum class StretchMode { Scale, Keep, KeepCentered, KeepAspect, KeepAspectCentered, Cover };

class TextureRect : public Control {
public:
    explicit TextureRect(std::shared_ptr<Texture> texture = nullptr, std::string name = "TextureRect");
    void set_texture(std::shared_ptr<Texture> t);
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void set_stretch_mode(StretchMode m);
    StretchMode stretch_mode() const { return mode_; }
    // On: the minimum size ignores the texture's size (it takes whatever it is given).
    void set_expand(bool e);
    void set_flip(bool h, bool v);
    // Where the image lands in the control and which part of the texture is shown there.
    void placement(Rect2& dest, Rect2& region) const;

protected:
    Vec2 content_minimum_size() const override;
    void paint(Canvas& canvas) override;

private:
    std::shared_ptr<Texture> texture_;
    StretchMode mode_ = StretchMode::Scale;
    bool expand_ = false;
    bool flip_h_ = false, flip_v_ = false;
};

}  // namespace kelvo
