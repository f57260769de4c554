#pragma once
// A figure described in code: volumes (ellipses, tapered limbs, boxes, polygons) and free
// brush strokes, in display pixels of the 640x360 screen. The painter turns it into an image.
#include <string>
#include <vector>

#include "tools/sprites/canvas.h"

namespace kelvo::paint {

struct V2 {
    float x = 0, y = 0;
};

// How a painting lays its colour down; each painting folder picks one.
enum class Style { OIL, WASH, CHARCOAL, GLASS, FRESCO, FAUVE, GRISAILLE, DOTS, GOLD, INK };

// The colours shared by a whole painting: outline ink, light and shadow tints, canvas.
struct Look {
    Style style = Style::OIL;
    Col ink = hex("0d0a29");
    Col light = hex("ffe6b8");   // warm light from the upper left
    Col shadow = hex("3a2a5a");  // shadows lean to this tint
    float ink_width = 1.0f;      // outer outline, display px
    float inner_ink = 0.42f;     // outline of each volume, display px
    float stroke_width = 1.6f;   // brush stroke width, display px
    float grain = 0.06f;
    float rough = 0.5f;  // edge roughness, display px
    Col accents[4] = {hex("c83a3a"), hex("3a7ac8"), hex("e8c040"), hex("3aa860")};
};

// Distance field of one volume.
struct Shape {
    enum Kind { ELLIPSE, CAPSULE, BOX, POLY } kind = ELLIPSE;
    V2 a, b;               // centre (ellipse, box) or ends (capsule)
    float rx = 1, ry = 1;  // radii (ellipse), half sizes (box), end radii (capsule)
    float rot = 0;         // radians
    float round = 0;
    std::vector<V2> pts;
    float sdf(float x, float y) const;
    void bounds(float& x0, float& y0, float& x1, float& y1) const;
};

// One painted volume of a figure.
struct Part {
    Shape shape;
    Col color;
    float alpha = 1.0f;
    float stroke_angle = 0.0f;               // direction of the brush strokes, radians
    bool ink = true;                         // inner outline around this volume
    bool flat = false;                       // no light and shade (eyes, marks)
    bool glow = false;                       // lit from inside (glass, embers, fireflies)
    bool clip = false;                       // painted only where earlier parts already are
    float fade_from = 1e9f, fade_to = 1e9f;  // display y range over which the volume fades out
    Style style_override = Style::OIL;
    bool has_override = false;
};

// A free stroke: a brush dragged through points, tapering at both ends.
struct Stroke {
    std::vector<V2> pts;
    float width = 1;
    Col color;
    float alpha = 1;
    bool taper = true;
};

// What the manifest says about where the sprite is held.
enum class Pivot { FEET, TOP, CENTER };

class Figure {
public:
    Figure(float w, float h, Pivot pivot, const Look& look);
    float w, h;
    Pivot pivot;
    Look look;
    uint32_t seed = 1;
    // Image pixels per display pixel; the manifest scale is its inverse.
    int texels = 2;
    struct Item {
        bool is_stroke = false;
        Part part;
        Stroke stroke;
    };
    std::vector<Item> items;

    Part& ellipse(float cx, float cy, float rx, float ry, Col c, float rot = 0);
    Part& circle(float cx, float cy, float r, Col c) { return ellipse(cx, cy, r, r, c); }
    Part& limb(float x0, float y0, float x1, float y1, float r0, float r1, Col c);
    Part& box(float cx, float cy, float hw, float hh, Col c, float rot = 0, float round = 0);
    Part& poly(std::vector<V2> pts, Col c, float round = 0);
    Stroke& stroke(std::vector<V2> pts, float width, Col c, float alpha = 1);
    // A flat dot with no outline (eyes, highlights, sparks).
    Part& dot(float cx, float cy, float r, Col c);
};

}  // namespace kelvo::paint
