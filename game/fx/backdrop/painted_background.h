#pragma once
// PaintedBackground: the painted parallax backdrop of a level. It is itself the parallax layer of
// the painting's middle picture, and builds the look's other layers (textured or painted in code)
// and its ambient effects as child layers. Every textured picture is brushed once, into a bake
// target kept for the level's life; every other frame only the cheap live pass runs, once per
// picture at the texels it is shown with (target "Live" or "Live_<id>", drawn ahead for the next
// frame), and every copy of the layer shows that: the paint flows. The middle picture's copies are
// cut into "Tile<i>", "Opaque<i>" (its opaque rows, drawn unblended) and "Below<i>". Layers marked
// for it are clipped against the room's water where their copies land on screen. Procedural art is
// painted once into a bake of its own.
//
// Set level_id, look and texture before adding it; entering the tree builds everything once.
// Children keep fixed names: "Bake", "Bake_<id>", "Live", "Live_<id>", "Layer_<id>", "Tile<i>",
// and "ProceduralArt" inside its bake.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/parallax_layer.h"
#include "game/fx/ambient/background_look.h"

namespace kelvo {

class AmbientEffect;
class ProceduralLayerArt;
class CuadroRegistry;
class ClassRegistry;
class RenderTarget;
class ShaderMaterial;
class Sprite2D;
class Texture;

class PaintedBackground : public ParallaxLayer {
public:
    // The backdrop shown when nothing better is found, relative to the packaged root.
    static constexpr const char* DEFAULT_TEXTURE = "assets/fondos/taller.png";
    static constexpr const char* SHADER_PATH = "game/fx/shaders/brush_flow.frag";
    // What the copies of the middle picture are drawn with when the sky is laid in under them.
    static constexpr const char* SKY_SHADER_PATH = "game/fx/shaders/middle_over_sky.frag";
    // What the copies of a layer clipped against the water are drawn with.
    static constexpr const char* CLIP_SHADER_PATH = "game/fx/shaders/backdrop_water_clip.frag";
    // Two neighbouring copies of a repeated picture overlap by this much, so no seam shows.
    static constexpr float SEAM_OVERLAP = 1.0f;
    // The width of the view the repeat counts of textured layers are made to span.
    static constexpr float VIEW_WIDTH = 640.0f;
    // Clusters of one layer never repeat closer than this.
    static constexpr float MIN_CLUSTER_PERIOD = 760.0f;
    // Water zones the shader can clip against.
    static constexpr int WATER_CLIPS = 2;
    // The flowing paint is painted again every this many frames: it moves a fraction of a texel a
    // frame (a third of a screen pixel at most between two paintings, too little to see), and each
    // painting costs the frame a pass of its own.
    static constexpr int FLOW_PAINT_FRAMES = 2;

    PaintedBackground();
    ~PaintedBackground() override;

    // --- set before entering the tree ---
    std::string level_id;
    std::shared_ptr<const BackgroundLook> look;
    std::shared_ptr<Texture> texture;

    // Lays an opaque procedural sky, when it is the only thing behind the middle picture, into the
    // middle's own copies (drawn opaque) instead of drawing it as a layer of its own: the same
    // picture, and the screen is filled once where it was filled twice. Off, the sky is its layer.
    bool sky_in_middle = true;

    // --- the middle layer's settings when the look has no layer "medio" ---
    float target_height = 440.0f;
    Vec2 scroll{0.35f, 0.22f};
    float flow_speed = 0.25f;
    float bake_scale = 0.5f;
    float bake_radius_texels = 0.95f;
    float flow_strength_texels = 2.0f;

    // Freezes the flow and forwards the choice to every ambient effect still alive.
    void set_reduce_motion(bool on);
    bool reduce_motion() const { return reduce_motion_; }
    void set_enabled_flow(bool on) { enabled_flow_ = on; }
    bool is_flowing() const { return enabled_flow_ && !reduce_motion_; }

    // Lights every live material: amount clamped to 0..1, brightness to 0.3..1.6.
    void set_stage_light(Color tint, float amount, float brightness = 1.0f);
    Color stage_light_tint() const { return light_tint_; }
    float stage_light_amount() const { return light_amount_; }
    float stage_light_brightness() const { return light_brightness_; }

    // The parallax layer of an id ("medio" is the background itself); null when none was built.
    ParallaxLayer* get_layer(std::string_view id) const;
    // The first ambient effect whose effect_id is `id`; null when none.
    AmbientEffect* get_ambient(std::string_view id) const;
    const std::map<std::string, ParallaxLayer*, std::less<>>& layers() const { return layers_; }
    const std::vector<AmbientEffect*>& ambient_nodes() const { return ambient_; }

