/*
 * Scatters the elements of three backdrops by multiplying each index by a different step and
 * wrapping the product, so no random generator is needed. build_elements stores these fixed
 * traits, and paint works out position and brightness from them and the clock. Nothing is carried
 * from one painting to the next, so a skipped redraw does not shift any motion. The shared base
 * class decides only when the canvas is asked to redraw.
 */
#include "game/cuadros/puntillista/ambient/garden_ambient.h"

#include <array>
#include <cmath>

#include "game/fx/ambient/ambient_math.h"

namespace kelvo {

using ambient::wrap;

void GardenAmbientEffect::tick_ambient(double dt) {
    // The sum starts at the effect's first wait. With steady ticks of 1/60 s, starts of 0.0, 0.022
    // and 0.044 reach 0.066 on the fourth, third and second tick, and from then on each effect
    // redraws every fourth tick, keeping that offset.
    redraw_acc_ += dt;
    if (redraw_acc_ < REDRAW_EVERY) return;
    // Reset to zero instead of reduced by REDRAW_EVERY, so a long frame causes one redraw and
    // leaves no backlog.
    redraw_acc_ = 0.0;
    ++redraws_;
    if (AmbientCanvas* c = canvas()) c->queue_redraw();
}

// --- fireflies ---

GardenFirefliesEffect::Fly GardenFirefliesEffect::fly(int i) {
    const float k = static_cast<float>(i);
    Fly f{};
    // Fly 6 gives 752.4, which wraps to 32.4, close to fly 0 at 36; their heights of 146.8 and 46
    // keep them apart.
    f.x0 = wrap(119.4f * k + 36.0f, PERIOD);
    f.y0 = 46.0f + wrap(37.8f * k, 126.0f);
    f.ax = 10.0f + wrap(3.7f * k, 10.0f);
    f.ay = 5.0f + wrap(2.3f * k, 6.0f);
    f.speed = 0.55f + wrap(0.14f * k, 0.45f);
    f.phase = 1.73f * k;
    f.warm = i % 2 == 0;
    return f;
}

GardenFirefliesEffect::Glow GardenFirefliesEffect::glow_at(const Fly& f, float t) {
    // The vertical swing runs 1.2 times as fast as the horizontal one, so the path keeps changing
    // shape instead of retracing one ellipse. Only x is wrapped, since only x can cross the
    // period's edge.
    const Vec2 at{wrap(f.x0 + f.ax * std::sin(t * f.speed + f.phase), PERIOD),
                  f.y0 + f.ay * std::cos(1.2f * t * f.speed + 0.7f * f.phase)};
    // Squaring the 0 to 1 wave keeps a fly dim for longer and makes its peaks brief: halfway up,
    // 0.5 becomes 0.25.
    const float g = 0.5f + 0.5f * std::sin(1.9f * t + f.phase);
    return Glow{at, g * g};
}

AmbientFamilyFrame GardenFirefliesEffect::frame() const { return {ID, {0.58f, 0.26f}, ORDER, PERIOD, "GardenFirefliesCanvas"}; }

void GardenFirefliesEffect::build_elements() {
    flies_.clear();
    for (int i = 0; i < COUNT; ++i) flies_.push_back(fly(i));
}

void GardenFirefliesEffect::paint(Canvas& canvas) const {
    const float t = clock();
    for (const Fly& f : flies_) {
        const Glow g = glow_at(f, t);
        const Color base = f.warm ? Color{0.98f, 0.92f, 0.48f} : Color{0.96f, 0.72f, 0.36f};
        const Color halo = base.with_alpha(0.08f + 0.14f * g.glow);
        const Color core = Color{1.0f, 0.99f, 0.88f}.with_alpha(0.18f + 0.3f * g.glow);
        const float h = 3.6f + 1.6f * g.glow;
        if (dot_tex()) {
            stamp_dot(canvas, g.at, h, halo);
            stamp_dot(canvas, g.at, 1.2f + 0.5f * g.glow, core);
        } else {
            canvas.draw_circle(g.at, h, halo, 12);
            canvas.draw_circle(g.at, 1.1f + 0.5f * g.glow, core, 8);
        }
    }
}

// --- sky dots ---

PointillistDotsEffect::Dot PointillistDotsEffect::dot(int i) {
    static constexpr std::array<Color, 4> PALETTE = {Color{0.28f, 0.66f, 0.96f}, Color{0.98f, 0.92f, 0.36f},
                                                     Color{0.98f, 0.6f, 0.24f}, Color{0.64f, 0.42f, 0.9f}};
    const float k = static_cast<float>(i);
    Dot d{};
    d.x0 = wrap(97.3f * k, PERIOD);
    d.y0 = wrap(43.7f * k, SKY_HEIGHT);
    d.vx = 5.0f + wrap(2.1f * k, 5.5f);
    // Runs from -1.4 up to 1.4, so some dots drift up and others down: dot 0 gets -1.4, dot 2 gets
    // 0.8.
    d.vy = -1.4f + wrap(1.1f * k, 2.8f);
    d.r = 1.0f + wrap(0.25f * k, 0.9f);
    d.alpha = 0.2f + wrap(0.04f * k, 0.12f);
    d.phase = 1.19f * k;
    // The index must not be negative, because the remainder would be negative too and the cast
    // would turn it into a huge position.
    d.color = PALETTE[static_cast<size_t>(i % 4)];
    return d;
}

Vec2 PointillistDotsEffect::dot_at(const Dot& d, float t) {
    // The bobbing is added inside the wrap, so it cannot carry a dot out of the sky band: an
    // offset of 140 wraps to 4 and is drawn at 22.
    return Vec2{wrap(d.x0 + d.vx * t, PERIOD),
                SKY_MIN_Y + wrap(d.y0 + d.vy * t + 5.0f * std::sin(0.75f * t + d.phase), SKY_HEIGHT)};
}

AmbientFamilyFrame PointillistDotsEffect::frame() const { return {ID, {0.42f, 0.22f}, ORDER, PERIOD, "PointillistDotsCanvas"}; }

void PointillistDotsEffect::build_elements() {
    dots_.clear();
    for (int i = 0; i < COUNT; ++i) dots_.push_back(dot(i));
}

void PointillistDotsEffect::paint(Canvas& canvas) const {
    const float t = clock();
    for (const Dot& d : dots_) {
        // Stays between 0.24 and 1, so a dot dims but does not go out.
        const float pulse = 0.62f + 0.38f * std::sin(1.2f * t + d.phase);
        const Color c = d.color.with_alpha(d.alpha * pulse);
        const Vec2 at = dot_at(d, t);
        if (dot_tex())
            stamp_dot(canvas, at, 1.8f * d.r, c);
        else
            canvas.draw_circle(at, d.r, c, 8);
    }
}

// --- pond glints ---

PondShimmerEffect::Glint PondShimmerEffect::glint(int i) {
    static constexpr std::array<Color, 3> COLORS = {Color{0.46f, 0.76f, 0.9f}, Color{0.9f, 0.88f, 0.62f},
                                                    Color{0.7f, 0.62f, 0.86f}};
    const float k = static_cast<float>(i);
    Glint g{};
    g.x = wrap(83.1f * k + 18.0f, PERIOD);
    g.y = 264.0f + wrap(17.9f * k, 54.0f);
    g.w = 5.0f + wrap(3.1f * k, 8.0f);
    g.phase = 1.41f * k;
    g.color = COLORS[static_cast<size_t>(i % 3)];
    return g;
}

AmbientFamilyFrame PondShimmerEffect::frame() const { return {ID, {0.56f, 0.14f}, ORDER, PERIOD, "PondShimmerCanvas"}; }

void PondShimmerEffect::build_elements() {
    glints_.clear();
    for (int i = 0; i < COUNT; ++i) glints_.push_back(glint(i));
}

void PondShimmerEffect::paint(Canvas& canvas) const {
    const float t = clock();
    for (const Glint& g : glints_) {
        const float shimmer = 0.35f + 0.65f * (0.5f + 0.5f * std::sin(1.7f * t + g.phase));
        const float x = g.x + 2.8f * std::sin(0.8f * t + g.phase);
        const Color c = g.color.with_alpha(0.08f + 0.11f * shimmer);
        // Three blobs in a row make one glint; with a width of 8 their centres lie 3.6 to either
        // side of the middle one.
        const float xs[3] = {x - 0.45f * g.w, x, x + 0.45f * g.w};
        const float sides[3] = {3.6f, 4.8f, 3.6f};
        const float radii[3] = {1.1f, 1.5f, 1.1f};
        for (int k = 0; k < 3; ++k) {
            const Vec2 at{xs[k], g.y};
            if (dot_tex())
                stamp_dot(canvas, at, sides[k] * 0.5f, c);
            else
                canvas.draw_circle(at, radii[k], c, 8);
        }
    }
}

}  // namespace kelvo
