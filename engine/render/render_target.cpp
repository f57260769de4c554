/*
 * Keeps an offscreen texture sized to a layer's logical size, and decides on each frame's visit
 * whether the layer is redrawn into it.
 */
#include "engine/render/render_target.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"

namespace kelvo {

RenderTarget::RenderTarget(std::string name, int width, int height, float scale)
    : CanvasLayer(std::move(name), 0),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      scale_(scale > 0 ? scale : 1.0f) {
    // Later resizes rework this same texture object, so pointers to it stay valid.
    texture_ = std::make_shared<Texture>(1, 1, TextureFormat::Rgba8, TextureOptions{}, this->name());
    refresh_texture();
}

void RenderTarget::refresh_texture() {
    // A fixed pixel size wins over the scale: with none set, width 101 at scale 0.5 gives 50.5,
    // rounded to 51.
    int pw = fixed_width_ > 0 ? fixed_width_ : std::max(1, static_cast<int>(std::lround(width_ * scale_)));
    int ph = fixed_height_ > 0 ? fixed_height_ : std::max(1, static_cast<int>(std::lround(height_ * scale_)));
    texture_->make_render_target(size(), pw, ph);
}

void RenderTarget::set_size(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    refresh_texture();
    pending_once_ = true;
}

void RenderTarget::set_render_scale(float s) {
    scale_ = s > 0.0f ? s : 1.0f;
    // Without this reset, refresh_texture() would ignore the new scale.
    fixed_width_ = fixed_height_ = 0;
    refresh_texture();
    pending_once_ = true;
}

void RenderTarget::set_pixel_size(int pixel_width, int pixel_height) {
    fixed_width_ = std::max(pixel_width, 1);
    fixed_height_ = std::max(pixel_height, 1);
    refresh_texture();
    pending_once_ = true;
}

int RenderTarget::pixel_width() const { return texture_->width(); }
int RenderTarget::pixel_height() const { return texture_->height(); }

// Asking has side effects: a true answer uses up the pending request and counts a draw, so ask
// once per frame.
bool RenderTarget::take_update() {
    bool draw = mode_ == UpdateMode::Always || (mode_ == UpdateMode::Once && pending_once_);
    if (draw) {
        pending_once_ = false;
        ++draws_;
    }
    return draw;
}

}  // namespace kelvo
