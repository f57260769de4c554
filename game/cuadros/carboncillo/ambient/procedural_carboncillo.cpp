// The charcoal painting's procedural layers: a paper sky ruled with perspective lines, a row of
// sketched arches, and smudged charcoal wedges in the foreground.

#include <cmath>
#include <vector>

#include "game/cuadros/carboncillo/ambient/procedural_carboncillo.h"
#include "game/fx/ambient/procedural_brush.h"
#include "game/fx/ambient/procedural_layer_art.h"

namespace kelvo {

namespace {

void paint_sky_carboncillo(ProceduralBrush& b, float w, float h) {
    const Color paper{0.96f, 0.92f, 0.83f}, mid{0.9f, 0.84f, 0.73f}, low{0.8f, 0.73f, 0.62f};
    b.gradient({0, 0, w, 0.58f * h}, paper, mid);
    b.gradient({0, 0.58f * h, w, 0.44f * h}, mid, low);
    for (float cx : {140.0f, 420.0f, 720.0f}) b.cloud({cx, 0.24f * h}, 105, 26, {0.56f, 0.51f, 0.44f, 0.17f}, 6);
    const Color guide{0.3f, 0.26f, 0.22f, 0.16f};
    const Vec2 vanish{0.72f * w, 0.58f * h};
    for (int k = 0; k <= 6; ++k) b.line({0, static_cast<float>(k) * h / 6.0f}, vanish, guide, 1.0f);
    b.line({0, 0.58f * h}, {w, 0.58f * h}, guide, 1.0f);
}

void paint_near_carboncillo(ProceduralBrush& b, float w, float h) {
    const Color ink{0.15f, 0.13f, 0.11f, 0.56f}, wash{0.22f, 0.19f, 0.16f, 0.24f}, fine{0.16f, 0.14f, 0.12f, 0.46f};
    const float aw = w / 3.0f;
    std::vector<Vec2> curve, shadow, spandrel;
    for (int i = 0; i < 3; ++i) {
        const float x0 = static_cast<float>(i) * aw, cx = x0 + aw / 2.0f;
        curve.clear();
        for (int s = 0; s <= 16; ++s) {
            const float theta = lerp(PI, 0.0f, static_cast<float>(s) / 16.0f);
            curve.push_back({cx + 0.48f * aw * std::cos(theta), 78.0f - 62.0f * std::sin(theta)});
        }
        // The wall above each half of the arch: concave, the curve for one side.
        spandrel = {{x0, -4}, {cx, -4}};
        for (int s = 8; s >= 0; --s) spandrel.push_back(curve[static_cast<size_t>(s)]);
        spandrel.push_back({x0, 82});
        b.polygon(spandrel, ink);
        spandrel = {{cx, -4}, {x0 + aw, -4}, {x0 + aw, 82}};
        for (int s = 16; s >= 8; --s) spandrel.push_back(curve[static_cast<size_t>(s)]);
        b.polygon(spandrel, ink);
        b.polyline(curve, fine, 1.6f);
        shadow.clear();
        for (Vec2 p : curve) shadow.push_back(p + Vec2{0, 5.5f});
        b.polyline(shadow, wash, 2.5f);
        b.beam({x0 + 2, 68}, {x0 + 2, 148}, 7.5f, 2.5f, wash, static_cast<float>(i));
        b.line({x0 - 8, 82}, {x0 + 12, 82}, fine, 1.4f);
    }
    b.gradient({0, h - 38, w, 40}, {0.14f, 0.12f, 0.1f, 0.0f}, {0.14f, 0.12f, 0.1f, 0.48f});
}

void paint_fore_carboncillo(ProceduralBrush& b, float /*w*/, float h) {
    // A swipe of charcoal along the diagonal: its inner side curves back up to the top, thinner
    // where the stick lifted, so no side of it is cut straight down like the edge of a box.
    const Vec2 halo[] = {{10, -6}, {158, -6}, {130, 22}, {104, 44}, {68, 68}, {34, 96},
                         {8, 118}, {12, 84},  {24, 50},  {42, 20},  {58, -6}};
    b.polygon(halo, {0.12f, 0.1f, 0.09f, 0.16f});
    const Vec2 smudge[] = {{44, -6},  {152, -6}, {126, 20}, {100, 42}, {66, 64}, {32, 92},
                           {14, 108}, {24, 76},  {42, 44},  {62, 16},  {76, -6}};
    b.polygon(smudge, {0.12f, 0.1f, 0.09f, 0.2f});
    const Vec2 edge[] = {{156, -4}, {104, 48}, {36, 102}};
    b.polyline(edge, {0.09f, 0.08f, 0.07f, 0.34f}, 1.5f);
    const Vec2 wedge[] = {{14, h}, {118, h}, {82, h - 42}, {28, h - 54}};
    b.polygon(wedge, {0.12f, 0.1f, 0.09f, 0.3f});
}

}  // namespace

void add_procedural_carboncillo(ClassRegistry& registry) {
    ProceduralLayerArt::add_painter(registry, "sky_carboncillo", &paint_sky_carboncillo);
    ProceduralLayerArt::add_painter(registry, "near_carboncillo", &paint_near_carboncillo);
    ProceduralLayerArt::add_painter(registry, "fore_carboncillo", &paint_fore_carboncillo);
}

}  // namespace kelvo
