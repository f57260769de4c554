#pragma once
// AmbientEffect: a small, endlessly animated drawing in a painting's backdrop (dust, smoke, birds,
// lanterns, shimmering sheets). Each effect is a parallax layer of its own: it scrolls at a factor
// of the camera's motion, repeats every PERIOD px along x, ignores its parent's transform and has
// an absolute order (its layer index, on the scale of draw_order::ambient).
//
// The owner creates it (AmbientFactory), calls configure() before adding it, adds it, and sets
// reduce_motion whenever that setting changes. The effect builds its items and drawing children
// once, when it is first readied, and animates on the tree's game time: the hit stop and the slow
// assist slow it too. Frozen, nothing advances; unfrozen, it carries on from the held time.
// Effects draw on no random source: every item comes from its index or a fixed table.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/io/image.h"
#include "engine/render/parallax_layer.h"

namespace kelvo {

class Canvas;
class ShaderMaterial;
class Texture;
struct BackgroundLook;

class AmbientEffect : public ParallaxLayer {
public:
    // Side of the soft dot the backdrop shares among its effects and procedural art.
    static constexpr int SOFT_DOT_SIZE = 24;
    // Two copies of the drawing, one period apart, always cover the screen: every period is wider
    // than the 640 px view.
    static constexpr int REPEAT_COPIES = 2;

    AmbientEffect();

    // What the owner hands over before adding the effect: its look (may be null), whether its
    // middle layer has transparent areas, the current reduced-motion choice and the shared soft dot
    // (null: effects draw plain circles instead). Runs on_reduce_motion_changed once, here.
    void configure(std::shared_ptr<const BackgroundLook> look, bool has_alpha_mid, bool reduce_motion,
                   std::shared_ptr<Texture> dot_tex = nullptr);

    // A white dot of `size` px whose alpha falls smoothly from the centre to nothing at the edge.
    static Image make_soft_dot_image(int size = SOFT_DOT_SIZE);
    static std::shared_ptr<Texture> make_soft_dot_texture(int size = SOFT_DOT_SIZE);

    // Freezes (true) or resumes the animation; resuming carries on from the held time.
    void set_reduce_motion(bool frozen);
    bool reduce_motion() const { return reduce_motion_; }
    bool is_animating() const { return !reduce_motion_; }
    // The animation clock in seconds of game time; it grows only while not frozen.
    double elapsed_time() const { return elapsed_time_; }

    // Set when the effect is readied: its registry name (or its painting's own id).
    const std::string& effect_id() const { return effect_id_; }
    bool has_alpha_mid() const { return has_alpha_mid_; }
    const std::shared_ptr<const BackgroundLook>& look() const { return look_; }
    const std::shared_ptr<Texture>& dot_tex() const { return dot_tex_; }
    // The absolute order the effect draws at.
    int draw_order() const { return layer(); }
    // The materials whose "flow_time" follows the clock, in registration order.
    const std::vector<std::shared_ptr<ShaderMaterial>>& shader_materials() const { return shaders_; }

    void ready() final;
    void process(double dt) final;

protected:
    // The layer settings every effect gives itself when it is readied.
    void set_layer_settings(std::string effect_id, Vec2 scroll, int order, float period);
    // Builds the fixed items and the drawing children; runs once, when the effect is readied, so
    // it may read has_alpha_mid(), look() and dot_tex().
    virtual void set_up() = 0;
    // Runs on every assignment of reduce_motion, the one configure makes included.
    virtual void on_reduce_motion_changed(bool /*frozen*/) {}
    // Runs once per unfrozen frame, after the clock has moved on by `dt`.
    virtual void tick_ambient(double /*dt*/) {}
    // Makes a material's "flow_time" follow the clock from now on (set at once); null and a
    // material already registered are ignored.
    void register_shader(const std::shared_ptr<ShaderMaterial>& material);

    // Stamps the soft dot stretched over the square of side 2·half centred on `at`, tinted by
    // `color`. Needs dot_tex(); effects choose their own stand-in when there is none.
    void stamp_dot(Canvas& canvas, Vec2 at, float half, Color color) const;

private:
    std::string effect_id_;
    bool reduce_motion_ = false;
    double elapsed_time_ = 0.0;
    bool has_alpha_mid_ = false;
    std::shared_ptr<const BackgroundLook> look_;
    std::shared_ptr<Texture> dot_tex_;
    std::vector<std::shared_ptr<ShaderMaterial>> shaders_;
};

}  // namespace kelvo
