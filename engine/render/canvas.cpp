/*
 * Turns calls for lines, shapes and textures into vertices, indices and batched commands in a
 * DrawList. A drawing opens an op, selects a batch with use_state, adds geometry through vertex
 * and triangle, and closes the op. The order matters, because vertex and triangle write to the
 * last command and end_op closes the last op. Points are transformed as they are added, so a later
 * change of transform leaves earlier geometry alone. The scratch buffers are shared between calls,
 * and each user clears them first.
 */
#include "engine/render/canvas.h"

#include <cassert>

#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/render/triangulate.h"

namespace kelvo {

namespace {
// Sharp corners of thick lines are cut at this many half-widths, so a near-reversal does not spike.
constexpr float MITER_LIMIT = 4.0f;
const uint32_t SOLID = pack_params(VertexMode::Solid);
const uint32_t TEXTURED = pack_params(VertexMode::Textured);
}  // namespace

Canvas::Canvas(DrawList& list) : list_(list) {}
Canvas::~Canvas() = default;

void Canvas::set_material(std::shared_ptr<ShaderMaterial> m) {
    // Commands hold a raw pointer, so the list takes shared ownership below. The pointer must be
    // read before the move empties m.
    material_ = m.get();
    if (m) list_.keep_alive.push_back(std::move(m));
}

void Canvas::push_clip(const Rect2& r) {
    // Clips are kept axis-aligned in item space; under a rotated draw transform they take the bounds.
    Vec2 c[4] = {xf_.xform(r.position), xf_.xform({r.right(), r.top()}), xf_.xform(r.end()), xf_.xform({r.left(), r.bottom()})};
    Rect2 box{c[0], {}};
    // Once rotated, any of the four corners can be the extreme one, so all are included.
    for (auto p : c) box = box.expand_to(p);
    // A nested clip can only shrink the one around it.
    if (!clip_stack_.empty()) box = box.intersection(list_.clips[clip_stack_.back()]);
    // Boxes stay in the list after pop_clip, since commands already recorded refer to them by
    // index.
    list_.clips.push_back(box);
    clip_stack_.push_back(static_cast<int>(list_.clips.size() - 1));
}

void Canvas::pop_clip() {
    assert(!clip_stack_.empty());
    if (!clip_stack_.empty()) clip_stack_.pop_back();
}

// Continues the last command if its material, blend and clip match and the textures do not
// conflict, otherwise starts a new one. Untextured drawing fits any batch: a rect, texture A,
// another rect and then texture B make two commands, not four.
void Canvas::use_state(Texture* tex) {
    int clip = clip_stack_.empty() ? -1 : clip_stack_.back();
    if (!list_.commands.empty()) {
        DrawCommand& last = list_.commands.back();
        bool tex_ok = !tex || !last.texture || last.texture == tex;
        if (tex_ok && last.material == material_ && last.blend == blend_ && last.clip == clip) {
            // A batch that began with untextured shapes takes on the first texture drawn into it.
            if (tex) last.texture = tex;
            return;
        }
    }
    DrawCommand cmd;
    // Indices are only appended, so each command covers one continuous run from here.
    cmd.first_index = static_cast<uint32_t>(list_.indices.size());
    cmd.texture = tex;
    cmd.material = material_;
    cmd.blend = blend_;
    cmd.clip = clip;
    list_.commands.push_back(cmd);
}

// Records the op with its first vertex. The vertex count stays 0 until end_op, so ops must not be
// nested.
void Canvas::begin_op(DrawOpKind kind, Color color, const Texture* tex) {
    list_.ops.push_back(DrawOp{kind, static_cast<uint32_t>(list_.vertices.size()), 0, color, tex, -1});
}

void Canvas::end_op() {
    DrawOp& op = list_.ops.back();
    op.vertex_count = static_cast<uint32_t>(list_.vertices.size()) - op.first_vertex;
}

// Appends one transformed vertex and returns its index for triangle. A command must already exist.
uint32_t Canvas::vertex(Vec2 p, Vec2 uv, Color c, uint32_t params) {
    Vec2 q = xf_.xform(p);
    DrawCommand& cmd = list_.commands.back();
    // Collects the modes used as a bit set; the GL backend picks a specialised program when a
    // batch has just one mode.
    cmd.modes |= static_cast<uint8_t>(1u << (params & 0xff));
    // Coordinates outside 0 to 1 are flagged because the GL backend then avoids its plain textured
    // program, unless the texture repeats.
    if ((params & 0xff) != static_cast<uint32_t>(VertexMode::Solid) && (uv.x < 0.0f || uv.y < 0.0f || uv.x > 1.0f || uv.y > 1.0f))
        cmd.uv_outside = true;
    list_.vertices.push_back(Vertex{q.x, q.y, uv.x, uv.y, pack_color(c), params});
    return static_cast<uint32_t>(list_.vertices.size() - 1);
}

void Canvas::triangle(uint32_t a, uint32_t b, uint32_t c) {
    list_.indices.insert(list_.indices.end(), {a, b, c});
    list_.commands.back().index_count += 3;
}

// Corners must run in order around the shape, as the two triangles share the diagonal from a to c.
void Canvas::quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color col) {
    uint32_t i0 = vertex(a, {}, col, SOLID), i1 = vertex(b, {}, col, SOLID);
    uint32_t i2 = vertex(c, {}, col, SOLID), i3 = vertex(d, {}, col, SOLID);
    triangle(i0, i1, i2);
    triangle(i0, i2, i3);
}

