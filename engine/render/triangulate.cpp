/*
 * Cuts a simple polygon into triangles by ear clipping, appending indices to a list the caller
 * owns. The sign of the area sets the winding first, because the corner and containment tests both
 * expect a positive one. Each clipped ear removes one corner until three remain, so n points give
 * n - 2 triangles.
 */
#include "engine/render/triangulate.h"

namespace kelvo {

namespace {

// The triangle must have positive winding; with the opposite one, no point would pass.
bool inside_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Points on an edge count as outside so collinear neighbours do not block every ear.
    float d1 = (b - a).cross(p - a), d2 = (c - b).cross(p - b), d3 = (a - c).cross(p - c);
    return d1 > 0 && d2 > 0 && d3 > 0;
}

}  // namespace

// The unit square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1; the reverse order gives -1. An
// empty span gives 0, as the loop never runs.
float signed_area(std::span<const Vec2> p) {
    float a = 0.0f;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].cross(p[i]);
    return a * 0.5f;
}

bool is_convex(std::span<const Vec2> p) {
    if (p.size() < 4) return true;
    int sign = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        float z = (b - a).cross(c - b);
        // Straight corners have no turn direction, so they neither set the sign nor contradict it.
        if (z == 0.0f) continue;
        int s = z > 0 ? 1 : -1;
        if (sign && s != sign) return false;
        sign = s;
    }
    return true;
}

bool triangulate_polygon(std::span<const Vec2> points, uint32_t base, std::vector<uint32_t>& out) {
    size_t n = points.size();
    if (n < 3) return false;
    std::vector<uint32_t> idx(n);
    // Work counter-clockwise in y-down screen terms: positive area.
    bool flip = signed_area(points) < 0.0f;
    // Only the index order is reversed, so the output still refers to the caller's points, shifted
    // by base.
    for (size_t i = 0; i < n; ++i) idx[i] = static_cast<uint32_t>(flip ? n - 1 - i : i);
    size_t guard = 0;
    while (idx.size() > 3 && guard < n * n) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i, ++guard) {
            size_t ip = (i + idx.size() - 1) % idx.size(), in = (i + 1) % idx.size();
            Vec2 a = points[idx[ip]], b = points[idx[i]], c = points[idx[in]];
            if ((b - a).cross(c - b) <= 0.0f) continue;  // reflex or flat corner
            bool ear = true;
            for (size_t k = 0; k < idx.size() && ear; ++k) {
                if (k == ip || k == i || k == in) continue;
                if (inside_triangle(points[idx[k]], a, b, c)) ear = false;
            }
            if (!ear) continue;
            out.insert(out.end(), {base + idx[ip], base + idx[i], base + idx[in]});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            // The neighbour positions are out of date after the erase, so the search restarts from
            // the first corner.
            break;
        }
        if (!clipped) {
            // No ear: the outline crosses itself. Fan the rest so something still shows.
            for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {base + idx[0], base + idx[i], base + idx[i + 1]});
            // False here still leaves usable triangles in the list, whereas fewer than three
            // points add none.
            return false;
        }
    }
    if (idx.size() == 3) out.insert(out.end(), {base + idx[0], base + idx[1], base + idx[2]});
    return true;
}

}  // namespace kelvo
