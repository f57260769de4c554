// The watercolour's procedural layers: a harbour sky running into the sea, sagging nets with
// dripping paint over mooring posts, and a wet mast with drips in the foreground.

#include <cmath>
#include <vector>

#include "game/cuadros/acuarela/ambient/procedural_acuarela.h"
#include "game/fx/ambient/ambient_math.h"
#include "game/fx/ambient/procedural_brush.h"
#include "game/fx/ambient/procedural_layer_art.h"

namespace kelvo {

namespace {

// Stacks four bands from top to bottom, each starting where the last one ends: at 0.35, 0.63 and
// 0.83 of the height. The sea band runs to 1.02 h, past the bottom edge, so no strip is left bare.
void paint_sky_acuarela(ProceduralBrush& b, float w, float h) {
    const Color blue{0.18f, 0.48f, 0.66f}, pale{0.42f, 0.68f, 0.78f}, rose{0.95f, 0.7f, 0.72f}, gold{1.0f, 0.86f, 0.58f};
    b.gradient({0, 0, w, 0.35f * h}, blue, pale);
    b.gradient({0, 0.35f * h, w, 0.28f * h}, pale, rose);
    b.gradient({0, 0.63f * h, w, 0.2f * h}, rose, gold);
    b.gradient({0, 0.83f * h, w, 0.19f * h}, {0.16f, 0.44f, 0.56f}, {0.08f, 0.24f, 0.36f});
    for (float cx : {150.0f, 430.0f, 740.0f}) {
        b.cloud({cx, 0.24f * h}, 96, 24, {0.96f, 0.66f, 0.7f, 0.26f}, 6);
        b.cloud({cx + 80.0f, 0.44f * h}, 82, 18, {1.0f, 0.88f, 0.62f, 0.24f}, 5);
    }
}

void paint_near_acuarela(ProceduralBrush& b, float w, float h) {
    const Color navy{0.07f, 0.19f, 0.28f, 0.64f}, drip{0.1f, 0.32f, 0.42f, 0.32f}, rim{0.96f, 0.78f, 0.56f, 0.24f};
    std::vector<Vec2> rope, net;
    for (int i = 0; i < 3; ++i) {
        const float x0 = static_cast<float>(i) * w / 3.0f, x1 = x0 + w / 3.0f;
        rope.clear();
        for (int s = 0; s <= 14; ++s) {
            const float u = static_cast<float>(s) / 14.0f;
            // Half a sine wave gives the sag: y is 10 at both ends and 42 at the middle point, s =
            // 7.
            rope.push_back({lerp(x0, x1, u), 10.0f + 32.0f * std::sin(PI * u)});
        }
        b.polyline(rope, {0.08f, 0.2f, 0.3f, 0.52f}, 2.2f);
        net = {{x0, -4}, {x1, -4}};
        // The top edge runs left to right, so the rope is added backwards; in forward order the
        // outline would cross itself.
        net.insert(net.end(), rope.rbegin(), rope.rend());
        b.polygon(net, {0.08f, 0.22f, 0.32f, 0.16f});
        for (int d = 0; d < 3; ++d) {
            const float x = x0 + 48.0f + 76.0f * static_cast<float>(d);
            // Lengths look uneven but are the same on every paint, from 28 to 71: i = 1, d = 2
            // gives 77 % 44 = 33, so 61.
            const float length = 28.0f + static_cast<float>((19 * i + 29 * d) % 44);
            b.line({x, 0}, {x, length}, drip, 2.2f);
            b.circle({x, length}, 1.8f, drip);
        }
    }
    // Mooring posts: a dark post with a warm rim, a shorter one leaning on it, and a cross tie.
    for (float px : {0.11f * w, 0.48f * w, 0.82f * w}) {
        // The post's x sets its height, so the tops differ: px = 100 adds 13 and puts the top at h
        // - 131.
        const float top = h - 118.0f - ambient::wrap(0.13f * px, 36.0f);
        b.beam({px, h + 6}, {px + 3, top}, 9.5f, 6.0f, navy, 0.01f * px);
        b.beam({px + 7.5f, h}, {px + 8, top + 4}, 1.6f, 1.0f, rim, 0.01f * px);
        b.beam({px + 22, h + 6}, {px + 20, top + 34}, 7.5f, 4.8f, navy, 0.02f * px);
        b.line({px + 4, top + 16}, {px + 20, top + 42}, navy, 2.0f);
    }
    // Fades from clear to dark over the posts' feet, ending 2 units below the layer.
    b.gradient({0, h - 42, w, 44}, {0.05f, 0.15f, 0.24f, 0.0f}, {0.05f, 0.15f, 0.24f, 0.64f});
}

void paint_fore_acuarela(ProceduralBrush& b, float /*w*/, float h) {
    b.beam({28, h + 6}, {44, h - 142}, 14, 8.5f, {0.05f, 0.14f, 0.22f, 0.38f}, 2.1f);
    b.beam({40, h}, {51, h - 138}, 2.2f, 1.2f, {0.95f, 0.74f, 0.62f, 0.18f}, 2.1f);
    const Color wet{0.09f, 0.27f, 0.38f, 0.24f};
    for (int k = 0; k < 6; ++k) {
        const float kf = static_cast<float>(k);
        const float x = 18.0f + 18.0f * kf;
        // Each drip loses 10 against the one before, while the sine shifts it by up to 12: k = 0
        // ends at 84 and k = 5 near 33.
        const float end = 84.0f - 10.0f * kf + 12.0f * std::sin(1.9f * kf);
        b.line({x, -4}, {x, end}, wet, 3.0f);
        b.circle({x, end}, 2.6f, wet);
    }
}

}  // namespace

void add_procedural_acuarela(ClassRegistry& registry) {
    ProceduralLayerArt::add_painter(registry, "sky_acuarela", &paint_sky_acuarela);
    ProceduralLayerArt::add_painter(registry, "near_acuarela", &paint_near_acuarela);
    ProceduralLayerArt::add_painter(registry, "fore_acuarela", &paint_fore_acuarela);
}

}  // namespace kelvo