Texture* Canvas::keep(const std::shared_ptr<Texture>& tex) {
    if (!tex) return nullptr;
    auto& k = list_.keep_alive;
    // Compares with the last entry only, so a run of draws with one texture holds it once;
    // alternating textures are added again, which costs just an entry.
    if (k.empty() || k.back().get() != tex.get()) k.push_back(tex);
    return tex.get();
}

// --- lines ---

void Canvas::draw_line(Vec2 a, Vec2 b, Color color, float width) {
    begin_op(DrawOpKind::Line, color);
    use_state(nullptr);
    float hw = (width > 0.0f ? width : 1.0f) * 0.5f;
    // Half the width to each side of the line; a width of zero or less counts as 1.
    Vec2 n = (b - a).normalized().orthogonal() * hw;
    quad(a + n, b + n, b - n, a - n, color);
    end_op();
}

void Canvas::draw_multiline(std::span<const Vec2> points, std::span<const Color> colors, float width) {
    if (colors.empty()) return;
    // Points are taken in pairs and an odd last one is ignored. If colours run out the last one
    // repeats: three segments with two colours use 0, 1, 1.
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
        Color c = colors.size() == 1 ? colors[0] : colors[std::min(i / 2, colors.size() - 1)];
        draw_line(points[i], points[i + 1], c, width);
    }
}

void Canvas::draw_dashed_line(Vec2 a, Vec2 b, Color color, float width, float dash, float gap) {
    float len = a.distance_to(b);
    // A dash of zero with no gap would never advance the loop below.
    if (len <= 0.0f || dash <= 0.0f) return;
    Vec2 dir = (b - a) / len;
    for (float t = 0.0f; t < len; t += dash + std::max(gap, 0.0f)) {
        // The last dash is cut at the end: length 20, dash 10 and gap 5 draw 0 to 10 and 15 to 20.
        draw_line(a + dir * t, a + dir * std::min(t + dash, len), color, width);
    }
}

// Builds one joined strip, with two vertices per point set along the mitre of its neighbouring
// segments. The caller opens and closes the op and must pass at least one colour.
void Canvas::thick_polyline(std::span<const Vec2> pts, std::span<const Color> colors, float width, bool closed) {
    size_t n = pts.size();
    if (n < 2) return;
    use_state(nullptr);
    float hw = (width > 0.0f ? width : 1.0f) * 0.5f;
    uint32_t first = static_cast<uint32_t>(list_.vertices.size());
    for (size_t i = 0; i < n; ++i) {
        bool has_prev = closed || i > 0, has_next = closed || i + 1 < n;
        Vec2 p = pts[i];
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at i =
        // 0.
        Vec2 d_prev = has_prev ? (p - pts[(i + n - 1) % n]).normalized() : Vec2{};
        Vec2 d_next = has_next ? (pts[(i + 1) % n] - p).normalized() : Vec2{};
        // An open end borrows the direction of its only segment, which gives a square cut.
        if (!has_prev) d_prev = d_next;
        if (!has_next) d_next = d_prev;
        Vec2 n0 = d_prev.orthogonal(), n1 = d_next.orthogonal();
        Vec2 m = (n0 + n1).normalized();
        float dot = m.dot(n1);
        // dot is the cosine of half the turn, and dividing by it keeps the stroke's width constant
        // through the corner: a right angle gives about 1.41 half-widths.
        float len = dot > 1.0f / MITER_LIMIT ? hw / dot : hw * MITER_LIMIT;
        // On an exact reversal the normals cancel and leave no mitre direction, so the next
        // segment's normal is used at plain half-width.
        if (m == Vec2{}) m = n1, len = hw;
        Color c = colors.size() == n ? colors[i] : colors[0];
        vertex(p + m * len, {}, c, SOLID);
        vertex(p - m * len, {}, c, SOLID);
    }
    size_t segs = closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        // Point i owns vertices 2i and 2i + 1. When closed, the modulo joins the last point back
        // to the first.
        uint32_t a = first + static_cast<uint32_t>(2 * i), b = first + static_cast<uint32_t>(2 * ((i + 1) % n));
        triangle(a, b, b + 1);
        triangle(a, b + 1, a + 1);
    }
}

