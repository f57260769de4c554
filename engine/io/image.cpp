/*
 * Stores pixels as one flat byte array, four bytes each, and paints, fills, resamples and converts
 * them. Float colours pass through a single rounding helper, so painting, filling and the sRGB
 * table quantise alike. Resampling works on the raw bytes and returns a new image, while the other
 * edits happen in place.
 */
#include "engine/io/image.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

namespace kelvo {

namespace {

uint8_t to_byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Image::Image(int width, int height, Color fill_color) {
    // Returning here leaves both dimensions at zero, so empty() holds and no negative size reaches
    // the size_t casts.
    if (width < 1 || height < 1) return;
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    fill(fill_color);
}

Color Image::get_pixel(int x, int y) const {
    assert(inside(x, y));
    if (!inside(x, y)) return Color::transparent();
    const uint8_t* p = pixels_.data() + index(x, y);
    return Color::from_rgba8(p[0], p[1], p[2], p[3]);
}

void Image::set_pixel(int x, int y, Color c) {
    assert(inside(x, y));
    if (!inside(x, y)) return;
    uint8_t* p = pixels_.data() + index(x, y);
    p[0] = to_byte(c.r);
    p[1] = to_byte(c.g);
    p[2] = to_byte(c.b);
    p[3] = to_byte(c.a);
}

void Image::fill(Color c) {
    const uint8_t px[4] = {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(px, px + 4, pixels_.begin() + static_cast<std::ptrdiff_t>(i));
}

Image Image::resized(int new_width, int new_height) const {
    Image out(new_width, new_height);
    // An empty source yields a transparent image of the requested size; going on would clamp to an
    // upper bound of -1.
    if (out.empty() || empty()) return out;
    const float sx = static_cast<float>(width_) / static_cast<float>(new_width);
    const float sy = static_cast<float>(height_) / static_cast<float>(new_height);
    for (int y = 0; y < new_height; ++y) {
        // Pixel centres line up: destination centre y+0.5 maps to source (y+0.5)*sy.
        float fy = std::clamp((static_cast<float>(y) + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(height_ - 1));
        int y0 = static_cast<int>(fy);
        int y1 = std::min(y0 + 1, height_ - 1);
        float ty = fy - static_cast<float>(y0);
        for (int x = 0; x < new_width; ++x) {
            // Enlarging 2 columns to 4 gives sx = 0.5, so the four positions are 0 (clamped from
            // -0.25), 0.25, 0.75 and 1 (clamped from 1.25).
            float fx = std::clamp((static_cast<float>(x) + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(width_ - 1));
            int x0 = static_cast<int>(fx);
            int x1 = std::min(x0 + 1, width_ - 1);
            float tx = fx - static_cast<float>(x0);
            const uint8_t* p[4] = {pixel_bytes(x0, y0), pixel_bytes(x1, y0), pixel_bytes(x0, y1), pixel_bytes(x1, y1)};
            const float w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
            float rgb[3] = {0, 0, 0};
            float alpha = 0;
            for (int k = 0; k < 4; ++k) {
                float a = w[k] * p[k][3];
                alpha += a;
                for (int c = 0; c < 3; ++c) rgb[c] += a * p[k][c];
            }
            uint8_t* d = out.pixels_.data() + out.index(x, y);
            // Dividing by the summed alpha undoes the weighting: halfway between opaque red and a
            // clear pixel, red stays 255 and alpha becomes 128. Zero alpha would divide by zero,
            // so it writes black.
            for (int c = 0; c < 3; ++c)
                d[c] = alpha > 0 ? static_cast<uint8_t>(std::lround(std::clamp(rgb[c] / alpha, 0.0f, 255.0f))) : 0;
            d[3] = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 255.0f)));
        }
    }
    return out;
}

void Image::srgb_to_linear() {
    static const std::array<uint8_t, 256> table = [] {
        std::array<uint8_t, 256> t{};
        for (int i = 0; i < 256; ++i) t[i] = to_byte(Color::from_rgba8(i, i, i).srgb_to_linear().r);
        return t;
    }();
    // Nothing records the conversion, so a second call would convert the values again.
    for (size_t i = 0; i < pixels_.size(); i += 4)
        for (size_t c = 0; c < 3; ++c) pixels_[i + c] = table[pixels_[i + c]];
}

}  // namespace kelvo
