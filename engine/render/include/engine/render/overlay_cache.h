#pragma once
// OverlayCache: the interface drawn over the window, kept as a picture while it stays the same.
// Text is hundreds of small quads (a glyph each), and a software rasterizer pays for every
// triangle it sets up far more than for the few pixels a glyph fills: the window pass's own
// batches cost about half a millisecond a frame for a line of help and the HUD. Once two frames in
// a row hand the window the same interface, those batches are painted (in a pass just ahead of the
// window) into a transparent picture of the window's size, and from then on the window draws
// that picture instead, as a few quads over the places that hold something, until anything in the
// interface changes: a vertex, a texture (or a new version of it), a blend mode or a clip.
//
// Only what "over" blending draws is kept (alpha blending of premultiplied colour gives the same
// result in one step or two); a batch with a shader of its own (which may move with time), a
// render target's texture (which changes without a new version), or another blend mode leaves the
// interface drawn as before.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/frame.h"

namespace kelvo {

class Texture;

class OverlayCache {
public:
    // Pixel boxes of the window pass, top-left origin, half-open.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        long long area() const { return static_cast<long long>(x1 - x0) * (y1 - y0); }
        bool operator==(const Box&) const = default;
    };
    // At most this many boxes are drawn from the picture; an interface spread wider is drawn as before.
    static constexpr size_t MAX_BOXES = 48;
    // Two boxes become one when their union wastes at most this many pixels over the two.
    static constexpr long long MERGE_SLACK = 4096;

    OverlayCache();
    ~OverlayCache();

    // Looks at the window pass (`frame.passes[window]`, whose batches must be the last of the
    // frame so far). When it draws what the picture holds, its batches are replaced by the
    // picture. When it draws what the last frame drew, the picture is painted first, in a pass
    // put in just ahead of the window (moving the window to `window + 1`), and then shown.
    void after_window(FrameData& frame, size_t window);

    // The boxes `batches` cover in a pass of `pass`'s size, merged; empty (nothing to draw) or
    // more than MAX_BOXES are both possible.
    static std::vector<Box> covered_boxes(const FrameData& frame, const FramePass& pass, size_t first_batch, size_t count);

    // Whether the last after_window() drew the window from the picture, whether it painted the
    // picture first, and the picture itself.
    bool drew_from_picture() const { return drew_from_picture_; }
    bool painted_now() const { return painted_now_; }
    const std::shared_ptr<Texture>& picture() const { return picture_; }

private:
    // What the window's interface draws: its batches' states and the vertices they draw, in order.
    struct BatchState {
        const Texture* texture;
        uint32_t version;
        uint32_t index_count;
        BlendMode blend;
        bool clipped;
        ClipRect clip;
        uint8_t modes;
        bool uv_outside;
        FrameStage stage;
        bool operator==(const BatchState&) const = default;
    };
    struct Key {
        int width = 0, height = 0;
        std::vector<BatchState> batches;
        std::vector<Vertex> vertices;
        bool same_as(const Key& o) const;
        void clear() {
            width = height = 0;
            batches.clear();
            vertices.clear();
        }
    };
    static bool cacheable(const FrameBatch& b);
    bool read_key(const FrameData& frame, const FramePass& pass);
    void paint(FrameData& frame, size_t window);
    void add_boxes(FrameData& frame, const FramePass& pass, FrameBatch& b, uint32_t color, uint32_t params) const;
    static void drop_window_batches(FrameData& frame, const FramePass& pass);
    void draw_picture(FrameData& frame, FramePass& pass);

    std::shared_ptr<Texture> picture_;
    Key now_, last_, painted_;
    std::vector<Box> boxes_;  // the painted picture's
    bool painted_valid_ = false;
    bool too_wide_ = false;  // the last frame's interface, the same as this one's, has too many boxes
    bool painted_now_ = false;
    bool drew_from_picture_ = false;
    std::vector<FrameBatch> scratch_;
};

}  // namespace kelvo
