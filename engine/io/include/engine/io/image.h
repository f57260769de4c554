#pragma once
// An RGBA8 image in memory, rows top to bottom, straight (not premultiplied) alpha: the pixels tools
// paint, the game inspects and screenshots save. PNG in and out.

#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace kelvo {

class Image {
public:
    Image() = default;
    // A width x height image filled with `fill`; sizes below 1 give an empty image.
    Image(int width, int height, Color fill = Color::transparent());

    // Reads a PNG (any bit depth or palette, converted to RGBA8). Failure logs one line naming the
    // file and gives nullopt.
    static std::optional<Image> load_png(const std::string& path);
    // The same from bytes in memory; `what_for_log` names them in the log line.
    static std::optional<Image> decode_png(std::string_view bytes, const std::string& what_for_log);
    // Writes atomically; false (and one log line) on failure or for an empty image.
    bool save_png(const std::string& path) const;
    // PNG bytes of the image; empty for an empty image.
    std::string encode_png() const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // Pixel access; coordinates outside the image are a programmer error (asserted; reads give
    // transparent black and writes are dropped in release builds).
    Color get_pixel(int x, int y) const;
    void set_pixel(int x, int y, Color c);
    // Raw bytes of one pixel: r, g, b, a. The coordinates must be inside (asserted).
    const uint8_t* pixel_bytes(int x, int y) const {
        assert(inside(x, y));
        return pixels_.data() + index(x, y);
    }
    void fill(Color c);

    // A bilinear resize that maps pixel centres and weights colour by alpha, so transparent
    // neighbours do not bleed their hidden colour into the edges.
    Image resized(int new_width, int new_height) const;
    // Converts the colour channels from sRGB to linear light in place; alpha is unchanged.
    void srgb_to_linear();

    const std::vector<uint8_t>& bytes() const { return pixels_; }
    uint8_t* data() { return pixels_.data(); }

private:
    size_t index(int x, int y) const {
        return (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace kelvo