void Canvas::draw_polyline(std::span<const Vec2> points, Color color, float width, bool closed) {
    begin_op(DrawOpKind::Polyline, color);
    thick_polyline(points, std::span<const Color>(&color, 1), width, closed);
    end_op();
}

void Canvas::draw_polyline(std::span<const Vec2> points, std::span<const Color> colors, float width, bool closed) {
    if (points.size() < 2 || colors.empty()) return;
    size_t segments = closed ? points.size() : points.size() - 1;
    // One colour per segment, such as 3 open points with 2 colours, needs separate lines, because
    // shared vertices would blend the colours. A closed line has as many segments as points, so
    // its colours count as per point.
    if (colors.size() == segments && colors.size() != points.size()) {
        for (size_t i = 0; i < segments; ++i) draw_line(points[i], points[(i + 1) % points.size()], colors[i], width);
        return;
    }
    begin_op(DrawOpKind::Polyline, colors[0]);
    thick_polyline(points, colors, width, closed);
    end_op();
}

void Canvas::ring(Vec2 center, Vec2 radii, float start, float sweep, int segments, Color color, float width, bool closed) {
    segments = std::max(segments, 3);
    scratch_points_.clear();
    // A closed ring leaves out the end point, which would repeat the first; an open arc of 4
    // segments needs 5 points.
    int count = closed ? segments : segments + 1;
    for (int i = 0; i < count; ++i) {
        float a = start + sweep * static_cast<float>(i) / static_cast<float>(segments);
        scratch_points_.push_back(center + Vec2{std::cos(a) * radii.x, std::sin(a) * radii.y});
    }
    thick_polyline(scratch_points_, std::span<const Color>(&color, 1), width, closed);
}

void Canvas::draw_arc(Vec2 center, float radius, float start_angle, float sweep, int segments, Color color, float width) {
    begin_op(DrawOpKind::Arc, color);
    ring(center, {radius, radius}, start_angle, sweep, std::max(segments, 1), color, width, false);
    end_op();
}

void Canvas::draw_dashed_arc(Vec2 center, float radius, float start_angle, float sweep, int segments, Color color, float width) {
    segments = std::max(segments, 1);
    float step = sweep / static_cast<float>(segments);
    // Every second step is drawn: with 5 segments, steps 0, 2 and 4 are arcs and 1 and 3 are gaps.
    // Each arc is an op of its own.
    for (int i = 0; i < segments; i += 2) draw_arc(center, radius, start_angle + step * i, step, 2, color, width);
}

// --- shapes ---

void Canvas::draw_rect(const Rect2& r, Color color) {
    begin_op(DrawOpKind::Rect, color);
    use_state(nullptr);
    quad(r.position, {r.right(), r.top()}, r.end(), {r.left(), r.bottom()}, color);
    end_op();
}

void Canvas::draw_rect_outline(const Rect2& r, Color color, float width) {
    begin_op(DrawOpKind::Rect, color);
    // Inset by half the width so the outline stays inside the rectangle, as filled rects do.
    float h = (width > 0.0f ? width : 1.0f) * 0.5f;
    // These points are the stroke's centre line: a rect from 0 to 10 with width 2 runs from 1 to 9
    // and paints out to 0 and 10.
    Vec2 pts[4] = {{r.left() + h, r.top() + h},
                   {r.right() - h, r.top() + h},
                   {r.right() - h, r.bottom() - h},
                   {r.left() + h, r.bottom() - h}};
    thick_polyline(pts, std::span<const Color>(&color, 1), width, true);
    end_op();
}

void Canvas::draw_ellipse(Vec2 center, Vec2 radii, Color color, int segments) {
    begin_op(radii.x == radii.y ? DrawOpKind::Circle : DrawOpKind::Ellipse, color);
    use_state(nullptr);
    segments = std::max(segments, 3);
    uint32_t c = vertex(center, {}, color, SOLID);
    for (int i = 0; i < segments; ++i) {
        float a = TAU * static_cast<float>(i) / static_cast<float>(segments);
        vertex(center + Vec2{std::cos(a) * radii.x, std::sin(a) * radii.y}, {}, color, SOLID);
    }
    // A fan around the centre c. The rim follows it directly in the vertex list, and the modulo
    // closes the last slice onto c + 1.
    for (int i = 0; i < segments; ++i) triangle(c, c + 1 + i, c + 1 + (i + 1) % segments);
    end_op();
}

void Canvas::draw_circle(Vec2 center, float radius, Color color, int segments) {
    draw_ellipse(center, {radius, radius}, color, segments);
}

