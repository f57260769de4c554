/*
 * Measures how far a thing stands out by comparing two pictures pixel by pixel. measure_thing
 * first marks the pixels that differ in a mask, then walks the mask again to sort them into edge
 * and inside, since that can be told only once the neighbours are marked. Luminances feed the
 * ratios through contrast_ratio, while the mean colours go through to_lab for the colour
 * difference.
 */
#include "game/devtools/readability/contrast.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvo::legibility {

namespace {

// Undoes the sRGB curve for a channel in 0..1, since luminance sums need linear light: 0.5 gives
// about 0.214.
float linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

struct Lab {
    float l = 0.0f;
    float a = 0.0f;
    float b = 0.0f;
};

Lab to_lab(Color c) {
    const float r = linear(c.r), g = linear(c.g), bl = linear(c.b);
    // sRGB to XYZ, each divided by the D65 white's own value.
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * bl) / 0.95047f;
    // The weights add up to 1, so white already gives y = 1 and needs no divisor.
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * bl;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * bl) / 1.08883f;
    // Near black a straight line replaces the cube root; at 0 it gives 16/116, which makes l come
    // out as 0.
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    const float fx = f(x), fy = f(y), fz = f(z);
    return Lab{116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

// The largest change of a single channel, so a shift of hue at equal brightness still counts.
float changed_by(Color a, Color b) { return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}); }

}  // namespace

float relative_luminance(Color c) { return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b); }

float contrast_ratio(float l1, float l2) {
    const float hi = std::max(l1, l2), lo = std::min(l1, l2);
    return (hi + 0.05f) / (lo + 0.05f);
}

float delta_e76(Color a, Color b) {
    const Lab p = to_lab(a), q = to_lab(b);
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

ThingContrast measure_thing(const Image& shown, const Image& hidden, std::optional<PixelBox> box) {
    ThingContrast out;
    if (shown.empty() || shown.width() != hidden.width() || shown.height() != hidden.height()) return out;
    const int w = shown.width(), h = shown.height();
    PixelBox b = box.value_or(PixelBox{0, 0, w, h});
    // The corners are clamped, not the size, so a box over the border is cut: x -4 and w 10 leave
    // columns 0 to 5. One wholly outside has no area and returns the defaults.
    const int x0 = std::clamp(b.x, 0, w), y0 = std::clamp(b.y, 0, h);
    const int x1 = std::clamp(b.x + b.w, 0, w), y1 = std::clamp(b.y + b.h, 0, h);
    if (x1 <= x0 || y1 <= y0) return out;
    const int bw = x1 - x0, bh = y1 - y0;

    std::vector<uint8_t> mask(static_cast<size_t>(bw) * static_cast<size_t>(bh), 0);
    auto at = [&](int x, int y) -> uint8_t& { return mask[static_cast<size_t>(y - y0) * static_cast<size_t>(bw) + (x - x0)]; };
    double sx = 0.0, sy = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (changed_by(shown.get_pixel(x, y), hidden.get_pixel(x, y)) > DIFF_MIN) {
                at(x, y) = 1;
                ++out.pixels;
                sx += x;
                sy += y;
            }
    // The count is kept here, but the ratios stay at 1 and the centre at 0, 0.
    if (out.pixels < MIN_PIXELS) return out;
    out.cx = static_cast<float>(sx / out.pixels);
    out.cy = static_cast<float>(sy / out.pixels);

    // A pixel of the thing is on its edge when something not of the thing lies within EDGE_PX of it
    // (the picture's border counts as outside).
    auto on_edge = [&](int x, int y) {
        for (int dy = -EDGE_PX; dy <= EDGE_PX; ++dy)
            for (int dx = -EDGE_PX; dx <= EDGE_PX; ++dx) {
                const int nx = x + dx, ny = y + dy;
                // Bounds come before at(), which indexes the mask unchecked. With EDGE_PX 2 the
                // window is 5 by 5, so a solid 5 by 5 block has a single inner pixel.
                if (nx < x0 || ny < y0 || nx >= x1 || ny >= y1 || !at(nx, ny)) return true;
            }
        return false;
    };
    std::vector<float> edge;
    double inner_shown = 0.0, inner_hidden = 0.0, all_shown = 0.0, all_hidden = 0.0;
    int inner = 0;
    Color mean_shown{0, 0, 0, 1}, mean_hidden{0, 0, 0, 1};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (!at(x, y)) continue;
            const Color s = shown.get_pixel(x, y), d = hidden.get_pixel(x, y);
            const float ls = relative_luminance(s), ld = relative_luminance(d);
            all_shown += ls;
            all_hidden += ld;
            mean_shown.r += s.r, mean_shown.g += s.g, mean_shown.b += s.b;
            mean_hidden.r += d.r, mean_hidden.g += d.g, mean_hidden.b += d.b;
            if (on_edge(x, y)) {
                edge.push_back(contrast_ratio(ls, ld));
            } else {
                inner_shown += ls;
                inner_hidden += ld;
                ++inner;
            }
        }
    if (!edge.empty()) {
        // With 9 edge pixels, 8 * 0.75 = 6: the values from index 6 up, three of them, reach the
        // chosen ratio. nth_element puts the right value there without a full sort.
        auto q = edge.begin() + static_cast<std::ptrdiff_t>(static_cast<double>(edge.size() - 1) * EDGE_SHARE);
        std::nth_element(edge.begin(), q, edge.end());
        out.edge_ratio = *q;
    }
    // A thing too thin to have an inside is all edge: its body is the whole of it.
    out.body_ratio =
        inner > 0 ? contrast_ratio(static_cast<float>(inner_shown / inner), static_cast<float>(inner_hidden / inner))
                  : contrast_ratio(static_cast<float>(all_shown / out.pixels), static_cast<float>(all_hidden / out.pixels));
    out.ratio = std::max(out.edge_ratio, out.body_ratio);
    const float n = static_cast<float>(out.pixels);
    out.delta_e = delta_e76(Color{mean_shown.r / n, mean_shown.g / n, mean_shown.b / n},
                            Color{mean_hidden.r / n, mean_hidden.g / n, mean_hidden.b / n});
    return out;
}

}  // namespace kelvo::legibility
