/*
 * Draws small flocks of birds as thin two-segment strokes. set_up works out the fixed values of
 * each bird once. paint then turns each bird into its wing segments at the current clock and sends
 * them all to the canvas in a single multiline call.
 */
#include "game/fx/ambient/effects/distant_birds_effect.h"

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"

namespace kelvo {

using ambient::wrap;

namespace {
constexpr Vec2 FLOCK_CENTRES[DistantBirdsEffect::FLOCKS] = {{180, 52}, {590, 74}};
constexpr Vec2 BIRD_OFFSETS[DistantBirdsEffect::BIRDS_PER_FLOCK] = {{0, 0}, {-14, 6}, {12, 8}, {-26, -4}, {24, -5}};
constexpr Color INK{0.24f, 0.21f, 0.19f};
}  // namespace

// Bird 7 is flock 1, place 2: it starts at (590 + 12, 74 + 8) = (602, 82), flies at 11.5 px/s and
// has a half span of 4.6.
DistantBirdsEffect::Bird DistantBirdsEffect::bird(int k) {
    const int f = k / BIRDS_PER_FLOCK, j = k % BIRDS_PER_FLOCK;
    Bird b;
    b.start = FLOCK_CENTRES[f] + BIRD_OFFSETS[j];
    b.speed = 9.0f + 2.5f * static_cast<float>(f) + 0.6f * static_cast<float>(j % 2);
    b.half_span = 3.2f + 0.7f * static_cast<float>(j % 3);
    b.flap_frequency = 3.4f + 0.35f * static_cast<float>(j);
    b.phase = 0.9f * static_cast<float>(k);
    b.alpha = 0.36f + 0.08f * static_cast<float>(j % 2);
    return b;
}

std::array<ambient::Segment, 2> DistantBirdsEffect::wings_at(const Bird& b, float t) {
    // Only the body's x is wrapped, and the wing tips are measured from it, so a bird crossing the
    // edge is never stretched over the whole period.
    const float x = wrap(b.start.x + b.speed * t, PERIOD);
    const float y = b.start.y + 3.0f * std::sin(0.65f * t + b.phase);
    const float lift = 0.48f * b.half_span * std::sin(b.flap_frequency * t + b.phase);
    const Vec2 body{x, y + 0.5f};
    const Color c = INK.with_alpha(b.alpha);
    return {ambient::Segment{{x - b.half_span, y - lift}, body, c}, ambient::Segment{body, {x + b.half_span, y - lift}, c}};
}

void DistantBirdsEffect::set_up() {
    set_layer_settings(ID, {0.14f, 0.08f},
                       has_alpha_mid() ? draw_order::ambient::DISTANT_BIRDS_BEHIND : draw_order::ambient::DISTANT_BIRDS, PERIOD);
    birds_.clear();
    for (int k = 0; k < FLOCKS * BIRDS_PER_FLOCK; ++k) birds_.push_back(bird(k));
    add_canvas("DistantBirdsCanvas");
}

void DistantBirdsEffect::paint(Canvas& canvas) const {
    const float t = static_cast<float>(elapsed_time());
    points_.clear();
    colors_.clear();
    for (const Bird& b : birds_) {
        for (const ambient::Segment& s : wings_at(b, t)) {
            points_.push_back(s.a);
            points_.push_back(s.b);
            // One colour per segment against two points: ten birds give 40 points and 20 colours,
            // and the lists must keep that ratio.
            colors_.push_back(s.color);
        }
    }
    canvas.draw_multiline(points_, colors_, 1.0f);
}

}  // namespace kelvo
