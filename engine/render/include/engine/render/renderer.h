#pragma once
// The engine's FrameRenderer. Each frame it walks the tree once: canvas layers by index, the world
// layer through its Camera2D, parallax copies, render targets as their own passes; it records the
// draw lists of items that asked for a redraw, places every list with its item's transform,
// modulate and z, and batches everything into one vertex stream. A new batch starts only when
// texture, shader, blend mode or clip changes. The 640x360 canvas is drawn offscreen and scaled
// up, letterboxed, into the window at the end, once, as one opaque quad; canvas layers from
// the interface index up (when one is set) are then drawn straight over the window, at its own
// resolution, so text and widgets stay sharp (while they hold still, from a picture of them: see
// OverlayCache). When all the canvas shows is one opaque render target filling it (a
// post-process's output), that target is scaled up instead and the canvas is not drawn at all.

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/frame.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/frame_capture.h"
#include "engine/scene/frame_renderer.h"

namespace kelvo {

class CanvasItem;
class CanvasLayer;
class Shader;
class ShaderMaterial;
class Camera2D;
class RenderBackend;
class RenderTarget;
class Node;
class OverlayCache;

// Counts for the last frame (an FPS overlay or a benchmark reads them).
struct FrameStats {
    int draw_calls = 0;  // every batch of every pass, the final stretch to the window included
    int passes = 0;
    int items = 0;
    int redrawn_items = 0;
    size_t vertices = 0;
    size_t indices = 0;
    // Pixels the frame's triangles cover in the passes they draw in (overdraw counts every time),
    // the scale-up to the window included. Counted only while timing is on.
    double pixels = 0.0;
    // Milliseconds per stage; filled only while timing is on (the swap is the shell's to add).
    FrameTiming timing;
};

struct OutlineSplit;

class Renderer : public FrameRenderer, public FrameCapture {
public:
    // Draws with OpenGL; needs the App's window (GL 3.3 core or GLES 3.0 context) to be current.
    // Defined in kelvo_render_gl, so only what links that library draws on GL.
    static std::unique_ptr<Renderer> create_gl();
    // Draws nothing and keeps what it would have drawn (recorded()), for tests without GL. Without
    // `record_ops` it keeps passes and batches but not the per-call records (cheaper).
    // Defined in kelvo_render_null.
    static std::unique_ptr<Renderer> create_null(bool record_ops = true);
    ~Renderer() override;

    void render_frame(SceneTree& tree, const Viewport& viewport) override;
    void render_frame(SceneTree& tree, const Viewport& viewport, const std::function<void()>& before_window) override;
    // Same, from any subtree root, at a given time for shaders (tests and tools).
    void render(Node& root, const Viewport& viewport, double time);

    const FrameStats& stats() const { return stats_; }
    // The last frame as handed to the backend (vertex stream, passes, batches).
    const FrameData& last_frame() const { return frame_; }
    // The last frame as the recording backend kept it; empty with GL.
    const FrameData& recorded() const;
    bool is_gl() const;

    // The colour the logical canvas is cleared to each frame.
    void set_clear_color(Color c) { clear_color_ = c; }
    // How the canvas is stretched to the window.
    void set_present_filter(TextureFilter f) { canvas_->set_filter(f); }
    // The logical 640x360 canvas as a texture (for a pause screen's frozen backdrop, say).
    const std::shared_ptr<Texture>& canvas_texture() const { return canvas_; }
    // Canvas layers of this index and above are drawn over the window at its resolution instead
    // of into the canvas; INT_MAX (the default) keeps every layer in the canvas.
    void set_interface_layer(int index) { interface_layer_ = index; }
    int interface_layer() const { return interface_layer_; }
    // Finishes the GL work at every change of stage and times it, and counts the pixels filled,
    // into stats(). Costs some speed: for probes.
    void set_timing(bool on) { timing_ = on; }
    bool timing() const { return timing_; }
    // An outlined item that holds still (the same drawing, tint and ink at the same place within a
    // pixel for half a second) is drawn as one quad of a picture of itself with its ink, painted
    // once, instead of its shapes and the outline's stamps every frame. On by default with GL.
    void set_still_pictures(bool on) { still_pictures_ = on; }
    // What opaque rectangles cover from edge to edge at a pass's top or bottom is not drawn under
    // them (on by default).
    void set_hide_covered_rows(bool on) { hide_covered_rows_ = on; }

