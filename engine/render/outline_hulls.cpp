#include "outline_hulls.h"

#include <algorithm>
#include <cmath>

#include "engine/render/triangulate.h"

namespace kelvo {

namespace outline_ink {
namespace {

// The stamps' directions (the renderer's): straight and diagonal, all at the outline's width.
constexpr float D = 0.70710678f;
constexpr Vec2 DIRS[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {D, D}, {-D, D}, {D, -D}, {-D, -D}};
// The triangles of a piece fill its hull when their areas add up to the hull's within this share
// (and this many square pixels, for specks).
constexpr float COVER_SHARE = 1e-3f;
constexpr float COVER_SLACK = 1e-3f;
// Shapes narrower than this many outline widths are thin (see `ink_piece`).
constexpr float THIN = 2.0f;
// A side whose ends differ by less than this (pixels) across one axis runs along the other.
constexpr float UPRIGHT_SLACK = 1e-3f;
// How far past a laid ink's side a point may lie and still count as inside it (rounding only).
constexpr float INSIDE_SLACK = 1e-3f;
const uint32_t SOLID_PARAMS = pack_params(VertexMode::Solid);
const uint8_t SOLID_BIT = mode_bit(VertexMode::Solid);

float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The convex hull of `pts` (sorted in place) with no three corners in a line, turning the way a
// positive `signed_area` does.
void convex_hull(std::vector<Vec2>& pts, std::vector<Vec2>& out) {
    out.clear();
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) return;
    out.resize(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(out[k - 2], out[k - 1], pts[i]) <= 0.0f) --k;
        out[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(out[k - 2], out[k - 1], pts[i]) <= 0.0f) --k;
        out[k++] = pts[i];
    }
    out.resize(k - 1);
}

// How wide a convex polygon is where it is narrowest.
float thinness(const std::vector<Vec2>& hull) {
    float least = 1e30f;
    for (size_t i = 0; i < hull.size(); ++i) {
        const Vec2 a = hull[i], e = hull[(i + 1) % hull.size()] - a;
        const float len = e.length();
        if (len <= 0.0f) continue;
        float far = 0.0f;
        for (const Vec2& p : hull) far = std::max(far, std::abs(cross(a, a + e, p)) / len);
        least = std::min(least, far);
    }
    return least;
}

// Whether every side runs along x or y: a rectangle square to the screen, whose stamps meet at
// its corners but for a speck each.
bool upright(const std::vector<Vec2>& hull) {
    for (size_t i = 0; i < hull.size(); ++i) {
        const Vec2 e = hull[(i + 1) % hull.size()] - hull[i];
        if (std::abs(e.x) > UPRIGHT_SLACK && std::abs(e.y) > UPRIGHT_SLACK) return false;
    }
    return true;
}

struct Splitter {
    const DrawList& list;
    const Transform2D& xf;
    uint32_t ink;
    float width;
    OutlineSplit& out;
    std::vector<Vec2> points, hull, moved, grown, rect_corners;

    Vec2 at(uint32_t index) const {
        const Vertex& v = list.vertices[index];
        return xf.xform({v.x, v.y});
    }

    // Inks the triangles starting at `first` (indices into the list) as one piece when they fill a
    // convex shape; false leaves them to the stamps.
    bool ink_piece(const uint32_t* first, size_t triangles) {
        points.clear();
        float filled = 0.0f;
        for (size_t t = 0; t < triangles; ++t) {
            const uint32_t* tri = first + 3 * t;
            for (int j = 0; j < 3; ++j) {
                if ((list.vertices[tri[j]].color >> 24) != 0xffu) return false;
                points.push_back(at(tri[j]));
            }
            const size_t k = points.size();
            filled += std::abs(cross(points[k - 3], points[k - 2], points[k - 1])) / 2.0f;
        }
        convex_hull(points, hull);
        if (hull.size() < 3) return filled <= COVER_SLACK;  // no area: no ink either way
        const float area = std::abs(signed_area(hull));
        if (std::abs(area - filled) > COVER_SHARE * area + COVER_SLACK) return false;
        if (hull.size() == 4 && upright(hull)) {
            ink_rect_stamps(hull);
            return true;
        }
        // Ink that falls wholly inside ink already laid (a board's light strip, its edge, its knots)
        // adds nothing: every corner of every stamp lies in it.
        moved.clear();
        for (const Vec2& p : hull)
            for (const Vec2& d : DIRS) moved.push_back(p + d * width);
        for (size_t k = 0; k < laid.size(); ++k)
            if (inside(k, moved)) return true;
        // A thin slanted shape (a brace, a speck) leaves notches between its stamps' ends that the
        // hull would fill, and they show at that size; it keeps its stamps.
        if (thinness(hull) < THIN * width) return false;
        convex_hull(moved, grown);
        lay(grown);
        return true;
    }

