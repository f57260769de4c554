#pragma once
// ProceduralBrush: the painterly primitives procedural layer art is made of (gradient bands,
// brush clouds, organic beams) plus plain lines, circles and polygons, all drawn through one
// colour rule: tinted by the layer, then moved toward its haze.

#include <memory>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "game/fx/ambient/ambient_math.h"

namespace kelvo {

class Canvas;
class Texture;

class ProceduralBrush {
public:
    ProceduralBrush(Canvas& canvas, Color tint, Color haze_color, float haze_amount, std::shared_ptr<Texture> dot_tex);

    // The colour rule: each component times the tint's, then red, green and blue moved toward the
    // haze colour by the haze amount; the alpha stays the tinted one.
    static Color haze(Color c, Color tint, Color haze_color, float haze_amount);
    Color haze(Color c) const { return haze(c, tint_, haze_color_, haze_amount_); }

    // The blobs of a brush cloud of `n` blobs: spread over 1.15·rx, rising and falling a little
    // with the cloud's x, largest in the middle.
    static std::vector<ambient::Mark> cloud_blobs(Vec2 centre, float rx, float ry, int n, Color color = Color::white());
    // The outline of an organic beam from `a` to `b`: seven left points in order, then seven right
    // points back, a tapering stroke whose sides wobble unevenly by `seed`.
    static std::vector<Vec2> beam_outline(Vec2 a, Vec2 b, float half_a, float half_b, float seed);

    // A band on `r`, its top in `top` and its bottom in `bottom`, blended between.
    void gradient(const Rect2& r, Color top, Color bottom);
    // Soft dots where the dot texture is, plain circles of the same radii where it is not.
    void cloud(Vec2 centre, float rx, float ry, Color color, int n = 5);
    void beam(Vec2 a, Vec2 b, float half_a, float half_b, Color color, float seed = 0.0f);
    void line(Vec2 a, Vec2 b, Color color, float width);
    void polyline(std::span<const Vec2> points, Color color, float width);
    void circle(Vec2 centre, float radius, Color color);
    void rect(const Rect2& r, Color color);
    // Convex or concave; the engine's triangulation fills it.
    void polygon(std::span<const Vec2> points, Color color);

private:
    Canvas& canvas_;
    Color tint_;
    Color haze_color_;
    float haze_amount_;
    std::shared_ptr<Texture> dot_tex_;
};

}  // namespace kelvo
