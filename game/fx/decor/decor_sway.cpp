// The animated decoration: tufts and seaweed that sway, glints on puddles, and paint drips that
// grow and shed a drop. Both drawers stand still under reduced motion and carry on from the held
// phase when it is turned off.

#include <cmath>
#include <cstdlib>

#include "engine/render/canvas.h"
#include "game/fx/decor/decor_drawers.h"

namespace kelvo {

namespace {

constexpr Color FOAM_DOT{0.85f, 0.93f, 0.9f, 0.9f};
constexpr Color GLINT{0.92f, 0.97f, 0.97f};
constexpr Color SEAWEED{0.35f, 0.58f, 0.55f};
constexpr float STILL_GLINT_ALPHA = 0.3f;

Color with_alpha(Color c, float a) { return Color{c.r, c.g, c.b, a}; }

}  // namespace

DecorSway::DecorSway() : DecorDrawer("Sway") {}

void DecorSway::ready() {
    // The base class resolves the room's colours here, unless they are already set.
    DecorDrawer::ready();
    motion_.attach(*this, *services, [this] { queue_redraw(); });
}

// Sideways shift in pixels, between -m and m. The x term offsets the phase by 0.35 radians per
// pixel, so neighbouring blades do not move as one.
float DecorSway::sway(float x, float m) const {
    if (motion_.reduced()) return 0.0f;
    return m * std::sin(1.6f * static_cast<float>(phase) + 0.35f * x);
}

void DecorSway::process(double dt) {
    // Returning before the phase advances is what lets the motion resume where it stopped. No
    // redraw is queued here either, which leaves that to the callback given to motion_.
    if (motion_.reduced()) return;
    phase += dt;
    queue_redraw();
}

void DecorSway::draw(Canvas& canvas) {
    const size_t n = colors.tufts.size();
    for (const Cell& t : tufts) {
        // The tuft stands 2 to 13 px into its cell, fixed by the cell alone so it does not jump
        // between frames. Cell (3, 2) gives 47 % 12 = 11, so bx is 48 + 2 + 11 = 61.
        const float bx = static_cast<float>(t.col * TILE + 2 + std::abs(7 * t.col + 13 * t.row) % 12);
        const float by = static_cast<float>((t.row + 1) * TILE - 1);
        for (int i = 0; i < 5; ++i) {
            const float h = static_cast<float>(3 + std::abs(5 * t.col + 11 * t.row + 17 * i) % 4);
            const float lean = 1.6f * static_cast<float>(i - 2);
            // White stands in for an empty colour list, which also avoids a remainder by zero.
            const Color c = n ? colors.tufts[static_cast<size_t>(i) % n] : Color::white();
            // Only the tip takes the sway; the foot stays planted.
            canvas.draw_line(Vec2{bx + 0.3f * lean, by}, Vec2{bx + lean + sway(bx + static_cast<float>(i)), by - h}, c, 2.0f);
        }
        if (colors.has_def && colors.foam_dots && (t.col + t.row) % 3 == 0)
            canvas.draw_circle(Vec2{bx + sway(bx, 1.5f), by - 1.0f}, 1.6f, FOAM_DOT);
    }
    for (const DecorProp& p : swayers) {
        if (p.kind != "seaweed") continue;
        const Vec2 b{static_cast<float>(p.cell.col * TILE + 8), static_cast<float>((p.cell.row + 1) * TILE)};
        for (int k = 0; k < 3; ++k) {
            const Vec2 root{b.x - 6.0f + 6.0f * k, b.y};
            // Widening the seed first keeps the sum from wrapping. Strands are 10 to 14 px tall:
            // seed 7 gives 12, 13 and 14.
            const float tall = 10.0f + static_cast<float>((static_cast<int64_t>(p.seed) + k) % 5);
            Vec2 pts[6];
            for (int i = 0; i < 6; ++i) {
                const float t = 0.2f * static_cast<float>(i);
                // Every offset is scaled by t, 0 at the root and 1 at the tip, so the strand bends
                // more the higher it goes and its root stays put.
                pts[i] = root + Vec2{t * sway(root.x + 3.0f * k, 3.0f) + 2.0f * t * static_cast<float>(k - 1), -t * tall};
            }
            canvas.draw_polyline(pts, SEAWEED, 2.0f);
        }
    }
    for (const Cell& g : glints) {
        // While moving, the alpha swings between 0.06 and 0.5.
        const float a = motion_.reduced()
                            ? STILL_GLINT_ALPHA
                            : 0.28f + 0.22f * std::sin(1.4f * static_cast<float>(phase) + 0.8f * static_cast<float>(g.col));
        const Vec2 from{static_cast<float>(g.col * TILE + 4), static_cast<float>((g.row + 1) * TILE - 3)};
        canvas.draw_line(from, from + Vec2{16.0f, 0.0f}, with_alpha(GLINT, a), 1.5f);
    }
}

PaintDrips::PaintDrips() : DecorDrawer("Drips") {}

void PaintDrips::ready() {
    DecorDrawer::ready();
    motion_.attach(*this, *services, [this] { queue_redraw(); });
}

void PaintDrips::process(double dt) {
    if (motion_.reduced()) return;
    phase += dt;
    queue_redraw();
}

void PaintDrips::draw(Canvas& canvas) {
    const bool still = motion_.reduced();
    const int live = live_count();
    for (size_t i = 0; i < drips.size(); ++i) {
        const Cell& d = drips[i];
        // The jitter puts the anchor 5 to 11 px into the cell, on the underside of the solid cell.
        const Vec2 anchor{static_cast<float>(d.col * TILE + 8 + (3 * d.col + d.row) % 7 - 3),
                          static_cast<float>((d.row + 1) * TILE)};
        canvas.draw_circle(anchor, 2.5f, with_alpha(colors.drip, 0.7f));
        // Resting length, 6 to 10 px, kept by drips past the live count and by all of them under
        // reduced motion.
        float length = static_cast<float>(6 + (13 * d.col + 7 * d.row) % 5);
        float width = 3.0f;
        if (!still && static_cast<int>(i) < live) {
            // Each drip runs 1.7 further along the cycle than the one before, so they do not fall
            // together.
            double t = std::fmod(phase + 1.7 * static_cast<double>(i), CYCLE) / CYCLE;
            // fmod keeps the sign of its first argument, so a negative phase is brought back into
            // range.
            if (t < 0.0) t += 1.0;
            length = 6.0f + 14.0f * static_cast<float>(t);
            width = 3.5f;
            // The drop leaves the tip at 0.55 of the cycle and fades out over 8 px. At t = 0.775
            // it has fallen 4 px and its alpha is 0.425.
            if (t > 0.55) {
                const float fall = static_cast<float>((t - 0.55) / 0.45 * 8.0);
                canvas.draw_circle(anchor + Vec2{0.0f, length + fall}, 2.0f,
                                   with_alpha(colors.drip, 0.85f * (1.0f - fall / 8.0f)));
            }
        }
        canvas.draw_line(anchor, anchor + Vec2{0.0f, length}, with_alpha(colors.drip, 0.85f), width);
    }
}

}  // namespace kelvo