    // Lays a convex polygon of ink.
    void lay(const std::vector<Vec2>& poly) {
        laid.emplace_back(laid_points.size(), poly.size());
        laid_points.insert(laid_points.end(), poly.begin(), poly.end());
        DrawList& h = out.hulls;
        const uint32_t base = static_cast<uint32_t>(h.vertices.size());
        for (const Vec2& p : poly) h.vertices.push_back(Vertex{p.x, p.y, 0.0f, 0.0f, ink, SOLID_PARAMS});
        for (uint32_t i = 1; i + 1 < poly.size(); ++i) h.indices.insert(h.indices.end(), {base, base + i, base + i + 1});
    }

    // A rectangle square to the screen: its eight stamps exactly, as the fewest rectangles they
    // make. Two stamps moved apart along an axis make one rectangle where the shape is at least
    // twice as long as the move on that axis; so a board takes three, a thin rope five.
    void ink_rect_stamps(const std::vector<Vec2>& corners) {
        Rect2 r{corners[0], {}};
        for (const Vec2& c : corners) r = r.expand_to(c);
        const float straight = width, slant = width * D;
        auto put = [this](float x0, float y0, float x1, float y1) {
            rect_corners = {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}};
            for (size_t k = 0; k < laid.size(); ++k)
                if (inside(k, rect_corners)) return;
            lay(rect_corners);
        };
        const float x0 = r.left(), y0 = r.top(), x1 = r.right(), y1 = r.bottom();
        const bool wide_x = r.size.x >= 2.0f * straight, wide_y = r.size.y >= 2.0f * straight;
        // Moved along x: one rectangle across, or the two.
        if (wide_x) {
            put(x0 - straight, y0, x1 + straight, y1);
        } else {
            put(x0 - straight, y0, x1 - straight, y1);
            put(x0 + straight, y0, x1 + straight, y1);
        }
        if (wide_y) {
            put(x0, y0 - straight, x1, y1 + straight);
        } else {
            put(x0, y0 - straight, x1, y1 - straight);
            put(x0, y0 + straight, x1, y1 + straight);
        }
        // The diagonal four: a column or a row of them merges where the shape is long enough for it.
        const bool slant_x = r.size.x >= 2.0f * slant, slant_y = r.size.y >= 2.0f * slant;
        const float xs[2] = {-slant, slant}, ys[2] = {-slant, slant};
        if (slant_x && slant_y) {
            put(x0 - slant, y0 - slant, x1 + slant, y1 + slant);
        } else if (slant_y) {
            for (float dx : xs) put(x0 + dx, y0 - slant, x1 + dx, y1 + slant);
        } else if (slant_x) {
            for (float dy : ys) put(x0 - slant, y0 + dy, x1 + slant, y1 + dy);
        } else {
            for (float dx : xs)
                for (float dy : ys) put(x0 + dx, y0 + dy, x1 + dx, y1 + dy);
        }
    }

    // Whether every point of `poly` lies in the `k`th convex ink laid.
    bool inside(size_t k, const std::vector<Vec2>& poly) const {
        const Vec2* h = laid_points.data() + laid[k].first;
        const size_t n = laid[k].second;
        for (const Vec2& p : poly)
            for (size_t i = 0; i < n; ++i)
                if (cross(h[i], h[(i + 1) % n], p) < -INSIDE_SLACK) return false;
        return true;
    }

