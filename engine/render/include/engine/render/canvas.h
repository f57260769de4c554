#pragma once
// Canvas: what CanvasItem::draw() records into. Coordinates are the item's own; the renderer adds
// the item's transform, modulate and z when it places the list each frame. The list is kept until
// the item calls queue_redraw(), so draw() runs only when the picture changes.

#include <memory>
#include <span>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/text/text_layout.h"

namespace kelvo {

class Font;
class Texture;
class ShaderMaterial;

// How draw_text() draws: size, colours, outline, shadow and the layout box.
struct TextStyle {
    float size = 16.0f;
    Color color = Color::white();
    float outline_width = 0.0f;  // pixels; up to about size / 6
    Color outline_color = Color::black();
    bool shadow = false;  // a 1 px drop shadow down and to the right
    Color shadow_color = Color{0, 0, 0, 0.6f};
    TextAlign align = TextAlign::Left;
    float max_width = 0.0f;  // box width for wrap, ellipsis and alignment; 0 for none
    bool wrap = false;
    bool ellipsis = false;
    int max_lines = 0;
    float line_spacing = 1.0f;
};

// The recording surface handed to CanvasItem::draw().
class Canvas {
public:
    explicit Canvas(DrawList& list);
    ~Canvas();

    // A transform for the calls that follow, until reset (the item's own transform still applies).
    void set_transform(const Transform2D& t) { xf_ = t; }
    void reset_transform() { xf_ = Transform2D{}; }
    const Transform2D& transform() const { return xf_; }
    void set_blend_mode(BlendMode b) { blend_ = b; }
    // A material for the calls that follow; null returns to the item's own.
    void set_material(std::shared_ptr<ShaderMaterial> m);
    // Clips the calls that follow to a rectangle (item space); nested clips intersect. Breaks the batch.
    void push_clip(const Rect2& r);
    void pop_clip();

    // --- lines; width <= 0 draws a one-pixel line ---
    void draw_line(Vec2 a, Vec2 b, Color color, float width = 1.0f);
    // Independent segments (points taken in pairs), each with its own colour (or one for all).
    void draw_multiline(std::span<const Vec2> points, std::span<const Color> colors, float width = 1.0f);
    void draw_dashed_line(Vec2 a, Vec2 b, Color color, float width = 1.0f, float dash = 4.0f, float gap = 4.0f);
    void draw_polyline(std::span<const Vec2> points, Color color, float width = 1.0f, bool closed = false);
    // One colour per point (blended along the line) or one per segment (each segment solid).
    void draw_polyline(std::span<const Vec2> points, std::span<const Color> colors, float width = 1.0f, bool closed = false);
    // Arc from `start_angle` through `sweep` radians (positive turns clockwise on screen).
    void draw_arc(Vec2 center, float radius, float start_angle, float sweep, int segments, Color color, float width = 1.0f);
    // Every other one of `segments` pieces of the arc.
    void draw_dashed_arc(Vec2 center, float radius, float start_angle, float sweep, int segments, Color color,
                         float width = 1.0f);

    // --- shapes ---
    void draw_rect(const Rect2& r, Color color);
    void draw_rect_outline(const Rect2& r, Color color, float width = 1.0f);
    void draw_circle(Vec2 center, float radius, Color color, int segments = 32);
    void draw_circle_outline(Vec2 center, float radius, Color color, float width = 1.0f, int segments = 32);
    void draw_ellipse(Vec2 center, Vec2 radii, Color color, int segments = 32);
    void draw_ellipse_outline(Vec2 center, Vec2 radii, Color color, float width = 1.0f, int segments = 32);
    // Convex or concave (triangulated) polygons; one colour, or one per vertex.
    void draw_polygon(std::span<const Vec2> points, std::span<const Color> colors);
    void draw_polygon(std::span<const Vec2> points, Color color) { draw_polygon(points, std::span<const Color>(&color, 1)); }

    // --- textures; a source region in texture pixels may reach past the edge (transparent there) ---
    void draw_texture(const std::shared_ptr<Texture>& tex, Vec2 position, Color modulate = Color::white());
    // `region` empty: the whole texture. Rotation turns the quad about its centre.
    void draw_texture_rect(const std::shared_ptr<Texture>& tex, const Rect2& dest, Color modulate = Color::white(),
                           const Rect2& region = {}, bool flip_h = false, bool flip_v = false, float rotation = 0.0f);
    // Texture coordinates in texture pixels, one per point.
    void draw_textured_polygon(const std::shared_ptr<Texture>& tex, std::span<const Vec2> points, std::span<const Vec2> uvs,
                               Color modulate = Color::white());

    // --- text; `position` is the top-left of the text box. Returns the laid-out size ---
    Vec2 draw_text(const std::shared_ptr<Font>& font, Vec2 position, std::string_view text, const TextStyle& style);
    Vec2 draw_text(Vec2 position, std::string_view text, const TextStyle& style);  // the default font

private:
    void begin_op(DrawOpKind kind, Color color, const Texture* tex = nullptr);
    void end_op();
    void use_state(Texture* tex);
    uint32_t vertex(Vec2 p, Vec2 uv, Color c, uint32_t params);
    void triangle(uint32_t a, uint32_t b, uint32_t c);
    void quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color col);
    void thick_polyline(std::span<const Vec2> points, std::span<const Color> colors, float width, bool closed);
    void ring(Vec2 center, Vec2 radii, float start, float sweep, int segments, Color color, float width, bool closed);
    Texture* keep(const std::shared_ptr<Texture>& tex);
    Texture* font_texture(Font& font);

    DrawList& list_;
    Transform2D xf_;
    BlendMode blend_ = BlendMode::Mix;
    ShaderMaterial* material_ = nullptr;
    std::vector<int> clip_stack_;
    std::vector<Vec2> scratch_points_;
    std::vector<uint32_t> scratch_indices_;
    TextLayout layout_;
};

}  // namespace kelvo
