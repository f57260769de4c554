#pragma once
// OilPost: the painted post-process every level is seen through. The level puts its whole world
// under world(); that is drawn into GameView at a fraction of the window's resolution, filtered by
// the oil shader into FilterView, and Screen shows the result over the whole logical screen. The
// layer also carries the level's colour grade, the light of the painting's stain and short
// flashes on strong hits. Overlays stay on canvas layers of their own above it, never filtered.
//
// Nodes: OilPost (canvas layer OIL_POST, group "oil_post") > FilterView (render target) >
// [OilRect (the shader's rectangle), GameView (render target, sampled as "view_tex") > World],
// then Screen. Both targets keep a logical 640 x 360 canvas over their pixels, so input, physics
// and the camera work in logical pixels whatever the render scale.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/color.h"
#include "engine/core/signal.h"
#include "engine/scene/canvas_layer.h"
#include "game/records/grade_preset.h"

namespace kelvo {

class Node2D;
class PauseWatch;
class RenderTarget;
class Shader;
class Texture;
class ShaderMaterial;
class GameData;
struct CuadroDef;
struct LevelGrades;

class OilPost : public CanvasLayer {
public:
    // The group the feedback effects find the post-process by.
    static constexpr const char* GROUP = "oil_post";
    // The oil shader, relative to the packaged root.
    static constexpr const char* SHADER = "game/fx/shaders/oil_living.frag";
    // The level whose grade stands in for an unknown one.
    static constexpr const char* FALLBACK_GRADE = "taller";
    // The highest flash amount.
    static constexpr float MAX_FLASH = 0.24f;
    // Least time between the starts of two flashes, and the span a flash may last.
    static constexpr double MIN_FLASH_INTERVAL = 0.36;
    static constexpr double MIN_FLASH_DURATION = 0.03;
    static constexpr double MAX_FLASH_DURATION = 0.16;
    // The painterly smoothing's grid: 3 by 3 samples, or only its centre and corners.
    static constexpr int FULL_TAPS = 3;
    static constexpr int FAST_TAPS = 2;
    // Pixel size of both targets until the first resize.
    static constexpr int FIRST_WIDTH = 320;
    static constexpr int FIRST_HEIGHT = 180;
    // The largest target side: many drivers refuse bigger textures, and a huge render scale
    // would overflow the pixel count.
    static constexpr int MAX_TARGET_SIDE = 8192;
    // The built-in grade, last step of the fallback chain.
    static constexpr GradePreset DEFAULT_GRADE{};

    // Pixel size of the render targets.
    struct PixelSize {
        int width = 0;
        int height = 0;
        bool operator==(const PixelSize&) const = default;
    };

    // A painting's definition by id, or null.
    using DefLookup = std::function<std::shared_ptr<const CuadroDef>(std::string_view)>;
    // The window's physical pixels per logical pixel; nullopt while there is no window.
    using WindowScale = std::function<std::optional<float>()>;

    // What the post-process needs from the game, handed in so tests can stand in for it.
    struct Sources {
        std::shared_ptr<const LevelGrades> grades;  // null: no grade record
        DefLookup defs;                             // empty: no definitions
        WindowScale window_scale;                   // empty: the tree's window (none: sizes kept)
        bool android = false;                       // the platform's answer for default_fast()
    };

    // The grade record and paintings of `data` (none when null; `data` must outlive the
    // post-process), the app's window and the running platform.
    static Sources game_sources(const GameData* data);

    // With game_sources() of no data (what the class registry makes): the grade record and the
    // paintings are taken from the tree's GameData on entering it.
    OilPost();
    explicit OilPost(Sources sources);
    ~OilPost() override;

    // The cheaper two-tap filter is the default on Android only.
    static bool default_fast(bool android = runs_on_android());
    // The platform's answer: whether the game runs on Android.
    static bool runs_on_android();
    // Whether the sources said the game runs on Android.
    bool on_android() const { return sources_.android; }

    // --- exported settings: each setter stores and pushes to the shader at once ---
    float kuwahara_radius() const { return kuwahara_radius_; }
    void set_kuwahara_radius(float v);
    float anisotropy() const { return anisotropy_; }
    void set_anisotropy(float v);
    float canvas_strength() const { return canvas_strength_; }
    void set_canvas_strength(float v);
    float flow_strength() const { return flow_strength_; }
    void set_flow_strength(float v);
    float detail_preserve() const { return detail_preserve_; }
    void set_detail_preserve(float v);
    // Two taps when fast, three otherwise.
    bool fast() const { return fast_; }
    void set_fast(bool v);
    // Seconds of flow per second of play (read each frame).
    float flow_speed = 0.35f;
    // Fraction of the window's physical resolution the world is drawn at, never above the logical
    // screen's; read each frame and taken as set (the "--oil-scale=" switch refuses values that
    // are no positive number).
    float render_scale = 0.5f;
    bool enabled() const { return enabled_; }
    // Off: the world passes through unfiltered and the flow stops.
    void set_enabled(bool on);

