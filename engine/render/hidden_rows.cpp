// What an opaque drawing hides is not drawn under it.
//
// A room's tiles are laid opaque over the backdrop: where a floor runs across the whole screen,
// every layer drawn before it (the sky, the far hills, the sea) is filled there and then replaced
// whole, which a software rasterizer pays in full. So once a pass is emitted, the rows at its top
// and bottom that opaque rectangles drawn later cover from edge to edge are cut from everything
// drawn before those rectangles, by its scissor. Nothing can tell: an opaque drawing writes its
// pixels without reading what was there, so whatever lay under it never shows.

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/render/shader.h"

namespace kelvo {

namespace {

// A drawing hides what is under it only if it writes every pixel it covers: opaque, and through a
// program that never leaves a pixel unwritten.
bool hides(const FrameBatch& b) {
    if (b.blend != BlendMode::Opaque) return false;
    if (!b.material) return true;
    const Shader* s = b.material->shader().get();
    return s && !s->failed() && s->source().find("discard") == std::string::npos;
}

// A pixel row's or column's span [first, end) whose centres lie strictly within [lo, hi]: those
// a rectangle covers whatever the rasterizer's rule for its edges.
std::pair<int, int> centres_within(float lo, float hi) {
    return {static_cast<int>(std::floor(lo - 0.5f)) + 1, static_cast<int>(std::ceil(hi - 0.5f))};
}

}  // namespace

void Renderer::clip_hidden_rows(FramePass& pass) {
    if (!hide_covered_rows_ || pass.kind == FramePass::Kind::Window || pass.batch_count < 2) return;
    const int width = pass.pixel_width, height = pass.pixel_height;
    if (width <= 0 || height <= 0) return;
    const float sx = static_cast<float>(width) / std::max(pass.logical_size.x, 1.0f);
    const float sy = static_cast<float>(height) / std::max(pass.logical_size.y, 1.0f);
    // Per pixel row, the column spans covered by the opaque rectangles seen so far (from the last
    // batch back), and how many rows from the top and from the bottom they cover whole.
    const size_t first = pass.first_batch, end = pass.first_batch + pass.batch_count;
    if (std::none_of(frame_.batches.begin() + static_cast<std::ptrdiff_t>(first),
                     frame_.batches.begin() + static_cast<std::ptrdiff_t>(end), hides))
        return;
    std::vector<std::vector<std::pair<int, int>>>& rows = hidden_spans_;
    rows.resize(static_cast<size_t>(height));
    for (auto& spans : rows) spans.clear();
    int top = 0, bottom = height;
    auto whole = [&](int r) {
        auto& spans = rows[static_cast<size_t>(r)];
        std::sort(spans.begin(), spans.end());
        int reach = 0;
        for (auto [a, b] : spans) {
            if (a > reach) return false;
            reach = std::max(reach, b);
        }
        return reach >= width;
    };
    auto add_rectangles = [&](const FrameBatch& b) {
        bool added = false;
        for (uint32_t k = 0; k + 5 < b.index_count; k += 6) {
            const uint32_t* i = frame_.indices.data() + b.first_index + k;
            // Two triangles over one axis-aligned rectangle: corners on the box's corners, and
            // together as large as it.
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (int j = 0; j < 6; ++j) {
                const Vertex& v = frame_.vertices[i[j]];
                x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
            }
            constexpr float EPS = 1e-3f;
            bool corners = true;
            float area = 0.0f;
            for (int t = 0; t < 6; t += 3) {
                const Vertex &a = frame_.vertices[i[t]], &c = frame_.vertices[i[t + 1]], &d = frame_.vertices[i[t + 2]];
                for (const Vertex* v : {&a, &c, &d})
                    corners = corners && (std::abs(v->x - x0) < EPS || std::abs(v->x - x1) < EPS) &&
                              (std::abs(v->y - y0) < EPS || std::abs(v->y - y1) < EPS);
                area += std::abs((c.x - a.x) * (d.y - a.y) - (d.x - a.x) * (c.y - a.y)) * 0.5f;
            }
            const float box = (x1 - x0) * (y1 - y0);
            if (!corners || box <= 0.0f || std::abs(area - box) > box * 1e-3f) continue;
            float px0 = x0 * sx, px1 = x1 * sx, py0 = y0 * sy, py1 = y1 * sy;
            if (b.clipped) {
                px0 = std::max(px0, static_cast<float>(b.clip.x));
                px1 = std::min(px1, static_cast<float>(b.clip.x + b.clip.width));
                py0 = std::max(py0, static_cast<float>(b.clip.y));
                py1 = std::min(py1, static_cast<float>(b.clip.y + b.clip.height));
            }
            auto [c0, c1] = centres_within(px0, px1);
            auto [r0, r1] = centres_within(py0, py1);
            c0 = std::max(c0, 0), c1 = std::min(c1, width), r0 = std::max(r0, top), r1 = std::min(r1, bottom);
            if (c0 >= c1 || r0 >= r1) continue;
            for (int r = r0; r < r1; ++r) rows[static_cast<size_t>(r)].emplace_back(c0, c1);
            added = true;
        }
        if (!added) return;
        while (top < bottom && whole(top)) ++top;
        while (bottom > top && whole(bottom - 1)) --bottom;
    };
    for (size_t n = end; n-- > first;) {
        FrameBatch& b = frame_.batches[n];
        // What shows of the pass: the rows between the covered ones.
        if (top > 0 || bottom < height) b.keep_rows(top, bottom - top, width);
        if (hides(b) && b.index_count >= 6) add_rectangles(b);
    }
}

}  // namespace kelvo