    // Pixels of the logical canvas after the last frame, with every layer in it: when the
    // interface went to the window, or the canvas was skipped, the last tree is drawn again into
    // the canvas alone, as the whole logical picture.
    bool capture_canvas(Image& out);
    // Pixels of a render target's texture after the last frame that drew it.
    bool capture_target(const RenderTarget& target, Image& out);
    // Pixels of the whole window as the last frame drew it (before it was shown).
    bool capture_window(Image& out);
    bool save_canvas_png(const std::string& path) override;
    bool save_target_png(const RenderTarget& target, const std::string& path);
    // Writes the window to a PNG at the end of the next frame.
    void request_screenshot(std::string path) { screenshot_path_ = std::move(path); }

private:
    explicit Renderer(std::unique_ptr<RenderBackend> backend);

    struct ItemRef {
        CanvasItem* item;
        Transform2D xf;
        Color color;
        int z;
    };
    struct LayerRef {
        CanvasLayer* layer;  // null: the pass's world layer
        int index;
        int order;
        Transform2D xf;
        bool z_varies;
        int first_z;
        std::vector<ItemRef> items;
    };
    struct PassRef {
        RenderTarget* target;  // null: the logical canvas
        Camera2D* camera;
        Vec2 size;
        std::vector<int> layers;
    };

    void collect(Node& root);
    // True when `n` is an item drawn behind its parent.
    bool visit(Node* n, int pass, int layer, const Transform2D& xf, Color mod, int z);
    void visit_children(Node* n, int pass, int layer, const Transform2D& xf, Color mod, int z);
    int new_layer(int pass, CanvasLayer* layer, int index, const Transform2D& xf);
    int new_pass(RenderTarget* target, Vec2 size);
    Camera2D* camera_for(RenderTarget* target) const;
    void emit_pass(int pass_index);
    struct ItemCache;
    ItemCache& cache_of(CanvasItem& item);
    void emit_item(const ItemRef& ref, const Transform2D& layer_xf, int pass_out, int layer_index, FrameStage stage);
    // An outline's stamp: the list moved by `offset` (pass pixels), every vertex in `ink`.
    struct Stamp {
        Vec2 offset;
        Color ink;
    };
    // Where each command of a long recorded list takes its vertices from and what box they span,
    // in the item's space: so a command off the pass is never placed.
    struct CommandSpan {
        uint32_t first_vertex, end_vertex;
        Vec2 lo, hi;
    };
    static constexpr size_t SPAN_MIN_VERTICES = 256;
    // The spans of the item's list, worked out once per recording; null for a short list.
    static const std::vector<CommandSpan>* spans_of(ItemCache& cache);
    void emit_list(const DrawList& list, ShaderMaterial* item_mat, const Transform2D& xf, uint32_t tint, int pass_out,
                   FrameStage stage, const Stamp* stamp = nullptr, const std::vector<CommandSpan>* spans = nullptr);
    void emit_outline(const CanvasItem& item, ItemCache& cache, const Transform2D& xf, float alpha, int pass_out,
                      FrameStage stage);
    // The outline of a list of textured quads in one pass per quad; false (nothing drawn) for any
    // other drawing, which is stamped.
    bool emit_outline_quads(const DrawList& list, const Transform2D& xf, Color ink, float width, int pass_out, FrameStage stage);
    void record_ops(const DrawList& list, const CanvasItem& item, const Transform2D& xf, Color tint, int pass_out,
                    int layer_index);
    void paint_pictures();
    struct StillAtlas;
    void paint_stills();
    // False (and the item to be painted, once it has held still long enough) when it is not drawn
    // from its picture this frame.
    bool emit_still(const CanvasItem& item, ItemCache& cache, const Transform2D& xf, Color color, int pass_out, FrameStage stage);
    bool paint_still(const CanvasItem& item, ItemCache& cache, int& atlas_pass);
    bool still_fits(const CanvasItem& item, ItemCache& cache) const;
    void clip_to_layer_rows(FrameBatch& b, const FramePass& pass) const;
    void add_batch(FrameBatch want, size_t at);
    // Appends a quad (its corners in order around it, their texture coordinates) as two triangles
    // in one colour; where its indices start.
    size_t push_quad(const Vec2 (&corner)[4], const Vec2 (&uv)[4], uint32_t color, uint32_t params);
    void paint_pieces(CanvasItem& item, ItemCache& cache, int& budget);
    void emit_pieces(const ItemCache& cache, const Transform2D& xf, uint32_t tint, int pass_out, FrameStage stage);
    void emit_window(const Viewport& viewport, int main_pass);
    void emit_layers(int pass_index, int pass_out, bool interface);
    Texture* plain_copy_source(const FramePass& canvas) const;
    bool first_batch_replaces_all(const FramePass& pass) const;
    // Cuts from the pass's batches the rows at its edges that opaque rectangles drawn after them
    // cover whole (hidden_rows.cpp).
    void clip_hidden_rows(FramePass& pass);
    Texture* copied_target(const FramePass& canvas) const;
    void fold_canvas_into_source();
    void count_pixels();
    void draw(Node& root, const Viewport& viewport, double time, bool whole_canvas);

