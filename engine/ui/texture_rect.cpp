/*
 * Draws a texture in a control according to a stretch mode. placement turns the mode into a target
 * rectangle and a texture region, and paint passes both on with the flips. The minimum size
 * depends on the texture and the expand flag but not on the mode, so changing the mode needs only
 * a redraw.
 */
#include "engine/ui/texture_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/texture.h"

namespace kelvo {

TextureRect::TextureRect(std::shared_ptr<Texture> texture, std::string name)
    : Control(std::move(name)), texture_(std::move(texture)) {
    set_mouse_filter(MouseFilter::Pass);
}

void TextureRect::set_texture(std::shared_ptr<Texture> t) {
    texture_ = std::move(t);
    update_minimum_size();
    queue_redraw();
}

void TextureRect::set_stretch_mode(StretchMode m) {
    mode_ = m;
    queue_redraw();
}

void TextureRect::set_expand(bool e) {
    expand_ = e;
    update_minimum_size();
}

void TextureRect::set_flip(bool h, bool v) {
    flip_h_ = h;
    flip_v_ = v;
    queue_redraw();
}

Vec2 TextureRect::content_minimum_size() const {
    if (expand_ || !texture_) return {};
    return texture_->size();
}

void TextureRect::placement(Rect2& dest, Rect2& region) const {
    Vec2 box = size();
    Vec2 ts = texture_ ? texture_->size() : Vec2{};
    region = Rect2{{}, ts};
    dest = Rect2{{}, box};
    // An absent or empty texture stops here, before the divisions by its size below.
    if (ts.x <= 0 || ts.y <= 0) return;
    switch (mode_) {
        case StretchMode::Scale:
            break;
        case StretchMode::Keep:
            dest = {{}, ts};
            break;
        case StretchMode::KeepCentered:
            dest = {((box - ts) * 0.5f), ts};
            break;
        case StretchMode::KeepAspect:
        case StretchMode::KeepAspectCentered: {
            // The smaller ratio fits both axes: a 50x50 texture in a 200x100 box scales by 2 to
            // 100x100, and centring puts it at x = 50.
            float s = std::min(box.x / ts.x, box.y / ts.y);
            Vec2 sz = ts * s;
            dest = {mode_ == StretchMode::KeepAspectCentered ? (box - sz) * 0.5f : Vec2{}, sz};
            break;
        }
        case StretchMode::Cover: {
            // Scale to cover, then show only the middle part of the texture that fits.
            float s = std::max(box.x / ts.x, box.y / ts.y);
            // A 100x100 texture in a 200x100 box scales by 2, so 100x50 texture pixels are shown,
            // starting at y = 25. dest stays the whole box.
            Vec2 shown = box / s;
            region = {(ts - shown) * 0.5f, shown};
            break;
        }
    }
}

void TextureRect::paint(Canvas& canvas) {
    if (!texture_) return;
    Rect2 dest, region;
    placement(dest, region);
    canvas.draw_texture_rect(texture_, dest, Color::white(), region, flip_h_, flip_v_);
}

}  // namespace kelvo
