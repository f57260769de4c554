#include "game/core/canvas_texture.h"

#include <cmath>
#include <vector>

#include "engine/core/math.h"

#include "engine/core/rng.h"

namespace kelvo {

namespace {

constexpr int SIZE = 128;
// Warm umber of a workshop floor, and the lighter ochre its strokes pull toward.
constexpr Color GROUND{0.47f, 0.32f, 0.22f};
constexpr Color STROKE{0.62f, 0.45f, 0.29f};
constexpr Color DARK{0.30f, 0.20f, 0.15f};

}  // namespace

Image paint_canvas_texture(uint32_t seed) {
    Image img = Image(SIZE, SIZE, GROUND);
    Rng rng(seed);
    std::vector<float> light(static_cast<size_t>(SIZE) * SIZE, 0.0f);
    // Strokes: short slanted dabs, wrapped at the edges so the texture tiles.
    for (int s = 0; s < 220; ++s) {
        const float cx = rng.randf() * SIZE, cy = rng.randf() * SIZE;
        const float len = 6.0f + rng.randf() * 14.0f, width = 1.5f + rng.randf() * 2.5f;
        const float angle = -0.5f + rng.randf() * 0.35f;
        const float amount = (rng.randf() - 0.45f) * 0.9f;
        const Vec2 dir = Vec2::from_angle(angle);
        for (float t = -len / 2; t <= len / 2; t += 0.5f) {
            for (float w = -width; w <= width; w += 0.5f) {
                const Vec2 p = Vec2{cx, cy} + dir * t + dir.orthogonal() * w;
                const int x = wrapi(static_cast<int>(std::floor(p.x)), 0, SIZE);
                const int y = wrapi(static_cast<int>(std::floor(p.y)), 0, SIZE);
                const float edge = 1.0f - std::fabs(w) / width;
                light[y * SIZE + x] = clampf(light[y * SIZE + x] * 0.6f + amount * edge, -1.0f, 1.0f);
            }
        }
    }
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            // Canvas weave: a faint check of threads every two pixels.
            const float weave = ((x + y) % 2 == 0 ? 0.03f : -0.03f) + (y % 4 == 0 ? -0.02f : 0.0f);
            const float l = light[y * SIZE + x];
            Color c = l >= 0 ? GROUND.lerp(STROKE, l) : GROUND.lerp(DARK, -l);
            c = Color{clampf(c.r + weave, 0, 1), clampf(c.g + weave, 0, 1), clampf(c.b + weave, 0, 1), 1.0f};
            img.set_pixel(x, y, c);
        }
    }
    return img;
}

}  // namespace kelvo