    std::unique_ptr<RenderBackend> backend_;
    // The interface over the window, kept as a picture while it holds still (GL only).
    std::unique_ptr<OverlayCache> overlay_cache_;
    FrameData* recorded_ = nullptr;
    FrameData frame_;
    FrameStats stats_;
    std::shared_ptr<Texture> canvas_;
    Color clear_color_ = Color::from_rgba8(0xe9, 0xdf, 0xc8);
    std::string screenshot_path_;
    int interface_layer_ = INT_MAX;
    bool timing_ = false;
    const std::function<void()>* before_window_ = nullptr;  // during render_frame only
    // What the last frame drew, for a capture that draws it again; whether the canvas then held
    // the whole picture.
    WeakRef<Node> last_root_;
    Viewport last_viewport_;
    double last_time_ = 0.0;
    bool canvas_whole_ = true;
    bool whole_canvas_ = false;  // this drawing keeps every layer in the canvas, with no window

    // Per-frame scratch, reused so a steady frame allocates nothing.
    std::vector<LayerRef> layers_;
    int layer_count_ = 0;
    std::vector<PassRef> passes_;
    int pass_count_ = 0;
    std::vector<int> pass_order_;
    std::vector<Camera2D*> cameras_;
    std::vector<std::pair<int, int>> sorted_layers_;
    bool has_batch_ = false;
    // The one-pass outlines' shader, a material for each quad outlined this frame (kept from frame
    // to frame, the first `outline_used_` in use) and scratch.
    std::shared_ptr<Shader> outline_shader_;
    std::vector<std::shared_ptr<ShaderMaterial>> outline_materials_;
    size_t outline_used_ = 0;
    bool outline_warm_ = false;
    struct ListQuad;
    struct GrownQuad;
    static bool as_quads(const DrawList& list, std::vector<ListQuad>& out);
    void warm_outline_shader();
    std::vector<ListQuad> outline_quads_;
    std::vector<GrownQuad> outline_grown_;
    std::vector<const DrawCommand*> outline_skip_;
    // What an outline inks in grown shapes and what it stamps (scratch).
    std::unique_ptr<OutlineSplit> outline_split_;
    // Pictures of still outlined items, an atlas per pixel density; the frame's number.
    bool still_pictures_ = false;
    std::vector<std::unique_ptr<StillAtlas>> still_atlases_;
    uint64_t frame_serial_ = 0;
    bool hide_covered_rows_ = true;
    // Per pixel row of a pass, the column spans opaque rectangles cover (scratch).
    std::vector<std::vector<std::pair<int, int>>> hidden_spans_;
    // The rows (canvas pixels) of the layer being emitted that a cover leaves to draw; none: all.
    std::optional<std::pair<float, float>> layer_rows_;
};

}  // namespace kelvo
