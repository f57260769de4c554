#include "game/devtools/readability/room_edges.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/devtools/readability/contrast.h"

namespace kelvo::legibility {

namespace {

// How far a cell's drawing may spill past its square (painted tiles, outlines, props a little bigger
// than their cell), and how far from a seam the parallax jump still shows.
constexpr int CELL_SPILL = 3;
constexpr int SEAM_REACH = 3;

struct Grid {
    int w = 0, h = 0;
    std::vector<float> lum;
    std::vector<char> masked;
    float at(int x, int y) const { return lum[static_cast<size_t>(y * w + x)]; }
    bool off(int x, int y) const { return masked[static_cast<size_t>(y * w + x)] != 0; }
};

Grid read(const Image& room, const std::vector<std::string>& rows, const EdgeSearch& search) {
    Grid g;
    g.w = room.width();
    g.h = room.height();
    g.lum.resize(static_cast<size_t>(g.w * g.h));
    g.masked.assign(static_cast<size_t>(g.w * g.h), 0);
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) g.lum[static_cast<size_t>(y * g.w + x)] = relative_luminance(room.get_pixel(x, y));
    const auto mask = [&g](int x0, int y0, int x1, int y1) {
        for (int y = std::max(0, y0); y < std::min(g.h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(g.w, x1); ++x) g.masked[static_cast<size_t>(y * g.w + x)] = 1;
    };
    const int t = search.tile;
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] != '.') {
                const int x = static_cast<int>(c) * t, y = static_cast<int>(r) * t;
                mask(x - CELL_SPILL, y - CELL_SPILL, x + t + CELL_SPILL, y + t + CELL_SPILL);
            }
    for (int s : search.seams_x) mask(s - SEAM_REACH, 0, s + SEAM_REACH, g.h);
    for (int s : search.seams_y) mask(0, s - SEAM_REACH, g.w, s + SEAM_REACH);
    return g;
}

float ratio_of(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

// The edges across direction u (columns when `vertical`), found as runs along v. `lum(u, v)` and
// `off(u, v)` read the grid in that frame.
template <class Lum, class Off>
void scan(bool vertical, int nu, int nv, const Lum& lum, const Off& off, const EdgeSearch& search,
          std::vector<StraightEdge>& out) {
    // The step at u is the two pixels before against the two from u on: the post-process softens an
    // edge over a pixel or two.
    const auto step = [&](int u, int v, int& sign) {
        const float before = 0.5f * (lum(u - 2, v) + lum(u - 1, v));
        const float after = 0.5f * (lum(u, v) + lum(u + 1, v));
        sign = after > before ? 1 : -1;
        return ratio_of(before, after);
    };
    for (int u = 3; u + 2 < nu; ++u) {
        int start = -1, last = -1, run_sign = 0, count = 0;
        float sum = 0.0f;
        const auto close = [&]() {
            if (start >= 0 && last - start + 1 >= search.min_length)
                out.push_back(StraightEdge{vertical, u, start, last, sum / static_cast<float>(std::max(1, count))});
            start = last = -1;
            count = 0;
            sum = 0.0f;
        };
        for (int v = 0; v < nv; ++v) {
            bool hit = false;
            int sign = 0;
            float r = 1.0f;
            if (!off(u - 2, v) && !off(u + 1, v)) {
                r = step(u, v, sign);
                int s_prev = 0, s_next = 0;
                // Only where the step is at its sharpest across the edge, so one edge gives one line.
                hit = r >= search.min_step && r >= step(u - 1, v, s_prev) && r > step(u + 1, v, s_next);
            }
            if (hit && start >= 0 && (sign != run_sign || v - last > search.max_gap + 1)) close();
            if (!hit) {
                if (start >= 0 && v - last > search.max_gap) close();
                continue;
            }
            if (start < 0) {
                start = v;
                run_sign = sign;
            }
            last = v;
            sum += r;
            ++count;
        }
        close();
    }
}

}  // namespace

std::vector<StraightEdge> straight_edges(const Image& room, const std::vector<std::string>& rows, const EdgeSearch& search) {
    std::vector<StraightEdge> out;
    if (room.width() < 8 || room.height() < 8) return out;
    const Grid g = read(room, rows, search);
    scan(
        true, g.w, g.h, [&g](int u, int v) { return g.at(u, v); }, [&g](int u, int v) { return g.off(u, v); }, search, out);
    scan(
        false, g.h, g.w, [&g](int u, int v) { return g.at(v, u); }, [&g](int u, int v) { return g.off(v, u); }, search, out);
    std::sort(out.begin(), out.end(), [](const StraightEdge& a, const StraightEdge& b) { return a.to - a.from > b.to - b.from; });
    return out;
}

std::string describe(const StraightEdge& edge) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s %c=%d %c=%d..%d (%.2f)", edge.vertical ? "vertical" : "horizontal",
                  edge.vertical ? 'x' : 'y', edge.at, edge.vertical ? 'y' : 'x', edge.from, edge.to,
                  static_cast<double>(edge.step));
    return buf;
}

}  // namespace kelvo::legibility
