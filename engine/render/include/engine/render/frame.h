#pragma once
// One frame as the renderer hands it to a backend: a single vertex and index stream, the passes in
// the order they run (render targets before what uses them, the logical canvas, the window, then
// the targets drawn ahead for the next frame), and the batches of each pass. Also what the recording backend keeps for tests.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace kelvo {

class CanvasItem;

// What a batch draws, for the per-stage timing: the world's backdrop (its parallax layers), the
// rest of the world, the post-process (offscreen passes that do not see the world's camera), the
// interface drawn over the window, the scale-up to the window and the swap, and bakes (targets
// drawn once) with texture uploads.
enum class FrameStage : uint8_t { World, Backdrop, Post, Overlays, Present, Bake, Count };
inline constexpr int FRAME_STAGE_COUNT = static_cast<int>(FrameStage::Count);
// The stages' names as the probe prints them.
inline constexpr const char* FRAME_STAGE_NAMES[FRAME_STAGE_COUNT] = {"world", "backdrop", "post", "overlays", "present", "bake"};

// Milliseconds each stage took, the GL work finished at every change of stage (timing costs
// some speed, so it is only measured when asked for).
struct FrameTiming {
    double ms[FRAME_STAGE_COUNT] = {};
    double& operator[](FrameStage s) { return ms[static_cast<int>(s)]; }
    double operator[](FrameStage s) const { return ms[static_cast<int>(s)]; }
};

// A scissor rectangle.
struct ClipRect {
    int x = 0, y = 0, width = 0, height = 0;  // texels of the pass, y down from the top
    bool operator==(const ClipRect&) const = default;
};

// One draw call: a run of indices sharing texture, material, blend mode and clip.
struct FrameBatch {
    uint32_t first_index = 0;
    uint32_t index_count = 0;
    Texture* texture = nullptr;
    ShaderMaterial* material = nullptr;
    BlendMode blend = BlendMode::Mix;
    bool clipped = false;
    ClipRect clip;
    uint8_t modes = 0;
    bool uv_outside = false;
    FrameStage stage = FrameStage::World;
    float cover = 0.0f;  // logical pixels the boxes of its calls cover, overlaps counted again

    // Keeps it to the pass's rows from `top`, `height` of them: clipped to them over the whole
    // width, or its own clip cut to them.
    void keep_rows(int top, int height, int pass_width) {
        if (!clipped) {
            clip = ClipRect{0, top, pass_width, height};
        } else {
            const int y = std::max(clip.y, top), end = std::min(clip.y + clip.height, top + height);
            clip.y = y;
            clip.height = std::max(0, end - y);
        }
        clipped = true;
    }
};

// One framebuffer drawn in turn: a render target, the logical canvas or the window.
struct FramePass {
    enum class Kind { Target, Canvas, Window };
    Kind kind = Kind::Canvas;
    std::string name;
    Texture* target = nullptr;  // what Target and Canvas passes draw into
    int pixel_width = 0, pixel_height = 0;
    Vec2 logical_size;
    bool clear = true;
    Color clear_color;
    int viewport_x = 0, viewport_y = 0;  // the window pass's letterboxed area, window pixels from the top
    int window_width = 0, window_height = 0;
    // The window pass first scales this texture (a render target) up over its area, as one
    // opaque quad; its batches then draw over it.
    Texture* scale_up = nullptr;
    // Whole pixels at a whole factor (the game's look, and a plain copy); linear in between.
    TextureFilter scale_up_filter = TextureFilter::Linear;
    FrameStage stage = FrameStage::World;
    size_t first_batch = 0;
    size_t batch_count = 0;
};

// One drawing call as placed on screen (kept only by the recording backend).
struct RecordedOp {
    DrawOpKind kind;
    const CanvasItem* item = nullptr;
    std::string item_name;
    size_t pass = 0;
    int layer = 0;
    Rect2 bounds;  // in the pass's logical pixels
    Color color;   // the call's colour times the item's modulate
    std::string text;
    std::string texture;  // texture name, empty for none
};

// Everything a backend needs for one frame.
struct FrameData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<FramePass> passes;
    std::vector<FrameBatch> batches;
    std::vector<RecordedOp> ops;
    double time = 0.0;

    void clear() {
        vertices.clear();
        indices.clear();
        passes.clear();
        batches.clear();
        ops.clear();
    }
};

}  // namespace kelvo