    // --- grade ---
    const std::string& level_grade() const { return level_grade_; }
    // Chooses the level's grade (the id if any source knows it, else "taller") and pushes its
    // eleven values. May be called before the post-process enters the tree.
    void set_grade(std::string_view level_id);
    // A level's preset: its definition's grade, the record's preset for it, the definition of
    // "taller", the record's "taller", then DEFAULT_GRADE. Definition grades are read on each call
    // (a bad one warns each time).
    static GradePreset grade_preset(std::string_view level_id, const DefLookup& defs, const LevelGrades* record);

    // --- light and flash ---
    // The stain's light: tint (its red, green and blue), amount (clamped to 0..1), brightness.
    void set_light(Color tint, float amount, float brightness);
    // A short screen flash; false (nothing changes) under reduced motion, while the last one's
    // interval runs (unless this one is stronger, as a boss's death after the blow that killed it),
    // or for a strength of 0 or less. Peak up to MAX_FLASH, duration clamped.
    bool flash(float strength = 0.18f, float duration = 0.09f, Color tint = Color{1.0f, 0.96f, 0.86f});
    double flash_time_left() const { return flash_left_; }
    double flash_duration() const { return flash_duration_; }
    float flash_peak() const { return flash_peak_; }
    double flash_cooldown() const { return flash_cooldown_; }

    // --- state ---
    bool is_flowing() const { return enabled_ && !reduce_motion_; }
    // The post-process's own copy of the reduced-motion setting.
    bool reduce_motion() const { return reduce_motion_; }
    double flow_time() const { return flow_time_; }
    // Pixel size of both targets; 0 x 0 until the first resize.
    PixelSize current_render_size() const { return size_; }
    // The targets' pixel size for a window of `window_scale` physical pixels per logical pixel
    // (below 1 counts as 1) and a render scale: the logical screen times the smaller of their
    // product and 1, each side rounded and at least 2.
    static PixelSize target_size(float window_scale, float render_scale);

    // Where the level puts its world.
    Node2D* world() const { return world_; }
    RenderTarget* game_view() const { return game_view_; }
    RenderTarget* filter_view() const { return filter_view_; }
    // The oil material itself, for direct parameter writes (the test room's "--oil-param="). Its
    // program follows fast() and enabled(): a write of "taps" reaches only as far as the program
    // does (the fast one has two taps at most), and "effect_on" reaches none while the
    // post-process is disabled, when it runs the plain pass-through.
    const std::shared_ptr<ShaderMaterial>& get_material_for_tests() const { return material_; }

    void enter_tree() override;
    void exit_tree() override;
    void process(double dt) override;

private:
    void push_all();
    void choose_program();
    void paint_canvas(int width, int height);
    void push_grade(const GradePreset& g);
    void resize_to_window();
    void advance_flash(double dt);
    void clear_flash();
    float flash_amount() const;
    void follow_settings();
    bool reduced_now() const;
    // Works the pass's "oil_" values out of the parameters they come from, as the material holds
    // them now (a setter's value or one written straight into it).
    void follow_params();

    Sources sources_;
    bool data_from_tree_ = false;  // made without data: the tree's GameData gives it on entering
    std::shared_ptr<Shader> full_program_, fast_program_, plain_program_;
    // The weave and vignette the filter reads, painted for the targets' size.
    std::shared_ptr<Texture> canvas_;
    std::shared_ptr<ShaderMaterial> material_;
    RenderTarget* filter_view_ = nullptr;
    RenderTarget* game_view_ = nullptr;
    Node2D* world_ = nullptr;
    PauseWatch* pause_watch_ = nullptr;
    Connection settings_link_;

    float kuwahara_radius_ = 0.62f;
    float anisotropy_ = 0.68f;
    float canvas_strength_ = 0.075f;
    float flow_strength_ = 0.72f;
    float detail_preserve_ = 0.45f;
    bool fast_ = false;
    bool enabled_ = true;
    bool reduce_motion_ = false;
    std::string level_grade_ = FALLBACK_GRADE;
    // The grade the level asked for, kept as asked: one asked for before the post-process found the
    // game's data (entering the tree) is chosen again once it has.
    std::string asked_grade_ = FALLBACK_GRADE;
    std::optional<std::pair<std::string, GradePreset>> chosen_grade_;  // the last grade set_grade read
    double flow_time_ = 0.0;
    PixelSize size_;
    double flash_left_ = 0.0;
    double flash_duration_ = 0.09;
    float flash_peak_ = 0.0f;
    double flash_cooldown_ = 0.0;
    // The peak of the flash that began the running interval.
    float interval_peak_ = 0.0f;
};

}  // namespace kelvo
