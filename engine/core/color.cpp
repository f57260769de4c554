/*
 * Converts colours between hex text, HSV, packed integers and sRGB or linear light, and mixes
 * them. Channels are plain floats that the mixing functions do not clamp; only the conversions to
 * 8 bits, to_hex() and to_rgba32(), force them into 0..1. Hue is measured in turns, so from_hsv()
 * and hue() both split the circle into six sectors.
 */
#include "engine/core/color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kelvo {

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The straight segment also takes negative input, so pow never gets a negative base.
float to_linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float to_srgb(float c) { return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f; }

}  // namespace

std::optional<Color> Color::parse_hex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    int d[8];
    // This length check also keeps the loop below inside d.
    if (text.size() != 3 && text.size() != 6 && text.size() != 8) return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        d[i] = hex_digit(text[i]);
        if (d[i] < 0) return std::nullopt;
    }
    // Multiplying by 17 doubles the digit: 8 becomes 136, which is 0x88.
    if (text.size() == 3) return Color{d[0] * 17 / 255.0f, d[1] * 17 / 255.0f, d[2] * 17 / 255.0f, 1.0f};
    auto byte = [&](int i) { return (d[i * 2] * 16 + d[i * 2 + 1]) / 255.0f; };
    return Color{byte(0), byte(1), byte(2), text.size() == 8 ? byte(3) : 1.0f};
}

Color Color::from_hex(std::string_view text, Color fallback) { return parse_hex(text).value_or(fallback); }

Color Color::from_hsv(float h, float s, float v, float a) {
    // Keeps the fractional turn, so -0.25 becomes 0.75.
    h = h - std::floor(h);
    float hh = h * 6.0f;
    // A tiny negative hue can round up to exactly 1, giving sector 6; the remainder brings it back
    // to 0.
    int i = static_cast<int>(hh) % 6;
    float f = hh - std::floor(hh);
    // For h = 0.5 with s and v at 1, the sector is 3 and f is 0, so p = 0 and q = 1 give (0, 1,
    // 1), cyan.
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return Color{v, t, p, a};
        case 1:
            return Color{q, v, p, a};
        case 2:
            return Color{p, v, t, a};
        case 3:
            return Color{p, q, v, a};
        case 4:
            return Color{t, p, v, a};
        default:
            return Color{v, p, q, a};
    }
}

std::string Color::to_hex() const {
    auto c8 = [](float c) { return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
    char buf[16];
    // Alpha is tested after rounding, so 0.999 counts as opaque and is left out.
    if (c8(a) == 255)
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c8(r), c8(g), c8(b));
    else
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", c8(r), c8(g), c8(b), c8(a));
    return buf;
}

Color Color::lightened(float amount) const { return Color{r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount, a}; }
Color Color::darkened(float amount) const { return Color{r * (1 - amount), g * (1 - amount), b * (1 - amount), a}; }
// t is not clamped, so values outside 0..1 go beyond the two colours.
Color Color::lerp(const Color& to, float t) const {
    return Color{r + (to.r - r) * t, g + (to.g - g) * t, b + (to.b - b) * t, a + (to.a - a) * t};
}

float Color::value() const { return std::max({r, g, b}); }
float Color::saturation() const {
    float mx = std::max({r, g, b}), mn = std::min({r, g, b});
    return mx == 0.0f ? 0.0f : (mx - mn) / mx;
}
float Color::hue() const {
    float mx = std::max({r, g, b}), mn = std::min({r, g, b});
    float d = mx - mn;
    // Greys have no hue; returning here also avoids dividing by zero.
    if (d == 0.0f) return 0.0f;
    float h;
    // Each branch gives a position in sixths of a turn. Red with g < b would come out negative, so
    // (1, 0, 0.5) gives -0.5 + 6 = 5.5, or about 0.917.
    if (mx == r)
        h = (g - b) / d + (g < b ? 6.0f : 0.0f);
    else if (mx == g)
        h = (b - r) / d + 2.0f;
    else
        h = (r - g) / d + 4.0f;
    return h / 6.0f;
}
float Color::luma() const {
    Color l = srgb_to_linear();
    return 0.2126f * l.r + 0.7152f * l.g + 0.0722f * l.b;
}
Color Color::srgb_to_linear() const { return Color{to_linear(r), to_linear(g), to_linear(b), a}; }
Color Color::linear_to_srgb() const { return Color{to_srgb(r), to_srgb(g), to_srgb(b), a}; }

bool Color::is_equal_approx(const Color& o, float eps) const {
    return std::fabs(r - o.r) <= eps && std::fabs(g - o.g) <= eps && std::fabs(b - o.b) <= eps && std::fabs(a - o.a) <= eps;
}

unsigned Color::to_rgba32() const {
    // Unsigned, so that a full red byte can be shifted into the top 8 bits. Opaque red packs to
    // 0xff0000ff.
    auto c8 = [](float c) { return static_cast<unsigned>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
    return (c8(r) << 24) | (c8(g) << 16) | (c8(b) << 8) | c8(a);
}

}  // namespace kelvo