    std::vector<std::pair<size_t, size_t>> laid;  // (first point, count) of each convex ink laid
    std::vector<Vec2> laid_points;
};

bool share_a_side(const uint32_t* a, const uint32_t* b) {
    int shared = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) shared += a[i] == b[j] ? 1 : 0;
    return shared == 2;
}

}  // namespace
}  // namespace outline_ink

void split_outline(const DrawList& list, const Transform2D& xf, Color ink, float width, std::span<const DrawCommand* const> skip,
                   OutlineSplit& out) {
    out.hulls.clear();
    out.rest.clear();
    out.rest.clips = list.clips;
    // Only an opaque ink is the union of its stamps; a translucent one darkens where they overlap.
    const bool opaque = ink.a >= 254.5f / 255.0f;
    outline_ink::Splitter s{list, xf, pack_color(ink.with_alpha(1.0f)), width, out, {}, {}, {}, {}, {}, {}, {}};
    // The drawing call each triangle came from, by its first vertex: the calls are the pieces tried first.
    auto op_of = [&list](uint32_t vertex) -> std::ptrdiff_t {
        auto it = std::upper_bound(list.ops.begin(), list.ops.end(), vertex,
                                   [](uint32_t v, const DrawOp& op) { return v < op.first_vertex; });
        return it - list.ops.begin();
    };
    for (const DrawCommand& cmd : list.commands) {
        if (!cmd.index_count || cmd.blend == BlendMode::Add) continue;
        if (std::find(skip.begin(), skip.end(), &cmd) != skip.end()) continue;
        DrawCommand left = cmd;
        left.first_index = static_cast<uint32_t>(out.rest.indices.size());
        left.index_count = 0;
        auto leave = [&](const uint32_t* tri, size_t triangles) {
            out.rest.indices.insert(out.rest.indices.end(), tri, tri + 3 * triangles);
            left.index_count += static_cast<uint32_t>(3 * triangles);
        };
        const uint32_t* idx = list.indices.data() + cmd.first_index;
        const size_t count = cmd.index_count / 3;
        if (!opaque || cmd.modes != outline_ink::SOLID_BIT || cmd.clip >= 0) {
            leave(idx, count);
        } else {
            for (size_t t = 0; t < count;) {
                // The run of triangles of one drawing call: one piece when it is convex (a rect, a
                // line, a disc), else side by side pairs (a polyline's segments), else alone.
                size_t end = t + 1;
                const std::ptrdiff_t op = op_of(idx[3 * t]);
                while (end < count && op_of(idx[3 * end]) == op) ++end;
                if (s.ink_piece(idx + 3 * t, end - t)) {
                    t = end;
                    continue;
                }
                // Side by side pairs (a polyline's segments) stand or fall together; a triangle
                // alone (a piece of a concave polygon) is tried alone.
                while (t < end) {
                    if (t + 1 < end && outline_ink::share_a_side(idx + 3 * t, idx + 3 * (t + 1))) {
                        if (!s.ink_piece(idx + 3 * t, 2)) leave(idx + 3 * t, 2);
                        t += 2;
                    } else {
                        if (!s.ink_piece(idx + 3 * t, 1)) leave(idx + 3 * t, 1);
                        ++t;
                    }
                }
            }
        }
        if (left.index_count) out.rest.commands.push_back(left);
    }
    // Only the vertices left to stamp: each of the eight stamps places all of the rest's.
    static thread_local std::vector<uint32_t> moved_to;
    moved_to.assign(list.vertices.size(), UINT32_MAX);
    for (uint32_t& i : out.rest.indices) {
        if (moved_to[i] == UINT32_MAX) {
            moved_to[i] = static_cast<uint32_t>(out.rest.vertices.size());
            out.rest.vertices.push_back(list.vertices[i]);
        }
        i = moved_to[i];
    }
    if (!out.hulls.indices.empty()) {
        DrawCommand all;
        all.index_count = static_cast<uint32_t>(out.hulls.indices.size());
        all.modes = outline_ink::SOLID_BIT;
        out.hulls.commands.push_back(all);
    }
}

}  // namespace kelvo
