#pragma once
// A texture: pixels on the CPU plus the backend's copy, uploaded again whenever version() moves.
// Made from a PNG, from pixels at run time (and updated in place), or owned by a render target.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/image.h"

namespace kelvo {

// Sampling between texels.
enum class TextureFilter { Nearest, Linear };

// R8 textures are drawn as white with the texel as alpha (font atlases, masks).
enum class TextureFormat { Rgba8, R8 };

// How a texture is sampled.
struct TextureOptions {
    TextureFilter filter = TextureFilter::Linear;
    bool mipmaps = false;
    bool repeat = false;  // wrap past the edges instead of sampling transparent there
};

// A picture the renderer can draw.
class Texture {
public:
    Texture(int width, int height, TextureFormat format, TextureOptions options, std::string name);

    // Loads a PNG from a file path; a missing or broken file logs and gives the fallback texture.
    static std::shared_ptr<Texture> load(const std::string& path, TextureOptions options = {});
    static std::shared_ptr<Texture> from_image(const Image& image, TextureOptions options = {}, std::string name = "pixels");
    static std::shared_ptr<Texture> filled(int width, int height, Color color, std::string name = "filled");
    // The magenta and black checker shown where a texture failed to load.
    static std::shared_ptr<Texture> fallback();

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The size drawing uses: pixels, or a render target's logical size.
    Vec2 size() const { return size_; }
    TextureFormat format() const { return format_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    // Replaces all pixels (same size, same format); uploads on the next frame.
    void update(const uint8_t* data);
    void update(const Image& image);
    // Replaces the pixels and the size.
    void resize(int width, int height, const uint8_t* data = nullptr);

    const TextureOptions& options() const { return options_; }
    void set_filter(TextureFilter f) {
        options_.filter = f;
        ++version_;
    }
    void set_mipmaps(bool m) {
        options_.mipmaps = m;
        ++version_;
    }
    void set_repeat(bool r) {
        options_.repeat = r;
        ++version_;
    }
    // The pixels' colours are already multiplied by alpha (render targets are); others are
    // multiplied on upload.
    bool premultiplied() const { return premultiplied_; }
    void set_premultiplied(bool p) { premultiplied_ = p; }

    // Moves on every change of pixels, size or options.
    uint32_t version() const { return version_; }

    // Render-target textures have no CPU pixels; their backend object is drawn into.
    bool is_render_target() const { return render_target_; }
    void make_render_target(Vec2 logical_size, int pixel_width, int pixel_height);

    // The backend's object for this texture.
    std::shared_ptr<void> gpu;

private:
    int width_, height_;
    Vec2 size_;
    TextureFormat format_;
    TextureOptions options_;
    std::string name_;
    std::vector<uint8_t> pixels_;
    uint32_t version_ = 1;
    bool premultiplied_ = false;
    bool render_target_ = false;
};

}  // namespace kelvo
