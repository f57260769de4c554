/*
 * Stores a picture as premultiplied float RGBA, lets straight colours be blended into it, and
 * turns the result into 8-bit PNG files. Dividing by alpha is left to the places that need a
 * straight colour: reading a pixel, shrinking one canvas onto another, and the final conversion.
 * write_png() runs that conversion and hands the bytes to stb, whose compression step is replaced
 * here by zlib. The PNG header reader stands apart and works on files alone.
 */
#include "tools/sprites/canvas.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "tools/sprites/dmath.h"

// This macro and the declaration below must come before the stb include, because the
// implementation is compiled there and calls the function by this name.
#define STBIW_ZLIB_COMPRESS kelvo_paint_zlib
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
static unsigned char* kelvo_paint_zlib(unsigned char* data, int len, int* out_len, int quality);
#include <stb_image_write.h>

// stb's own deflate is weak; the system zlib makes the committed art about a fifth smaller.
static unsigned char* kelvo_paint_zlib(unsigned char* data, int len, int* out_len, int /*quality*/) {
    // Goes in as the buffer's capacity and comes back from compress2 as the number of bytes
    // written, which is what stb must receive.
    uLongf bound = compressBound(static_cast<uLong>(len));
    // stb releases this buffer itself with free() by default, so it has to come from malloc, not
    // new.
    auto* out = static_cast<unsigned char*>(std::malloc(bound));
    if (!out) return nullptr;
    if (compress2(out, &bound, data, static_cast<uLong>(len), 9) != Z_OK) {
        std::free(out);
        // A null result makes stb give up on the image, and write_png() then returns false.
        return nullptr;
    }
    *out_len = static_cast<int>(bound);
    return out;
}

namespace kelvo::paint {

Col hex(const char* text) {
    unsigned v = 0;
    int n = 0;
    // Stops after six digits, so later characters are not read; a shorter text is caught by the
    // count below. "3a5ad0" gives 58, 90 and 208, each divided by 255. A leading '#' is not a
    // digit and gives magenta.
    for (const char* p = text; *p && n < 6; ++p, ++n) {
        char ch = *p;
        unsigned d = (ch >= '0' && ch <= '9')   ? unsigned(ch - '0')
                     : (ch >= 'a' && ch <= 'f') ? unsigned(ch - 'a' + 10)
                     : (ch >= 'A' && ch <= 'F') ? unsigned(ch - 'A' + 10)
                                                : 99u;
        if (d == 99u) return {1, 0, 1};
        v = v * 16 + d;
    }
    if (n != 6) return {1, 0, 1};
    return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f};
}
Col mix(Col a, Col b, float t) { return {mixf(a.r, b.r, t), mixf(a.g, b.g, t), mixf(a.b, b.b, t)}; }
// Not clamped: a k above 1 can push a channel past 1. blend() limits colours when it uses them,
// but set() stores them as they are.
Col scale(Col a, float k) { return {a.r * k, a.g * k, a.b * k}; }
float luma(Col c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0.0f) {}

void Canvas::blend(int x, int y, Col c, float a) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0.0f) return;
    a = saturate(a);
    float* p = &px_[idx(x, y)];
    float k = 1.0f - a;
    // The new colour is multiplied by its coverage here, while the stored one already carries its
    // alpha and only needs the factor k. White at 0.5 over opaque black gives 0.5 per channel and
    // alpha 1.
    p[0] = saturate(c.r) * a + p[0] * k;
    p[1] = saturate(c.g) * a + p[1] * k;
    p[2] = saturate(c.b) * a + p[2] * k;
    p[3] = a + p[3] * k;
}

void Canvas::blend_under(int x, int y, Col c, float a) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0.0f) return;
    float* p = &px_[idx(x, y)];
    // Only the part not yet covered takes the new colour: over alpha 0.75, a full-strength colour
    // adds 0.25, and an opaque pixel does not change.
    float k = (1.0f - p[3]) * saturate(a);
    p[0] += saturate(c.r) * k;
    p[1] += saturate(c.g) * k;
    p[2] += saturate(c.b) * k;
    p[3] += k;
}

void Canvas::fill(Col c, float a) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) set(x, y, c, a);
}

Col Canvas::color(int x, int y) const {
    const float* p = &px_[idx(x, y)];
    // Avoids dividing by a zero or tiny alpha. Unlike blend() and set(), this does not check the
    // coordinates, so callers must stay inside the picture.
    if (p[3] <= 1e-6f) return {0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3]};
}

