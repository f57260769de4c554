#pragma once
// RenderTarget: its subtree is drawn offscreen into a texture instead of onto the screen, at a
// chosen size and render scale, every frame or once (a bake). The texture can then be drawn
// anywhere (a Sprite2D, a material parameter). A target inside another target is drawn first and
// is not composited into its parent; only what uses its texture shows it.

#include <memory>

#include <optional>

#include "engine/core/color.h"
#include "engine/render/frame.h"
#include "engine/scene/canvas_layer.h"

namespace kelvo {

class Texture;

class RenderTarget : public CanvasLayer {
public:
    enum class UpdateMode { Always, Once, Disabled };
    enum class ClearMode { Transparent, Color, Never };

    // `width` by `height` logical pixels, rendered at `scale` texels per pixel.
    RenderTarget(std::string name, int width, int height, float scale = 1.0f);

    void set_size(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 size() const { return Vec2(static_cast<float>(width_), static_cast<float>(height_)); }
    // Texels per logical pixel (0.5 renders at half resolution).
    void set_render_scale(float s);
    float render_scale() const { return scale_; }
    // Draws at exactly this many texels (each at least 1) whatever the render scale, the logical
    // size stretched over them, until set_render_scale() is called again.
    void set_pixel_size(int pixel_width, int pixel_height);
    int pixel_width() const;
    int pixel_height() const;

    void set_update_mode(UpdateMode m) { mode_ = m, pending_once_ = true; }
    UpdateMode update_mode() const { return mode_; }
    // In Once mode, draws again on the next frame.
    void request_update() { pending_once_ = true; }
    void set_clear(ClearMode mode, Color color = Color::black()) { clear_mode_ = mode, clear_color_ = color; }
    ClearMode clear_mode() const { return clear_mode_; }
    Color clear_color() const { return clear_mode_ == ClearMode::Transparent ? Color::transparent() : clear_color_; }

    // The result, valid from the first frame that drew it on. Drawn inside its own subtree it
    // shows nothing (a target cannot read itself while being drawn).
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    // Renderer's question each frame: draw this target now? Consumes a pending Once update.
    bool take_update();
    // Frames this target has been drawn.
    uint64_t draw_count() const { return draws_; }
    // Drawn after the window instead of before the canvas, for the next frame to show: what it
    // shows is then a frame old, but no frame waits for it (a software rasterizer stalls the
    // frame until a picture drawn in it is finished, the moment a later pass reads it). For
    // pictures that change a little each frame; its first drawing is on time.
    void set_drawn_ahead(bool on) { drawn_ahead_ = on; }
    bool drawn_ahead() const { return drawn_ahead_; }

    // The stage its drawing is timed under, when not the one its pass would get (a bake, the
    // world, or a post-process), however often it is drawn.
    void set_timing_stage(FrameStage s) { timing_stage_ = s; }
    std::optional<FrameStage> timing_stage() const { return timing_stage_; }

private:
    void refresh_texture();
    int width_, height_;
    float scale_;
    int fixed_width_ = 0, fixed_height_ = 0;  // 0: the pixel size follows the render scale
    UpdateMode mode_ = UpdateMode::Always;
    ClearMode clear_mode_ = ClearMode::Transparent;
    Color clear_color_ = Color::black();
    bool pending_once_ = true;
    bool drawn_ahead_ = false;
    uint64_t draws_ = 0;
    std::optional<FrameStage> timing_stage_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace kelvo
