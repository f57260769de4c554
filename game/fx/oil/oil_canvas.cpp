#include "game/fx/oil/oil_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/screen.h"

namespace kelvo {

namespace {

// One over and under of the canvas threads; never finer than three texels, which would shimmer.
constexpr float WEAVE_PX = 3.0f;
// The weave's shading spans -0.6 to 0.8; the channel stores it from 0 to 1.
constexpr float WEAVE_LOW = 0.6f;
constexpr float WEAVE_SPAN = 1.4f;
// The vignette rises from this distance to the corners (1 at a corner, 0.7071 mid-edge).
constexpr float VIGNETTE_FROM = 0.35f;

float fract(float x) { return x - std::floor(x); }

// The same hash the shader's drift uses, in the same single precision, so the grain of the
// fibres keeps the look it had when the shader made it.
float hash21(float x, float y) {
    x = fract(x * 123.34f);
    y = fract(y * 456.21f);
    const float d = x * (x + 45.32f) + y * (y + 45.32f);
    x += d;
    y += d;
    return fract(x * y);
}

float smoothstep(float lo, float hi, float v) {
    const float t = std::clamp((v - lo) / (hi - lo), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

uint8_t unit_byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Image paint_oil_canvas(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    Image out(width, height);
    const float texel_px = static_cast<float>(LOGICAL_WIDTH) / static_cast<float>(width);
    const float weave_px = std::max(WEAVE_PX, 3.0f * texel_px);
    const float fibre_px = std::max(1.0f, texel_px);
    uint8_t* row = out.data();
    for (int y = 0; y < height; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
        const float py = v * static_cast<float>(LOGICAL_HEIGHT);
        const float wy = py / weave_px;
        const float weft = (0.5f + 0.5f * std::cos(wy * 6.28318f)) * (0.6f + 0.4f * hash21(8.1f, std::floor(wy)));
        for (int x = 0; x < width; ++x, row += 4) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            const float px = u * static_cast<float>(LOGICAL_WIDTH);
            const float wx = px / weave_px;
            const float warp = (0.5f + 0.5f * std::cos(wx * 6.28318f)) * (0.6f + 0.4f * hash21(std::floor(wx), 3.7f));
            const float over = smoothstep(-0.4f, 0.4f, std::sin(wx * 3.14159f) * std::sin(wy * 3.14159f));
            const float thread = warp + (weft - warp) * over;
            const float fibre = hash21(std::floor(px / fibre_px), std::floor(py / fibre_px)) - 0.5f;
            const float weave = (thread - 0.4f) + fibre * 0.4f;
            const float dx = (u - 0.5f) * 2.0f, dy = (v - 0.5f) * 2.0f;
            const float ramp = smoothstep(VIGNETTE_FROM, 1.0f, std::sqrt(dx * dx + dy * dy) * 0.7071f);
            row[0] = unit_byte((weave + WEAVE_LOW) / WEAVE_SPAN);
            row[1] = unit_byte(ramp);
            row[2] = 0;
            row[3] = 255;
        }
    }
    return out;
}

}  // namespace kelvo