void Canvas::set(int x, int y, Col c, float a) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    float* p = &px_[idx(x, y)];
    p[0] = c.r * a;
    p[1] = c.g * a;
    p[2] = c.b * a;
    p[3] = a;
}

void Canvas::draw(const Canvas& src, int ox, int oy, int shrink) {
    if (shrink < 1) shrink = 1;
    // Whole blocks only: a source 10 wide shrunk by 3 gives 3 columns and drops the last one.
    int dw = src.w_ / shrink, dh = src.h_ / shrink;
    float inv = 1.0f / static_cast<float>(shrink * shrink);
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < shrink; ++sy)
                for (int sx = 0; sx < shrink; ++sx) {
                    const float* p = &src.px_[src.idx(x * shrink + sx, y * shrink + sy)];
                    for (int k = 0; k < 4; ++k) acc[k] += p[k];
                }
            float a = acc[3] * inv;
            if (a <= 0.0f) continue;
            // Averaging premultiplied values keeps empty pixels from darkening the edges. With
            // shrink 2, one opaque red pixel and three empty ones give alpha 0.25 and, after the
            // division, still pure red. The division is needed because blend() expects a straight
            // colour.
            Col c{acc[0] * inv / a, acc[1] * inv / a, acc[2] * inv / a};
            blend(ox + x, oy + y, c, a);
        }
}

Canvas Canvas::crop(int x, int y, int w, int h) const {
    Canvas out(w, h);
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) {
            int sx = x + xx, sy = y + yy;
            if (sx < 0 || sy < 0 || sx >= w_ || sy >= h_) continue;
            const float* p = &px_[idx(sx, sy)];
            float* q = &out.px_[out.idx(xx, yy)];
            for (int k = 0; k < 4; ++k) q[k] = p[k];
        }
    return out;
}

std::vector<uint8_t> Canvas::to_rgba8(int quant) const {
    if (quant < 1) quant = 1;
    std::vector<uint8_t> out(static_cast<size_t>(w_) * h_ * 4);
    auto q = [quant](float v) {
        int i = static_cast<int>(saturate(v) * 255.0f + 0.5f);
        // Rounds to the nearest step: with quant 4, 1 becomes 0 and 2 becomes 4. 255 would round
        // to 256, so the cap below brings it back and full white or opaque survives.
        i = (i + quant / 2) / quant * quant;
        return static_cast<uint8_t>(i > 255 ? 255 : i);
    };
    for (size_t i = 0; i < out.size() / 4; ++i) {
        const float* p = &px_[i * 4];
        float a = p[3];
        uint8_t qa = q(a);
        // Tests the rounded alpha, so nearly invisible pixels become fully empty with zero colour.
        // It also guarantees a nonzero divisor for the lines below.
        if (qa == 0) {
            out[i * 4 + 0] = out[i * 4 + 1] = out[i * 4 + 2] = out[i * 4 + 3] = 0;
            continue;
        }
        out[i * 4 + 0] = q(p[0] / a);
        out[i * 4 + 1] = q(p[1] / a);
        out[i * 4 + 2] = q(p[2] / a);
        out[i * 4 + 3] = qa;
    }
    return out;
}

bool write_png(const std::string& path, const Canvas& c, int quant) {
    std::vector<uint8_t> px = c.to_rgba8(quant);
    return stbi_write_png(path.c_str(), c.width(), c.height(), 4, px.data(), c.width() * 4) != 0;
}

bool png_size(const std::string& path, int& w, int& h) {
    std::ifstream in(path, std::ios::binary);
    // Enough for the 8-byte signature, the first chunk's length and type, and its width and height
    // at offsets 16 and 20. On failure w and h are left untouched.
    unsigned char head[24];
    if (!in.read(reinterpret_cast<char*>(head), 24)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    for (int i = 0; i < 8; ++i)
        if (head[i] != sig[i]) return false;
    auto be = [&](int o) {
        // PNG stores numbers with the high byte first. The casts to unsigned keep a top byte of
        // 128 or more from shifting into the sign bit.
        return (unsigned(head[o]) << 24) | (unsigned(head[o + 1]) << 16) | (unsigned(head[o + 2]) << 8) | head[o + 3];
    };
    w = static_cast<int>(be(16));
    h = static_cast<int>(be(20));
    return true;
}

}  // namespace kelvo::paint
