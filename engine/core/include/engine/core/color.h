#pragma once
// RGBA colour in 0..1 reals, with the parsing and mixing the game's data and drawing need.

#include <optional>
#include <string>
#include <string_view>

namespace kelvo {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // Parses "#rgb", "#rrggbb" or "#rrggbbaa" (the '#' is optional). Anything else: nullopt.
    static std::optional<Color> parse_hex(std::string_view text);
    // Like parse_hex, but falls back to `fallback` for malformed text.
    static Color from_hex(std::string_view text, Color fallback);
    static Color from_hex(std::string_view text) { return from_hex(text, Color{1.0f, 1.0f, 1.0f, 1.0f}); }
    // Hue, saturation and value all in 0..1; hue wraps.
    static Color from_hsv(float h, float s, float v, float a = 1.0f);
    static constexpr Color from_rgba8(int r, int g, int b, int a = 255) {
        return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    // "#rrggbb", or "#rrggbbaa" when not opaque.
    std::string to_hex() const;
    // Moves toward white / black by `amount` (0..1), keeping alpha.
    Color lightened(float amount) const;
    Color darkened(float amount) const;
    Color lerp(const Color& to, float t) const;
    Color with_alpha(float alpha) const { return Color{r, g, b, alpha}; }
    float hue() const;
    float saturation() const;
    float value() const;
    // Relative luminance of the linear colour (Rec. 709 weights).
    float luma() const;
    Color srgb_to_linear() const;
    Color linear_to_srgb() const;
    constexpr Color operator*(const Color& o) const { return Color{r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    bool is_equal_approx(const Color& o, float eps = 1.0f / 512.0f) const;
    unsigned to_rgba32() const;

    static constexpr Color white() { return Color{1, 1, 1, 1}; }
    static constexpr Color black() { return Color{0, 0, 0, 1}; }
    static constexpr Color transparent() { return Color{0, 0, 0, 0}; }
};

}  // namespace kelvo
