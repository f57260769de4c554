/*
 * Turns a fixed table of strokes into point lists once, at set-up, then shows a changing part of
 * each list. For every stroke, paint() passes the elapsed time through cycle_position(), reveal()
 * and revealed_points(), and draws the polyline that comes out. No progress is stored between
 * frames, so the same clock time gives the same picture.
 */
#include "game/fx/ambient/effects/sketch_lines_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"
#include "game/fx/ambient/ambient_math.h"

namespace kelvo {

namespace {

enum class Kind { ARCH, LINE, CIRCLE };

struct Stroke {
    Kind kind;
    Vec2 a;       // arch: base centre; line: start; circle: centre
    Vec2 b;       // arch: half width, height; line: end; circle: radius, unused
    float phase;  // s
    float cycle;  // s
};

constexpr Stroke STROKES[SketchLinesEffect::COUNT] = {
    {Kind::ARCH, {120, 128}, {52, 62}, 0.0f, 7.5f},  {Kind::LINE, {45, 62}, {275, 138}, 1.4f, 6.8f},
    {Kind::CIRCLE, {335, 92}, {34, 0}, 2.7f, 8.2f},  {Kind::ARCH, {495, 136}, {46, 56}, 4.1f, 7.2f},
    {Kind::LINE, {420, 48}, {685, 118}, 5.3f, 6.5f}, {Kind::ARCH, {655, 124}, {40, 48}, 2.1f, 8.0f},
};
constexpr Color PENCIL{0.24f, 0.2f, 0.17f};
constexpr float DRAW_IN = 0.45f;  // share of the cycle spent drawing the stroke in
constexpr float FADE_IN = 0.08f;
constexpr float FADE_OUT = 0.72f;  // fades from here to GONE
constexpr float GONE = 0.95f;
constexpr float ALPHA = 0.34f;

}  // namespace

// Points run in drawing order, since the reveal uncovers them from the front. A line gives 12
// points, an arch 14 and a circle 19. `i` is not range-checked.
std::vector<Vec2> SketchLinesEffect::stroke_points(int i) {
    const Stroke& s = STROKES[i];
    std::vector<Vec2> out;
    switch (s.kind) {
        case Kind::LINE:
            for (int k = 0; k <= 11; ++k) {
                const float u = static_cast<float>(k) / 11.0f;
                // The sine is zero at u = 0 and u = 1, so the waver leaves both ends on the
                // table's points.
                out.push_back(lerp(s.a, s.b, u) + Vec2{0.0f, 1.1f * std::sin(3.0f * PI * u)});
            }
            break;
        case Kind::ARCH: {
            const float hw = s.b.x, h = s.b.y;
            out.push_back(s.a + Vec2{-hw, 0.0f});
            out.push_back(s.a + Vec2{-hw, -0.45f * h});
            for (int k = 0; k <= 10; ++k) {
                const float theta = lerp(PI, 0.0f, static_cast<float>(k) / 10.0f);
                // Up is negative y. The legs take 45% of the height and the curve 55%: the first
                // arch, based at y 128 with height 62, springs at 100.1 and peaks at 66.
                out.push_back(s.a + Vec2{hw * std::cos(theta), -0.45f * h - 0.55f * h * std::sin(theta)});
            }
            out.push_back(s.a + Vec2{hw, 0.0f});
            break;
        }
        case Kind::CIRCLE:
            for (int k = 0; k <= 18; ++k) {
                const float theta = TAU * static_cast<float>(k) / 18.0f;
                out.push_back(s.a + Vec2{std::cos(theta), std::sin(theta)} * s.b.x);
            }
            // The loop closes on its first point exactly, whatever the rounding of the last angle.
            out.back() = out.front();
            break;
    }
    return out;
}

// The phase staggers the strokes: at t = 0 stroke 1 is already 1.4 / 6.8, about 0.21, into its
// cycle.
float SketchLinesEffect::cycle_position(int i, float t) { return ambient::wrap((t + STROKES[i].phase) / STROKES[i].cycle, 1.0f); }

SketchLinesEffect::Reveal SketchLinesEffect::reveal(float u, int segments) {
    Reveal r;
    if (u > GONE) return r;
    r.share = clampf(u / DRAW_IN, 0.0f, 1.0f);
    r.alpha = ALPHA;
    if (u < FADE_IN) r.alpha *= u / FADE_IN;
    // Halfway through the fade, at u = 0.835, the factor is 0.5 and the alpha 0.17.
    if (u > FADE_OUT) r.alpha *= clampf(1.0f - (u - FADE_OUT) / (GONE - FADE_OUT), 0.0f, 1.0f);
    if (r.alpha <= 0.005f) return Reveal{};
    const float exact = r.share * static_cast<float>(segments);
    // With 11 segments at u = 0.2, the share is 0.444 and exact is 4.89: four whole segments and
    // 0.89 of the fifth. At full share, whole equals segments and frac is 0.
    r.whole = std::min(static_cast<int>(std::floor(exact)), segments);
    r.frac = exact - static_cast<float>(r.whole);
    r.drawn = true;
    return r;
}

std::vector<Vec2> SketchLinesEffect::revealed_points(const std::vector<Vec2>& points, const Reveal& r) {
    std::vector<Vec2> out;
    if (!r.drawn || points.empty()) return out;
    const int segments = static_cast<int>(points.size()) - 1;
    for (int k = 0; k <= r.whole && k <= segments; ++k) out.push_back(points[static_cast<size_t>(k)]);
    // The first test keeps whole + 1 inside the list; the second skips a stub too short to matter.
    if (r.whole < segments && r.frac > 0.01f)
        out.push_back(lerp(points[static_cast<size_t>(r.whole)], points[static_cast<size_t>(r.whole + 1)], r.frac));
    return out;
}

void SketchLinesEffect::set_up() {
    set_layer_settings(ID, {0.22f, 0.14f},
                       has_alpha_mid() ? draw_order::ambient::SKETCH_LINES_BEHIND : draw_order::ambient::SKETCH_LINES, PERIOD);
    // Emptied first so that a repeated set-up keeps strokes_ in step with the indices of STROKES.
    strokes_.clear();
    for (int i = 0; i < COUNT; ++i) strokes_.push_back(stroke_points(i));
    add_canvas("SketchLinesCanvas");
}

void SketchLinesEffect::paint(Canvas& canvas) const {
    const float t = static_cast<float>(elapsed_time());
    for (int i = 0; i < COUNT; ++i) {
        const auto& points = strokes_[static_cast<size_t>(i)];
        Reveal r = reveal(cycle_position(i, t), static_cast<int>(points.size()) - 1);
        scratch_ = revealed_points(points, r);
        // A stroke in its hidden part gives an empty list and is skipped here.
        if (scratch_.size() >= 2) canvas.draw_polyline(scratch_, PENCIL.with_alpha(r.alpha), WIDTH);
    }
}

}  // namespace kelvo
