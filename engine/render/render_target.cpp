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
    texture_ = std::make_shared<Texture>(1, 1, TextureFormat::Rgba8, TextureOptions{}, this->name());
    refresh_texture();
}

void RenderTarget::refresh_texture() {
    int pw = std::max(1, static_cast<int>(std::lround(width_ * scale_)));
    int ph = std::max(1, static_cast<int>(std::lround(height_ * scale_)));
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
    refresh_texture();
    pending_once_ = true;
}

bool RenderTarget::take_update() {
    bool draw = mode_ == UpdateMode::Always || (mode_ == UpdateMode::Once && pending_once_);
    if (draw) {
        pending_once_ = false;
        ++draws_;
    }
    return draw;
}

}  // namespace kelvo
