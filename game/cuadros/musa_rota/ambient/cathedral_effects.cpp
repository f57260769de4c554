/*
 * Paints three backdrop effects whose every position and alpha is computed from the clock, with no
 * state carried from one frame to the next. Dust and glints derive their elements from an index in
 * build_elements, and paint then only reads those lists; the shafts come from a constant table and
 * need no building. Until the lists are built, dust and glints draw nothing.
 */
#include "game/cuadros/musa_rota/ambient/cathedral_effects.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/paint_kit/shapes.h"

namespace kelvo {

namespace {
constexpr std::array<Color, 4> DUST_COLORS{Color{0.84f, 0.9f, 1.0f, 1.0f}, Color{1.0f, 0.88f, 0.62f, 1.0f},
                                           Color{0.95f, 0.62f, 0.72f, 1.0f}, Color{0.66f, 0.82f, 0.98f, 1.0f}};
constexpr std::array<Color, 3> GLINT_COLORS{Color{0.45f, 0.78f, 1.0f, 1.0f}, Color{1.0f, 0.42f, 0.54f, 1.0f},
                                            Color{1.0f, 0.84f, 0.42f, 1.0f}};
constexpr Color FLARE{1.0f, 0.98f, 0.92f, 1.0f};

// The remainder that is never negative.
float mod(float v, float m) { return wrapf(v, 0.0f, m); }
}  // namespace

// --- dust ---

AmbientFamilyFrame CathedralDustEffect::frame() const {
    return {"cathedral_dust", Vec2{0.56f, 0.34f}, -42, PERIOD, "CathedralDustCanvas", false};
}

CathedralDustEffect::Mote CathedralDustEffect::mote(int i) {
    const float f = static_cast<float>(i);
    Mote m;
    // Multiplying the index by a fixed step and wrapping scatters the motes without random
    // numbers. Mote 9 gets x = 803.7 - 720 = 83.7 and y = 483.3 - 380 = 103.3.
    m.start = Vec2{mod(89.3f * f, PERIOD), mod(53.7f * f, HEIGHT)};
    // The x drift runs from 4.2 up to 10.4, so motes move only toward larger x; the y drift lies
    // between -2.8 and 2.8, so some rise and some sink.
    m.drift = Vec2{4.2f + mod(2.1f * f, 6.2f), -2.8f + mod(1.4f * f, 5.6f)};
    m.radius = 0.9f + mod(0.29f * f, 1.1f);
    m.alpha = 0.22f + mod(0.06f * f, 0.16f);
    m.phase = 1.27f * f;
    m.color = DUST_COLORS[static_cast<size_t>(i % 4)];
    return m;
}

CathedralDustEffect::Drawn CathedralDustEffect::mote_at(const Mote& m, float t) {
    Drawn d;
    // The bobbing sine is added before wrapping, so y stays inside HEIGHT even when the bob
    // carries a mote past the edge.
    d.at = Vec2{mod(m.start.x + m.drift.x * t, PERIOD),
                mod(m.start.y + m.drift.y * t + 6.0f * std::sin(0.7f * t + m.phase), HEIGHT)};
    // The factor swings between 0.24 and 1, so a mote dims but never goes out.
    d.alpha = m.alpha * (0.62f + 0.38f * std::sin(1.05f * t + m.phase));
    return d;
}

void CathedralDustEffect::build_elements() {
    // Clearing first keeps a second build from doubling the motes.
    motes_.clear();
    for (int i = 0; i < COUNT; ++i) motes_.push_back(mote(i));
}

void CathedralDustEffect::paint(Canvas& canvas) const {
    const float t = clock();
    for (const Mote& m : motes_) {
        const Drawn d = mote_at(m, t);
        const Color c = m.color.with_alpha(d.alpha);
        if (dot_tex())
            stamp_dot(canvas, d.at, 1.9f * m.radius, c);
        else
            canvas.draw_circle(d.at, m.radius, c, 10);
    }
}

// --- shafts ---

AmbientFamilyFrame CathedralShaftsEffect::frame() const {
    return {"cathedral_shafts", Vec2{0.42f, 0.24f}, -44, PERIOD, "CathedralShaftsCanvas", true};
}

std::array<Vec2, 4> CathedralShaftsEffect::corners(const Shaft& s, float t) {
    // The sway shifts all four corners alike, so the shaft slides without changing shape. The
    // first shaft at t = 0 has top corners at x 70 and 104 and bottom corners at 162 and 258.
    const float x = s.x + SWAY * std::sin(s.frequency * t + s.phase);
    return {Vec2{x, TOP}, Vec2{x + s.top_width, TOP}, Vec2{x + s.slant + s.bottom_width, s.height}, Vec2{x + s.slant, s.height}};
}

float CathedralShaftsEffect::top_alpha(const Shaft& s, float t) {
    // Uses the sine of the sway, so a shaft is brightest, at its full alpha, at the largest x of
    // its swing and falls to 0.52 of it at the other end.
    return s.alpha * (0.76f + 0.24f * std::sin(s.frequency * t + s.phase));
}

void CathedralShaftsEffect::paint(Canvas& canvas) const {
    const float t = clock();
    for (const Shaft& s : SHAFTS) {
        const float a = top_alpha(s, t);
        // The colours follow the order of corners: two top, then two bottom. Changing one order
        // alone would misplace the fade.
        const std::array<Color, 4> colors{s.color.with_alpha(a), s.color.with_alpha(a), s.color.with_alpha(0.0f),
                                          s.color.with_alpha(0.0f)};
        canvas.draw_polygon(corners(s, t), colors);
    }
}

// --- glints ---

AmbientFamilyFrame ShardGlintsEffect::frame() const {
    return {"shard_glints", Vec2{0.5f, 0.3f}, -40, PERIOD, "ShardGlintsCanvas", true};
}

ShardGlintsEffect::Glint ShardGlintsEffect::glint(int i) {
    const float f = static_cast<float>(i);
    Glint g;
    g.start = Vec2{mod(113.1f * f + 28.0f, PERIOD), mod(67.3f * f + 22.0f, HEIGHT)};
    g.size = 2.4f + mod(0.63f * f, 2.2f);
    g.frequency = 1.4f + mod(0.41f * f, 1.3f);
    g.phase = 1.71f * f;
    g.drift = 4.5f + mod(1.3f * f, 4.5f);
    g.color = GLINT_COLORS[static_cast<size_t>(i % 3)];
    return g;
}

float ShardGlintsEffect::strength(const Glint& g, float t) {
    const float s = std::max(0.0f, std::sin(g.frequency * t + g.phase));
    // The fourth power turns a broad swell into a short flash: a sine of 0.5 gives only 0.0625,
    // and below about 0.447 the glint misses MIN_STRENGTH.
    return s * s * s * s;
}

Vec2 ShardGlintsEffect::glint_at(const Glint& g, float t) {
    // Not wrapped, unlike the dust: a glint swings less than 9 units sideways and 4 up or down
    // around its start.
    return Vec2{g.start.x + g.drift * std::sin(0.45f * t + g.phase), g.start.y + 4.0f * std::cos(0.35f * t + g.phase)};
}

void ShardGlintsEffect::build_elements() {
    glints_.clear();
    for (int i = 0; i < COUNT; ++i) glints_.push_back(glint(i));
}

int ShardGlintsEffect::shining_at(float t) const {
    // Must use the same threshold as paint, or the count would differ from what is drawn.
    return static_cast<int>(
        std::count_if(glints_.begin(), glints_.end(), [t](const Glint& g) { return strength(g, t) >= MIN_STRENGTH; }));
}

void ShardGlintsEffect::paint(Canvas& canvas) const {
    const float t = clock();
    for (const Glint& g : glints_) {
        const float k = strength(g, t);
        if (k < MIN_STRENGTH) continue;
        const Vec2 p = glint_at(g, t);
        // A glint also grows as it brightens, from 0.72 of its size at the threshold to 1.2 at
        // full strength.
        const float s = g.size * (0.7f + 0.5f * k);
        canvas.draw_polygon(paint_kit::diamond(p, 0.8f * s, 1.4f * s), g.color.with_alpha(0.42f * k));
        canvas.draw_line(p + Vec2{-1.3f * s, 0.0f}, p + Vec2{1.3f * s, 0.0f}, FLARE.with_alpha(0.3f * k), 1.0f);
    }
}

}  // namespace kelvo
