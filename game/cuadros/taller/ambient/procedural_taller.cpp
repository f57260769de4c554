// The workshop's procedural layers: a dusk sky, rafters and workbench silhouettes, and a dark
// beam with a hanging cloth in the foreground.

#include <cmath>

#include "game/cuadros/taller/ambient/procedural_taller.h"
#include "game/fx/ambient/procedural_brush.h"
#include "game/fx/ambient/procedural_layer_art.h"

namespace kelvo {

namespace {

void paint_sky_taller(ProceduralBrush& b, float w, float h) {
    const Color night{0.09f, 0.13f, 0.29f}, violet{0.24f, 0.21f, 0.38f}, ember{0.84f, 0.44f, 0.18f}, glow{0.98f, 0.66f, 0.24f};
    b.gradient({0, 0, w, 0.44f * h}, night, violet);
    b.gradient({0, 0.44f * h, w, 0.34f * h}, violet, ember);
    // The last band runs a little past the span, so no seam shows under the sky.
    b.gradient({0, 0.78f * h, w, 0.24f * h}, ember, glow);
    for (float cx : {120.0f, 340.0f, 560.0f, 790.0f}) {
        b.cloud({cx, 0.25f * h + 16.0f * std::sin(0.02f * cx)}, 88, 22, {0.96f, 0.56f, 0.24f, 0.28f}, 6);
        b.cloud({cx + 48.0f, 0.16f * h}, 68, 16, {0.32f, 0.38f, 0.64f, 0.32f}, 5);
    }
}

void paint_near_taller(ProceduralBrush& b, float w, float h) {
    const Color dark{0.07f, 0.06f, 0.12f, 0.8f}, wood{0.14f, 0.1f, 0.14f, 0.72f}, rim{0.94f, 0.52f, 0.18f, 0.34f},
        low{0.08f, 0.06f, 0.12f, 0.42f};
    b.gradient({0, 0, w, 30}, {0.05f, 0.04f, 0.09f, 0.9f}, {0.09f, 0.07f, 0.14f, 0.35f});
    // Three bays of rafters: two braces meeting under a tie beam, a warm rim along the first.
    const float step = w / 3.0f;
    for (int i = 0; i < 3; ++i) {
        const float x0 = static_cast<float>(i) * step, k = static_cast<float>(i);
        b.beam({x0 + 12, -4}, {x0 + 118, 62}, 8.5f, 4.5f, dark, 1.7f * k);
        b.beam({x0 + step - 12, -4}, {x0 + step - 116, 58}, 8.5f, 4.5f, dark, 2.3f * k);
        b.beam({x0 + 60, 34}, {x0 + step - 60, 38}, 4.5f, 4.0f, wood, k);
        b.beam({x0 + 16, 2}, {x0 + 120, 65}, 1.8f, 1.2f, rim, k);
    }
    b.gradient({0, h - 42, w, 44}, {0.08f, 0.06f, 0.1f, 0.0f}, {0.06f, 0.04f, 0.08f, 0.74f});
    // Easel legs, and a pot of brushes beside each.
    for (float px : {0.14f * w, 0.52f * w, 0.84f * w}) {
        b.beam({px - 22, h}, {px + 8, h - 102}, 5.5f, 3.2f, low, 0.01f * px);
        b.beam({px + 28, h}, {px + 8, h - 102}, 5.0f, 3.2f, low, 0.02f * px);
        b.rect({px + 42, h - 32, 14, 20}, low);
        b.line({px + 46, h - 32}, {px + 40, h - 50}, low, 1.8f);
        b.line({px + 51, h - 32}, {px + 56, h - 54}, low, 2.0f);
    }
}

void paint_fore_taller(ProceduralBrush& b, float /*w*/, float h) {
    b.beam({28, -10}, {8, 185}, 15, 7, {0.05f, 0.04f, 0.08f, 0.44f}, 1.1f);
    b.beam({41, -10}, {15, 180}, 2.2f, 1.2f, {0.88f, 0.46f, 0.16f, 0.2f}, 1.1f);
    const Vec2 cloth[] = {{38, -6}, {168, -6}, {142, 28}, {106, 56}, {78, 88}, {44, 108}};
    b.polygon(cloth, {0.06f, 0.05f, 0.1f, 0.34f});
    const Vec2 clutter[] = {{0, h}, {120, h}, {88, h - 46}, {28, h - 62}, {0, h - 34}};
    b.polygon(clutter, {0.05f, 0.04f, 0.08f, 0.38f});
}

}  // namespace

void add_procedural_taller(ClassRegistry& registry) {
    ProceduralLayerArt::add_painter(registry, "sky_taller", &paint_sky_taller);
    ProceduralLayerArt::add_painter(registry, "near_taller", &paint_near_taller);
    ProceduralLayerArt::add_painter(registry, "fore_taller", &paint_fore_taller);
}

}  // namespace kelvo