    float tile_width() const { return tile_width_; }
    float flow_time() const { return flow_time_; }
    bool has_alpha_mid() const { return has_alpha_mid_; }
    // The middle layer's live material (null before the build).
    const std::shared_ptr<ShaderMaterial>& middle_material() const { return mid_material_; }
    // The layer laid into the middle's copies (see sky_in_middle), hidden as a layer; null while
    // each layer is drawn on its own.
    ParallaxLayer* sky_drawn_in_middle() const { return sky_laid_ ? sky_layer_ : nullptr; }
    // The materials clipped against the water (those the layers' copies are drawn with), in
    // building order.
    const std::vector<std::shared_ptr<ShaderMaterial>>& water_clipped() const { return water_clipped_; }
    // Every live material, in building order.
    std::vector<std::shared_ptr<ShaderMaterial>> live_materials() const;

    // The clip values of the first two water zones of the tree, in world pixels: (left, surface,
    // right, bottom); a missing one is all zeros.
    using WaterClip = std::array<float, 4>;
    std::array<WaterClip, WATER_CLIPS> water_clips() const;

    void ready() override;
    void process(double dt) override;

private:
    struct Flow {
        std::shared_ptr<ShaderMaterial> material;
        float speed = 0.0f;
        float time = 0.0f;
    };
    struct Graded {
        std::shared_ptr<ShaderMaterial> material;
        Color base_tint;
        Color base_haze;
        float base_brightness = 1.0f;
    };

    // What a layer's sprites show: the picture and the material to draw it with.
    struct Shown {
        std::shared_ptr<Texture> texture;
        std::shared_ptr<ShaderMaterial> material;
    };

    // A layer's procedural art, painted once: the picture, where its texel (0, 0) lies in the
    // layer, its size, the height of the layer's rows, and whether it is opaque over all of them
    // and every column of its repeat period.
    struct ArtBake {
        ParallaxLayer* layer = nullptr;
        std::shared_ptr<Texture> picture;
        Vec2 origin;
        Vec2 size;
        float span_height = 0.0f;
        bool opaque = false;
    };

    void build();
    void lay_sky_into_middle(const BackgroundLayerSpec* mid, int mid_z);
    void push_sky_view();
    // Draws the sky inside the middle's copies, or as its own layer again.
    void lay_sky(bool laid);
    Shown show_live(const std::shared_ptr<Texture>& picture, float shown_scale, const std::shared_ptr<ShaderMaterial>& live,
                    const std::string& name);
    void bake_art(std::unique_ptr<ProceduralLayerArt> art, ParallaxLayer& layer, const BackgroundLayerSpec& spec, float period);
    std::string root() const;
    std::shared_ptr<Texture> load_existing(const std::string& path, bool* exists = nullptr) const;
    // The middle picture's copies; the rows `opaque` (its own pixels, see opaque_middle_rows) are
    // drawn unblended.
    void build_middle(const BackgroundLayerSpec* spec, const std::shared_ptr<Texture>& picture, bool sky_behind,
                      const std::optional<std::pair<float, float>>& opaque);
    ParallaxLayer* build_layer(const BackgroundLayerSpec& spec);
    // The rows of the middle layer (its own pixels) that are opaque across its whole width, or
    // none: the layers behind it are not drawn there.
    std::optional<std::pair<float, float>> opaque_middle_rows(const BackgroundLayerSpec* spec, const Texture& picture,
                                                              bool sky_behind) const;
    std::shared_ptr<Texture> bake(const std::shared_ptr<Texture>& source, const std::string& name, float scale, float radius,
                                  bool alpha, const Rect2* region);
    std::shared_ptr<ShaderMaterial> live_material(const std::shared_ptr<Texture>& shown, float flow_strength, bool alpha,
                                                  const BackgroundLayerSpec* spec, bool sky);
    void push_water_clips();

    bool reduce_motion_ = false;
    bool enabled_flow_ = true;
    uint64_t flow_frames_ = 0;
    float flow_time_ = 0.0f;
    float tile_width_ = 0.0f;
    bool has_alpha_mid_ = false;
    Color light_tint_ = Color::white();
    float light_amount_ = 0.0f;
    float light_brightness_ = 1.0f;
    std::shared_ptr<const BackgroundLook> resolved_look_;
    std::shared_ptr<Texture> dot_tex_;
    std::shared_ptr<class Shader> shader_;
    std::shared_ptr<class Shader> live_shader_;  // the same without the brush, for the live pass
    std::shared_ptr<class Shader> clip_shader_;
    std::shared_ptr<class Shader> sky_shader_;
    std::shared_ptr<ShaderMaterial> mid_material_;
    std::vector<ArtBake> art_bakes_;
    ParallaxLayer* sky_layer_ = nullptr;
    std::shared_ptr<ShaderMaterial> sky_material_;
    std::vector<Sprite2D*> sky_pieces_;
    bool sky_laid_ = false;
    Vec2 sky_origin_;
    float sky_rows_ = 0.0f;
    std::vector<Flow> flows_;
    std::vector<Graded> graded_;
    std::vector<std::shared_ptr<ShaderMaterial>> water_clipped_;
    std::map<std::string, ParallaxLayer*, std::less<>> layers_;
    std::vector<AmbientEffect*> ambient_;
    std::vector<WeakRef<AmbientEffect>> ambient_refs_;
    std::vector<RenderTarget*> live_targets_;
};

}  // namespace kelvo
