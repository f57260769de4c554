#pragma once
// A float RGBA picture (premultiplied alpha) that the painter works on, and its PNG output.
#include <cstdint>
#include <string>
#include <vector>

namespace kelvo::paint {

// A colour in display space, 0 to 1 per channel.
struct Col {
    float r = 0, g = 0, b = 0;
};

// Parses "rrggbb"; a malformed text gives magenta so that the mistake shows on the contact sheet.
Col hex(const char* text);
Col mix(Col a, Col b, float t);
Col scale(Col a, float k);
float luma(Col c);

// Premultiplied RGBA pixels, row by row.
class Canvas {
public:
    Canvas() = default;
    Canvas(int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }
    // Composites a straight colour with coverage `a` over the pixel (the "over" operator).
    void blend(int x, int y, Col c, float a);
    // Composites under what is there already (used for outlines drawn behind a figure).
    void blend_under(int x, int y, Col c, float a);
    void fill(Col c, float a = 1.0f);
    float alpha(int x, int y) const { return px_[idx(x, y) + 3]; }
    Col color(int x, int y) const;  // straight colour (black where empty)
    void set(int x, int y, Col c, float a);
    float* raw(int x, int y) { return &px_[idx(x, y)]; }
    // Draws another canvas onto this one at (ox, oy), scaled down by an integer box filter.
    void draw(const Canvas& src, int ox, int oy, int shrink = 1);
    // A copy of the rectangle at (x, y); pixels outside this canvas come out empty.
    Canvas crop(int x, int y, int w, int h) const;
    // 8-bit straight-alpha RGBA, each channel rounded to a step of `quant` to keep the files small.
    std::vector<uint8_t> to_rgba8(int quant) const;

private:
    size_t idx(int x, int y) const { return (static_cast<size_t>(y) * w_ + x) * 4; }
    int w_ = 0, h_ = 0;
    std::vector<float> px_;
};

// Writes a PNG with zlib at its strongest setting; the bytes depend only on the pixels.
bool write_png(const std::string& path, const Canvas& c, int quant = 4);
// Reads the size from a PNG header; false when the file is not a PNG.
bool png_size(const std::string& path, int& w, int& h);

}  // namespace kelvo::paint
