#include "engine/render/overlay_cache.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/render/texture.h"

namespace kelvo {

namespace {

OverlayCache::Box united(const OverlayCache::Box& a, const OverlayCache::Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Grows `into` over `other` when their union wastes few pixels over the two.
bool join(OverlayCache::Box& into, const OverlayCache::Box& other) {
    const OverlayCache::Box u = united(into, other);
    if (u.area() > into.area() + other.area() + OverlayCache::MERGE_SLACK) return false;
    into = u;
    return true;
}

// Folds `box` into the first box it joins, or keeps it apart.
void add_box(std::vector<OverlayCache::Box>& boxes, const OverlayCache::Box& box) {
    for (OverlayCache::Box& b : boxes)
        if (join(b, box)) return;
    boxes.push_back(box);
}

}  // namespace

OverlayCache::OverlayCache() = default;
OverlayCache::~OverlayCache() = default;

bool OverlayCache::Key::same_as(const Key& o) const {
    return width == o.width && height == o.height && batches == o.batches && vertices.size() == o.vertices.size() &&
           (vertices.empty() || std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(Vertex)) == 0);
}

bool OverlayCache::cacheable(const FrameBatch& b) {
    if (b.material) return false;
    if (b.texture && b.texture->is_render_target()) return false;
    return b.blend == BlendMode::Mix || b.blend == BlendMode::Premultiplied;
}

std::vector<OverlayCache::Box> OverlayCache::covered_boxes(const FrameData& frame, const FramePass& pass, size_t first_batch,
                                                           size_t count) {
    std::vector<Box> boxes;
    const float sx = pass.pixel_width / std::max(pass.logical_size.x, 1.0f);
    const float sy = pass.pixel_height / std::max(pass.logical_size.y, 1.0f);
    for (size_t bi = first_batch; bi < first_batch + count; ++bi) {
        const FrameBatch& b = frame.batches[bi];
        Box limit{0, 0, pass.pixel_width, pass.pixel_height};
        if (b.clipped) {
            limit.x0 = std::max(limit.x0, b.clip.x);
            limit.y0 = std::max(limit.y0, b.clip.y);
            limit.x1 = std::min(limit.x1, b.clip.x + b.clip.width);
            limit.y1 = std::min(limit.y1, b.clip.y + b.clip.height);
        }
        for (uint32_t k = 0; k + 2 < b.index_count; k += 3) {
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (uint32_t j = 0; j < 3; ++j) {
                const Vertex& v = frame.vertices[frame.indices[b.first_index + k + j]];
                x0 = std::min(x0, v.x * sx);
                y0 = std::min(y0, v.y * sy);
                x1 = std::max(x1, v.x * sx);
                y1 = std::max(y1, v.y * sy);
            }
            // Every pixel whose centre the triangle covers lies inside its box rounded outward,
            // kept within the pass before it becomes whole pixels (a stray vertex far out, or not
            // a number, cannot overflow them).
            auto within = [](float v, int lo, int hi) {
                if (!(v > static_cast<float>(lo))) return lo;
                if (!(v < static_cast<float>(hi))) return hi;
                return static_cast<int>(v);
            };
            const Box box{within(std::floor(x0), limit.x0, limit.x1), within(std::floor(y0), limit.y0, limit.y1),
                          within(std::ceil(x1), limit.x0, limit.x1), within(std::ceil(y1), limit.y0, limit.y1)};
            if (box.x0 >= box.x1 || box.y0 >= box.y1) continue;
            add_box(boxes, box);
        }
    }
    // Boxes that grew may now join each other.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < boxes.size() && !merged; ++i)
            for (size_t j = i + 1; j < boxes.size() && !merged; ++j)
                if (join(boxes[i], boxes[j])) {
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
    return boxes;
}

bool OverlayCache::read_key(const FrameData& frame, const FramePass& pass) {
    now_.clear();
    now_.width = pass.pixel_width;
    now_.height = pass.pixel_height;
    for (size_t bi = pass.first_batch; bi < pass.first_batch + pass.batch_count; ++bi) {
        const FrameBatch& b = frame.batches[bi];
        if (!b.index_count) continue;
        if (!cacheable(b)) return false;
        now_.batches.push_back({b.texture, b.texture ? b.texture->version() : 0u, b.index_count, b.blend, b.clipped,
                                b.clipped ? b.clip : ClipRect{}, b.modes, b.uv_outside, b.stage});
        for (uint32_t k = 0; k < b.index_count; ++k) now_.vertices.push_back(frame.vertices[frame.indices[b.first_index + k]]);
    }
    return !now_.batches.empty();
}

void OverlayCache::after_window(FrameData& frame, size_t window) {
    drew_from_picture_ = false;
    painted_now_ = false;
    FramePass& pass = frame.passes[window];
    // The window's batches are replaced in place: they must be the last ones.
    if (pass.first_batch + pass.batch_count != frame.batches.size() || !read_key(frame, pass)) {
        last_.clear();
        return;
    }
    if (painted_valid_ && now_.same_as(painted_)) {
        drop_window_batches(frame, pass);
        draw_picture(frame, pass);
        return;
    }
    if (!now_.same_as(last_)) {
        std::swap(now_, last_);
        too_wide_ = false;
        return;
    }
    // The same as the last frame: paint it, unless it spreads too wide to pay.
    if (too_wide_) return;
    std::vector<Box> boxes = covered_boxes(frame, pass, pass.first_batch, pass.batch_count);
    too_wide_ = boxes.size() > MAX_BOXES;
    if (too_wide_) return;
    boxes_ = std::move(boxes);
    std::swap(painted_, now_);
    painted_valid_ = true;
    painted_now_ = true;
    paint(frame, window);
    draw_picture(frame, frame.passes[window + 1]);
}

// The picture's pass, just ahead of the window, drawing the window's batches (moved into it)
// into the picture with the window's projection, over its boxes made transparent first.
void OverlayCache::paint(FrameData& frame, size_t window) {
    const FramePass& win = frame.passes[window];
    if (!picture_) {
        TextureOptions whole;
        whole.filter = TextureFilter::Nearest;
        picture_ = std::make_shared<Texture>(1, 1, TextureFormat::Rgba8, whole, "overlay_picture");
    }
    if (picture_->width() != win.pixel_width || picture_->height() != win.pixel_height || !picture_->is_render_target())
        picture_->make_render_target(win.logical_size, win.pixel_width, win.pixel_height);
    scratch_.assign(frame.batches.begin() + static_cast<std::ptrdiff_t>(win.first_batch), frame.batches.end());
    frame.batches.resize(win.first_batch);

    FramePass fp;
    fp.kind = FramePass::Kind::Target;
    fp.name = "overlay_picture";
    fp.target = picture_.get();
    fp.pixel_width = win.pixel_width;
    fp.pixel_height = win.pixel_height;
    fp.logical_size = win.logical_size;
    // Only the boxes are ever shown: they are wiped, the rest of the picture may hold anything.
    fp.clear = false;
    fp.stage = FrameStage::Overlays;
    fp.first_batch = frame.batches.size();
    FrameBatch wipe;
    wipe.blend = BlendMode::Opaque;
    wipe.modes = mode_bit(VertexMode::Solid);
    wipe.stage = FrameStage::Overlays;
    add_boxes(frame, win, wipe, 0x00000000u, static_cast<uint32_t>(VertexMode::Solid));
    frame.batches.push_back(wipe);
    frame.batches.insert(frame.batches.end(), scratch_.begin(), scratch_.end());
    fp.batch_count = frame.batches.size() - fp.first_batch;
    frame.passes.insert(frame.passes.begin() + static_cast<std::ptrdiff_t>(window), fp);
}

// One quad per box into `b`, in the pass's logical units, sampling the picture texel for pixel.
void OverlayCache::add_boxes(FrameData& frame, const FramePass& pass, FrameBatch& b, uint32_t color, uint32_t params) const {
    const float sx = pass.pixel_width / std::max(pass.logical_size.x, 1.0f);
    const float sy = pass.pixel_height / std::max(pass.logical_size.y, 1.0f);
    const float tw = static_cast<float>(pass.pixel_width), th = static_cast<float>(pass.pixel_height);
    b.first_index = static_cast<uint32_t>(frame.indices.size());
    b.index_count = 0;
    b.cover = 0.0f;
    for (const Box& box : boxes_) {
        const uint32_t base = static_cast<uint32_t>(frame.vertices.size());
        auto corner = [&](int x, int y) {
            const float px = static_cast<float>(x), py = static_cast<float>(y);
            frame.vertices.push_back(Vertex{px / sx, py / sy, px / tw, py / th, color, params});
        };
        corner(box.x0, box.y0);
        corner(box.x1, box.y0);
        corner(box.x1, box.y1);
        corner(box.x0, box.y1);
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) frame.indices.push_back(base + k);
        b.index_count += 6;
        b.cover += static_cast<float>(box.area()) / (sx * sy);
    }
}

// The window's batches, and the vertices and indices only they drew (the last of the stream:
// the window is drawn after every other pass), leave the frame.
void OverlayCache::drop_window_batches(FrameData& frame, const FramePass& pass) {
    const FrameBatch& first = frame.batches[pass.first_batch];
    const FrameBatch& last = frame.batches.back();
    uint32_t lowest = UINT32_MAX;
    for (size_t k = first.first_index; k < frame.indices.size(); ++k) lowest = std::min(lowest, frame.indices[k]);
    const bool at_end = last.first_index + last.index_count == frame.indices.size();
    const bool own_vertices =
        lowest != UINT32_MAX && std::none_of(frame.indices.begin(), frame.indices.begin() + first.first_index,
                                             [lowest](uint32_t i) { return i >= lowest; });
    if (at_end && own_vertices) {
        frame.indices.resize(first.first_index);
        frame.vertices.resize(lowest);
    }
    frame.batches.resize(pass.first_batch);
}

void OverlayCache::draw_picture(FrameData& frame, FramePass& pass) {
    drew_from_picture_ = true;
    pass.first_batch = frame.batches.size();
    pass.batch_count = 0;
    if (boxes_.empty()) return;
    FrameBatch b;
    b.texture = picture_.get();
    b.blend = BlendMode::Mix;
    b.modes = mode_bit(VertexMode::Textured);
    b.stage = FrameStage::Overlays;
    add_boxes(frame, pass, b, 0xffffffffu, static_cast<uint32_t>(VertexMode::Textured));
    frame.batches.push_back(b);
    pass.batch_count = 1;
}

}  // namespace kelvo