void Canvas::draw_ellipse_outline(Vec2 center, Vec2 radii, Color color, float width, int segments) {
    begin_op(radii.x == radii.y ? DrawOpKind::Circle : DrawOpKind::Ellipse, color);
    // ring reaches use_state through thick_polyline, so it is not called here.
    ring(center, radii, 0.0f, TAU, segments, color, width, true);
    end_op();
}

void Canvas::draw_circle_outline(Vec2 center, float radius, Color color, float width, int segments) {
    draw_ellipse_outline(center, {radius, radius}, color, width, segments);
}

void Canvas::draw_polygon(std::span<const Vec2> points, std::span<const Color> colors) {
    if (points.size() < 3 || colors.empty()) return;
    begin_op(DrawOpKind::Polygon, colors[0]);
    use_state(nullptr);
    uint32_t first = static_cast<uint32_t>(list_.vertices.size());
    for (size_t i = 0; i < points.size(); ++i)
        vertex(points[i], {}, colors.size() == points.size() ? colors[i] : colors[0], SOLID);
    if (is_convex(points)) {
        // A fan from the first corner covers the outline correctly only when it is convex; other
        // shapes are triangulated.
        for (uint32_t i = 1; i + 1 < points.size(); ++i) triangle(first, first + i, first + i + 1);
    } else {
        scratch_indices_.clear();
        // The indices go to triangle as they come, so they must already count from first.
        triangulate_polygon(points, first, scratch_indices_);
        for (size_t i = 0; i + 2 < scratch_indices_.size(); i += 3)
            triangle(scratch_indices_[i], scratch_indices_[i + 1], scratch_indices_[i + 2]);
    }
    end_op();
}

// --- textures ---

void Canvas::draw_texture(const std::shared_ptr<Texture>& tex, Vec2 position, Color modulate) {
    // Checked here too, because the size is read before draw_texture_rect can test the pointer.
    if (!tex) return;
    draw_texture_rect(tex, Rect2{position, tex->size()}, modulate);
}

void Canvas::draw_texture_rect(const std::shared_ptr<Texture>& tex, const Rect2& dest, Color modulate, const Rect2& region,
                               bool flip_h, bool flip_v, float rotation) {
    if (!tex) return;
    Texture* t = keep(tex);
    begin_op(DrawOpKind::Texture, modulate, t);
    use_state(t);
    Vec2 ts = tex->size();
    // The region is in texels, and one without area means the whole texture. On a 64-wide texture,
    // x from 16 to 32 becomes u from 0.25 to 0.5.
    Rect2 src = region.has_area() ? region : Rect2{{}, ts};
    float u0 = src.left() / ts.x, v0 = src.top() / ts.y, u1 = src.right() / ts.x, v1 = src.bottom() / ts.y;
    // Flipping swaps texture coordinates and leaves the corners where they are.
    if (flip_h) std::swap(u0, u1);
    if (flip_v) std::swap(v0, v1);
    Vec2 p[4] = {dest.position, {dest.right(), dest.top()}, dest.end(), {dest.left(), dest.bottom()}};
    if (rotation != 0.0f) {
        Vec2 c = dest.center();
        // Turns about the centre of dest, before the canvas transform is applied in vertex.
        for (auto& q : p) q = c + (q - c).rotated(rotation);
    }
    uint32_t i0 = vertex(p[0], {u0, v0}, modulate, TEXTURED), i1 = vertex(p[1], {u1, v0}, modulate, TEXTURED);
    uint32_t i2 = vertex(p[2], {u1, v1}, modulate, TEXTURED), i3 = vertex(p[3], {u0, v1}, modulate, TEXTURED);
    triangle(i0, i1, i2);
    triangle(i0, i2, i3);
    end_op();
}

void Canvas::draw_textured_polygon(const std::shared_ptr<Texture>& tex, std::span<const Vec2> points, std::span<const Vec2> uvs,
                                   Color modulate) {
    if (!tex || points.size() < 3 || uvs.size() != points.size()) return;
    Texture* t = keep(tex);
    begin_op(DrawOpKind::Polygon, modulate, t);
    use_state(t);
    Vec2 ts = tex->size();
    uint32_t first = static_cast<uint32_t>(list_.vertices.size());
    // uvs are given in texels and divided by the texture's size here.
    for (size_t i = 0; i < points.size(); ++i) vertex(points[i], {uvs[i].x / ts.x, uvs[i].y / ts.y}, modulate, TEXTURED);
    scratch_indices_.clear();
    if (is_convex(points)) {
        for (uint32_t i = 1; i + 1 < points.size(); ++i)
            scratch_indices_.insert(scratch_indices_.end(), {first, first + i, first + i + 1});
    } else {
        triangulate_polygon(points, first, scratch_indices_);
    }
    for (size_t i = 0; i + 2 < scratch_indices_.size(); i += 3)
        triangle(scratch_indices_[i], scratch_indices_[i + 1], scratch_indices_[i + 2]);
    end_op();
}

}  // namespace kelvo
