/*
 * Hangs painted canvases on pivot nodes and animates them by rotation alone. set_up() places and
 * tints one node per table entry and binds it to paint_hanging(), which draws in pivot coordinates
 * with the rope tops at y = 0. tick_ambient() later sets each living node's angle from the elapsed
 * time. Because ropes and canvas share that node, they swing as one rigid piece.
 */
#include "game/fx/ambient/effects/hanging_canvases_effect.h"

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"

namespace kelvo {

namespace {
using Hanging = HangingCanvasesEffect::Hanging;
constexpr Hanging HANGINGS[HangingCanvasesEffect::COUNT] = {
    {165, 30, {40, 52}, 0.052f, 0.62f, 0.4f, {0.84f, 0.44f, 0.16f, 0.46f}, {0.24f, 0.38f, 0.58f, 0.42f}},
    {445, 22, {48, 58}, 0.042f, 0.52f, 2.3f, {0.26f, 0.44f, 0.68f, 0.44f}, {0.92f, 0.62f, 0.24f, 0.36f}},
    {695, 36, {36, 46}, 0.058f, 0.7f, 4.1f, {0.9f, 0.58f, 0.22f, 0.42f}, {0.32f, 0.26f, 0.42f, 0.46f}},
};
constexpr Color ROPE{0.14f, 0.1f, 0.12f, 0.68f};
constexpr Color SHADOW{0.04f, 0.03f, 0.07f, 0.36f};
constexpr Color FRAME{0.08f, 0.06f, 0.1f, 0.78f};
constexpr Color CLOTH{0.22f, 0.2f, 0.25f, 0.72f};
constexpr Color WARM{0.96f, 0.58f, 0.2f, 0.38f};
// Blob corners are fractions of the canvas rectangle, so one shape fits each canvas size.
constexpr Vec2 BLOB_A[5] = {{0.1f, 0.22f}, {0.58f, 0.14f}, {0.84f, 0.42f}, {0.46f, 0.56f}, {0.14f, 0.46f}};
constexpr Vec2 BLOB_B[5] = {{0.24f, 0.52f}, {0.86f, 0.48f}, {0.9f, 0.82f}, {0.42f, 0.88f}, {0.18f, 0.74f}};

void blob(Canvas& canvas, const Rect2& r, const Vec2 (&shape)[5], Color color) {
    Vec2 points[5];
    // Scales by width and height separately: on a 40 by 52 canvas at (-20, 30), the corner (0.1,
    // 0.22) lands at (-16, 41.44).
    for (int i = 0; i < 5; ++i) points[i] = r.position + r.size * shape[i];
    canvas.draw_polygon(points, color);
}
}  // namespace

const HangingCanvasesEffect::Hanging& HangingCanvasesEffect::hanging(int i) { return HANGINGS[i]; }

// Centred on the pivot in x, with its top where the ropes end: a 40 by 52 canvas on a 30 px rope
// covers x from -20 to 20 and y from 30 to 82.
Rect2 HangingCanvasesEffect::canvas_rect(const Hanging& h) { return Rect2{{-h.size.x / 2.0f, h.rope}, h.size}; }

float HangingCanvasesEffect::swing_at(const Hanging& h, float t) { return h.swing * std::sin(h.frequency * t + h.phase); }

void HangingCanvasesEffect::paint_hanging(Canvas& canvas, const Hanging& h) {
    const Rect2 r = canvas_rect(h);
    // Keeps both ropes inside the canvas edges, since half the width would be 0.5: a 40 px canvas
    // has them 10.4 px either side of the pivot.
    const float rope_x = 0.26f * h.size.x;
    canvas.draw_line({-rope_x, 0}, {-rope_x, h.rope}, ROPE, 1.3f);
    canvas.draw_line({rope_x, 0}, {rope_x, h.rope}, ROPE, 1.3f);
    // The layers go from back to front, so the shadow must come before the frame and the cloth
    // before the blobs, or the later fills would cover them.
    canvas.draw_rect(Rect2{r.position + Vec2{3, 4}, r.size}.grow(2.0f), SHADOW);
    // The corners stick out by unequal amounts, 2.5 or 3 px, which leaves the frame slightly
    // crooked around the straight cloth.
    const Vec2 frame[4] = {{r.left() - 3.0f, r.top() - 2.5f},
                           {r.right() + 2.5f, r.top() - 3.0f},
                           {r.right() + 3.0f, r.bottom() + 3.0f},
                           {r.left() - 2.5f, r.bottom() + 2.5f}};
    canvas.draw_polygon(frame, FRAME);
    canvas.draw_rect(r, CLOTH);
    blob(canvas, r, BLOB_A, h.color_a);
    blob(canvas, r, BLOB_B, h.color_b);
    canvas.draw_line({r.left() - 1.0f, r.bottom() + 2.0f}, {r.right() + 1.0f, r.bottom() + 2.0f}, WARM, 2.0f);
}

void HangingCanvasesEffect::set_up() {
    set_layer_settings(ID, {0.5f, 0.32f},
                       has_alpha_mid() ? draw_order::ambient::HANGING_CANVASES_BEHIND : draw_order::ambient::HANGING_CANVASES,
                       PERIOD);
    // A canvas layer has no tint of its own, so each pivot carries the effect's.
    const Color tint = has_alpha_mid() ? TINT.with_alpha(TINT_ALPHA_BEHIND) : TINT;
    for (int i = 0; i < COUNT; ++i) {
        const Hanging& h = HANGINGS[i];
        // Capturing by reference outlives the loop because h names an element of the static table,
        // not a local copy.
        auto* node = add<AmbientCanvas>(NODE_PREFIX + std::to_string(i), [&h](Canvas& c) { paint_hanging(c, h); });
        node->set_position({h.pivot_x, PIVOT_Y});
        node->set_modulate(tint);
        pivots_[static_cast<size_t>(i)] = node;
    }
}

void HangingCanvasesEffect::tick_ambient(double /*dt*/) {
    const float t = static_cast<float>(elapsed_time());
    for (int i = 0; i < COUNT; ++i)
        if (AmbientCanvas* node = pivots_[static_cast<size_t>(i)].get()) node->set_rotation(swing_at(HANGINGS[i], t));
}

}  // namespace kelvo
