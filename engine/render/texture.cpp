/*
 * Holds a texture's texels in memory, four bytes each or one for R8, and raises a version number
 * whenever new content is stored. Files load through from_image(), and one that cannot be read
 * yields a shared checkered texture rather than null. make_render_target() drops the texels held
 * here, and the raw update() asserts that it is not called after that.
 */
#include "engine/render/texture.h"

#include <cassert>
#include <cstring>

namespace kelvo {

namespace {
size_t bytes_per_texel(TextureFormat f) { return f == TextureFormat::R8 ? 1 : 4; }
}  // namespace

Texture::Texture(int width, int height, TextureFormat format, TextureOptions options, std::string name)
    : width_(width),
      height_(height),
      size_(static_cast<float>(width), static_cast<float>(height)),
      format_(format),
      options_(options),
      name_(std::move(name)) {
    // The cast comes first so the product is computed in size_t and not in int.
    pixels_.assign(static_cast<size_t>(width) * height * bytes_per_texel(format), 0);
}

std::shared_ptr<Texture> Texture::load(const std::string& path, TextureOptions options) {
    auto img = Image::load_png(path);
    if (!img) return fallback();
    return from_image(*img, options, path);
}

std::shared_ptr<Texture> Texture::from_image(const Image& image, TextureOptions options, std::string name) {
    auto t = std::make_shared<Texture>(image.width(), image.height(), TextureFormat::Rgba8, options, std::move(name));
    // An empty image has nothing to copy, so the texture keeps the zeros its constructor wrote.
    if (!image.empty()) t->update(image.bytes().data());
    return t;
}

std::shared_ptr<Texture> Texture::filled(int width, int height, Color color, std::string name) {
    return from_image(Image(width, height, color), {}, std::move(name));
}

std::shared_ptr<Texture> Texture::fallback() {
    // Built on the first call and then handed to every caller, so changing it would show wherever
    // a load failed.
    static std::shared_ptr<Texture> tex = [] {
        // 4-pixel checks: loud enough to spot a missing file on screen.
        Image img = Image(16, 16, Color::black());
        // Texel (5, 2) lies in check 1 + 0, which is odd, and stays black; (5, 6) gives 1 + 1,
        // even, and is painted.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (((x / 4) + (y / 4)) % 2 == 0) img.set_pixel(x, y, Color{1, 0, 1, 1});
        return from_image(img, {TextureFilter::Nearest, false, true}, "fallback");
    }();
    return tex;
}

// The data must cover the whole texture in its own format: 16 by 16 needs 1024 bytes as Rgba8 but
// 256 as R8.
void Texture::update(const uint8_t* data) {
    assert(!render_target_);
    std::memcpy(pixels_.data(), data, pixels_.size());
    ++version_;
}

void Texture::update(const Image& image) {
    if (format_ == TextureFormat::R8) {
        // One byte per texel, drawn as coverage: the picture's alpha is what such a texture holds.
        std::vector<uint8_t> alpha(static_cast<size_t>(image.width()) * image.height());
        for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = image.bytes()[i * 4 + 3];
        resize(image.width(), image.height(), alpha.data());
        return;
    }
    if (image.width() != width_ || image.height() != height_ || format_ != TextureFormat::Rgba8) {
        resize(image.width(), image.height(), image.bytes().data());
        return;
    }
    update(image.bytes().data());
}

void Texture::resize(int width, int height, const uint8_t* data) {
    width_ = width;
    height_ = height;
    size_ = Vec2(static_cast<float>(width), static_cast<float>(height));
    pixels_.assign(static_cast<size_t>(width) * height * bytes_per_texel(format_), 0);
    // With null data the texels stay zero, and the version still rises.
    if (data) std::memcpy(pixels_.data(), data, pixels_.size());
    ++version_;
}

void Texture::make_render_target(Vec2 logical_size, int pixel_width, int pixel_height) {
    render_target_ = true;
    premultiplied_ = true;
    pixels_.clear();
    pixels_.shrink_to_fit();
    // Compared before the old size is overwritten below. The logical size may differ from it: 512
    // pixels at density 2 are 256 logical units.
    if (pixel_width != width_ || pixel_height != height_) ++version_;
    width_ = pixel_width;
    height_ = pixel_height;
    size_ = logical_size;
}

}  // namespace kelvo
