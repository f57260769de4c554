#include "game/fx/oil/oil_post.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/app/platform.h"
#include "engine/core/screen.h"
#include "engine/render/canvas.h"
#include "engine/render/render_target.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/node2d.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/window_view.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/texture_rect.h"
#include "game/core/draw_order.h"
#include "game/core/game_data.h"
#include "game/core/settings.h"
#include "game/fx/juice/pause_watch.h"
#include "game/fx/oil/oil_canvas.h"
#include "game/records/cuadro_registry.h"
#include "game/records/level_grades.h"

namespace kelvo {

namespace {

// The pale canvas ground the whole game is painted on: what an empty spot of the world shows,
// as it does on the logical screen without the post-process.
constexpr Color CANVAS_GROUND = Color::from_rgba8(0xe9, 0xdf, 0xc8);
// Divides the flash by at least this many seconds, so a zero duration cannot divide by zero.
constexpr double MIN_FLASH_DIVISOR = 0.01;
// Frame times add up with rounding: a cooldown this close to zero has run out.
constexpr double COOLDOWN_EPSILON = 1e-6;

void set_up_target(RenderTarget& t) {
    t.set_pixel_size(OilPost::FIRST_WIDTH, OilPost::FIRST_HEIGHT);
    t.set_update_mode(RenderTarget::UpdateMode::Always);
    t.set_clear(RenderTarget::ClearMode::Color, CANVAS_GROUND);
    t.set_process_input(false);
}

// The filter's own rectangle: it writes every texel of its pass, so it replaces what is there
// rather than blending over it (no read of the target, and no clear ahead of it).
class FilterRect : public ColorRect {
public:
    using ColorRect::ColorRect;
    void paint(Canvas& canvas) override {
        canvas.set_blend_mode(BlendMode::Opaque);
        ColorRect::paint(canvas);
    }
};

int target_side(double v) {
    if (!(v >= 2.0)) return 2;  // also NaN
    if (v >= OilPost::MAX_TARGET_SIDE) return OilPost::MAX_TARGET_SIDE;
    return static_cast<int>(std::lround(v));
}

bool has_grade(const CuadroDef* def) { return def && def->grade.is_map() && !def->grade.as_map().empty(); }

// The oil program with its variant's switch ahead of the packaged text; a shader that failed
// to load is shared as it is, and draws the plain look.
std::shared_ptr<Shader> variant_of(const std::shared_ptr<Shader>& base, const char* defines, const char* label) {
    if (base->failed()) return base;
    return Shader::from_source(base->name() + " (" + label + ")", std::string(defines) + base->source());
}

std::shared_ptr<const CuadroDef> def_of(const OilPost::DefLookup& defs, std::string_view id) { return defs ? defs(id) : nullptr; }

float real_param(const ShaderMaterial& m, std::string_view name, float fallback) {
    const ShaderParam* p = m.param(name);
    return p && p->kind == ShaderParam::Kind::Real ? p->v[0] : fallback;
}

std::array<float, 3> vec3_param(const ShaderMaterial& m, std::string_view name) {
    const ShaderParam* p = m.param(name);
    if (!p || p->kind != ShaderParam::Kind::Vec3) return {1.0f, 1.0f, 1.0f};
    return {p->v[0], p->v[1], p->v[2]};
}

}  // namespace

OilPost::Sources OilPost::game_sources(const GameData* data) {
    Sources s;
    if (data) {
        s.grades = data->level_grades();
        const CuadroRegistry* cuadros = &data->cuadros();
        s.defs = [cuadros](std::string_view id) { return cuadros->get_def(id); };
    }
    s.android = runs_on_android();
    return s;
}

OilPost::OilPost() : OilPost(game_sources(nullptr)) { data_from_tree_ = true; }

OilPost::OilPost(Sources sources) : CanvasLayer("OilPost", draw_order::canvas::OIL_POST), sources_(std::move(sources)) {
    const std::shared_ptr<Shader> base = Shader::load(SHADER);
    full_program_ = variant_of(base, "#define OIL_TAPS 3\n", "completo");
    fast_program_ = variant_of(base, "#define OIL_TAPS 2\n", "rápido");
    plain_program_ = variant_of(base, "#define OIL_PLAIN\n", "sin efecto");
    material_ = std::make_shared<ShaderMaterial>(full_program_);

    auto filter = std::make_unique<RenderTarget>("FilterView", LOGICAL_WIDTH, LOGICAL_HEIGHT);
    set_up_target(*filter);
    filter_view_ = add_child(std::move(filter));

    auto rect = std::make_unique<FilterRect>(Color::white(), "OilRect");
    rect->set_size(Vec2(LOGICAL_WIDTH, LOGICAL_HEIGHT));
    rect->set_mouse_filter(MouseFilter::Ignore);
    set_item_material(*rect, material_);
    filter_view_->add_child(std::move(rect));

    auto view = std::make_unique<RenderTarget>("GameView", LOGICAL_WIDTH, LOGICAL_HEIGHT);
    set_up_target(*view);
    game_view_ = filter_view_->add_child(std::move(view));
    // The filter reads the world texel for texel at texel-exact places: a nearest read gives the
    // same colours for less than a filtered one costs a software rasterizer.
    game_view_->texture()->set_filter(TextureFilter::Nearest);
    world_ = game_view_->add<Node2D>("World");

    auto screen = std::make_unique<TextureRect>(filter_view_->texture(), "Screen");
    screen->set_expand(true);
    screen->set_stretch_mode(StretchMode::Scale);
    screen->set_size(Vec2(LOGICAL_WIDTH, LOGICAL_HEIGHT));
    screen->set_mouse_filter(MouseFilter::Ignore);
    add_child(std::move(screen));
    // A flash paused half-way would hold the whole pause white: the paused picture is unflashed,
    // and the flash goes on from where it was once the game runs again.
    pause_watch_ = add<PauseWatch>([this](bool held) {
        material_->set_param("flash_amount", held ? 0.0f : flash_amount());
        follow_params();
    });

    material_->set_param("view_tex", game_view_->texture());
    paint_canvas(FIRST_WIDTH, FIRST_HEIGHT);
    // Levels that never set a light or flash show the picture these give: no light, no flash.
    material_->set_param("light_tint", 1.0f, 1.0f, 1.0f);
    material_->set_param("light_amount", 0.0f);
    material_->set_param("light_brightness", 1.0f);
    material_->set_param("flash_tint", 1.0f, 1.0f, 1.0f);
    material_->set_param("flash_amount", 0.0f);
    set_fast(default_fast(sources_.android));
    follow_params();
}

OilPost::~OilPost() = default;

bool OilPost::default_fast(bool android) { return android; }

bool OilPost::runs_on_android() { return platform::name() == "Android"; }

void OilPost::set_kuwahara_radius(float v) {
    kuwahara_radius_ = v;
    material_->set_param("kuwahara_radius", v);
}

void OilPost::set_anisotropy(float v) {
    anisotropy_ = v;
    material_->set_param("anisotropy", v);
}

void OilPost::set_canvas_strength(float v) {
    canvas_strength_ = v;
    material_->set_param("canvas_strength", v);
}

void OilPost::set_flow_strength(float v) {
    flow_strength_ = v;
    material_->set_param("flow_strength", v);
}

void OilPost::set_detail_preserve(float v) {
    detail_preserve_ = v;
    material_->set_param("detail_preserve", v);
}

void OilPost::set_fast(bool v) {
    fast_ = v;
    // A float, like every other parameter, so a plain number can be written into it.
    material_->set_param("taps", static_cast<float>(v ? FAST_TAPS : FULL_TAPS));
    choose_program();
}

void OilPost::set_enabled(bool on) {
    enabled_ = on;
    material_->set_param("effect_on", on);
    choose_program();
}

void OilPost::choose_program() { material_->set_shader(!enabled_ ? plain_program_ : fast_ ? fast_program_ : full_program_); }

// --- grade ---

GradePreset OilPost::grade_preset(std::string_view level_id, const DefLookup& defs, const LevelGrades* record) {
    auto where = [](const CuadroDef& def) { return "CuadroDef «" + def.id + "», campo «grade»"; };
    if (auto def = def_of(defs, level_id); has_grade(def.get())) return GradePreset::from_value(def->grade, where(*def));
    if (record && record->has_grade(level_id)) return *record->preset_for(level_id);
    if (auto def = def_of(defs, FALLBACK_GRADE); has_grade(def.get())) return GradePreset::from_value(def->grade, where(*def));
    if (record)
        if (const GradePreset* p = record->preset_for(FALLBACK_GRADE)) return *p;
    return DEFAULT_GRADE;
}

void OilPost::set_grade(std::string_view level_id) {
    asked_grade_ = std::string(level_id);
    const LevelGrades* record = sources_.grades.get();
    const bool known = has_grade(def_of(sources_.defs, level_id).get()) || (record && record->has_grade(level_id));
    level_grade_ = known ? std::string(level_id) : std::string(FALLBACK_GRADE);
    // Entering the tree asks again for the grade the level chose: read it once, warn once.
    if (!chosen_grade_ || chosen_grade_->first != level_grade_)
        chosen_grade_.emplace(level_grade_, grade_preset(level_grade_, sources_.defs, record));
    push_grade(chosen_grade_->second);
}

void OilPost::push_grade(const GradePreset& g) {
    auto tint = [this](const char* name, const GradePreset::Tint& t) { material_->set_param(name, t[0], t[1], t[2]); };
    tint("grade_shadow_tint", g.shadow_tint);
    tint("grade_highlight_tint", g.highlight_tint);
    material_->set_param("grade_contrast", g.contrast);
    material_->set_param("grade_saturation", g.saturation);
    material_->set_param("grade_impasto_sat", g.impasto_sat);
    material_->set_param("grade_lift", g.lift);
    material_->set_param("bloom_threshold", g.bloom_threshold);
    material_->set_param("bloom_strength", g.bloom_strength);
    material_->set_param("bloom_radius", g.bloom_radius);
    material_->set_param("vignette_strength", g.vignette_strength);
    tint("vignette_tint", g.vignette_tint);
    follow_params();
}

void OilPost::follow_params() {
    const ShaderMaterial& m = *material_;
    // The lift's power e = 1 / grade_lift, as a blend of the colour with its square root (e below
    // 1) or its square, by the share k that makes the blend at one half come to 0.5^e.
    const float e = 1.0f / std::max(real_param(m, "grade_lift", 1.0f), 0.01f);
    const bool root = e <= 1.0f;
    const float k = (std::exp2(-e) - 0.5f) / ((root ? 0.70711f : 0.25f) - 0.5f);
    material_->set_param("oil_lift", Vec2(k, root ? 1.0f : 0.0f));
    // The picture times the brightness, then mixed toward itself times the tint by the amount.
    const float brightness = real_param(m, "light_brightness", 1.0f);
    const float amount = std::clamp(real_param(m, "light_amount", 0.0f), 0.0f, 1.0f);
    const auto light = vec3_param(m, "light_tint");
    auto lit = [&](int c) { return brightness * (1.0f + (light[c] - 1.0f) * amount); };
    material_->set_param("oil_light", lit(0), lit(1), lit(2));
    const float flash = real_param(m, "flash_amount", 0.0f);
    const auto tint = vec3_param(m, "flash_tint");
    material_->set_param("oil_flash", tint[0] * flash, tint[1] * flash, tint[2] * flash);
}

// --- light and flash ---

void OilPost::set_light(Color tint, float amount, float brightness) {
    material_->set_param("light_tint", tint.r, tint.g, tint.b);
    material_->set_param("light_amount", std::clamp(amount, 0.0f, 1.0f));
    material_->set_param("light_brightness", brightness);
    follow_params();
}

bool OilPost::reduced_now() const { return reduce_motion_ || Settings::motion_reduced(this); }

bool OilPost::flash(float strength, float duration, Color tint) {
    if (reduced_now() || !(strength > 0.0f)) return false;
    const float peak = std::min(strength, MAX_FLASH);
    if (flash_cooldown_ > COOLDOWN_EPSILON && peak <= interval_peak_) return false;
    flash_peak_ = interval_peak_ = peak;
    const double d = std::isfinite(duration) ? duration : MIN_FLASH_DURATION;
    flash_duration_ = std::clamp(d, MIN_FLASH_DURATION, MAX_FLASH_DURATION);
    flash_left_ = flash_duration_;
    flash_cooldown_ = MIN_FLASH_INTERVAL;
    material_->set_param("flash_tint", tint.r, tint.g, tint.b);
    material_->set_param("flash_amount", pause_watch_->held() ? 0.0f : flash_amount());
    follow_params();
    return true;
}

void OilPost::clear_flash() {
    flash_left_ = 0.0;
    flash_peak_ = 0.0f;
    material_->set_param("flash_amount", 0.0f);
    follow_params();
}

void OilPost::advance_flash(double dt) {
    flash_cooldown_ = std::max(0.0, flash_cooldown_ - dt);
    const bool running = flash_left_ > 0.0 || flash_peak_ > 0.0f;
    if (running && reduced_now()) {
        clear_flash();
        return;
    }
    if (flash_left_ <= 0.0) return;
    flash_left_ = std::max(0.0, flash_left_ - dt);
    material_->set_param("flash_amount", flash_amount());
}

float OilPost::flash_amount() const {
    if (flash_left_ <= 0.0) return 0.0f;
    return static_cast<float>(flash_peak_ * flash_left_ / std::max(flash_duration_, MIN_FLASH_DIVISOR));
}

// --- size ---

OilPost::PixelSize OilPost::target_size(float window_scale, float render_scale) {
    const double p = std::isfinite(window_scale) ? std::max(1.0, static_cast<double>(window_scale)) : 1.0;
    // Never finer than the logical screen: the world and its filter are drawn at most at 640 x 360
    // and scaled up to the window once, at the end, so a big window costs no more than the scale-up.
    const double s = std::min(p * static_cast<double>(render_scale), 1.0);
    return PixelSize{target_side(LOGICAL_WIDTH * s), target_side(LOGICAL_HEIGHT * s)};
}

void OilPost::resize_to_window() {
    std::optional<float> p;
    if (sources_.window_scale)
        p = sources_.window_scale();
    else if (const WindowView* window = tree() ? tree()->window() : nullptr; window && window->has_window())
        p = window->viewport().scale;
    if (!p) return;
    const PixelSize want = target_size(*p, render_scale);
    if (want == size_) return;
    size_ = want;
    filter_view_->set_pixel_size(want.width, want.height);
    game_view_->set_pixel_size(want.width, want.height);
    paint_canvas(want.width, want.height);
}

void OilPost::paint_canvas(int width, int height) {
    TextureOptions still;
    still.filter = TextureFilter::Nearest;
    canvas_ = Texture::from_image(paint_oil_canvas(width, height), still, "oil_canvas");
    material_->set_param("canvas_tex", canvas_);
}

// --- tree ---

void OilPost::follow_settings() {
    settings_link_.disconnect();
    Settings* settings = Settings::of(this);
    if (!settings) return;
    reduce_motion_ = settings->reduce_motion;
    settings_link_ = settings->changed.connect(this, [this, settings](const std::string& key) {
        if (key != "reduce_motion") return;
        reduce_motion_ = settings->reduce_motion;
        if (reduce_motion_) clear_flash();
    });
}

void OilPost::push_all() {
    set_kuwahara_radius(kuwahara_radius_);
    set_anisotropy(anisotropy_);
    set_canvas_strength(canvas_strength_);
    set_flow_strength(flow_strength_);
    set_detail_preserve(detail_preserve_);
    set_fast(fast_);
    material_->set_param("flow_time", static_cast<float>(flow_time_));
    set_enabled(enabled_);
    set_grade(asked_grade_);
}

void OilPost::enter_tree() {
    add_to_group(GROUP);
    if (data_from_tree_) {
        data_from_tree_ = false;
        if (const GameData* data = GameData::of(this)) {
            const Sources found = game_sources(data);
            sources_.grades = found.grades;
            sources_.defs = found.defs;
            chosen_grade_.reset();
        }
    }
    follow_settings();
    push_all();
    resize_to_window();
}

void OilPost::exit_tree() { settings_link_.disconnect(); }

void OilPost::process(double dt) {
    resize_to_window();
    // The copy follows Settings' announcements at once; a setting changed without one (written
    // straight into the service) still reaches it here, within the frame.
    if (const bool now = Settings::motion_reduced(this); now != reduce_motion_) {
        reduce_motion_ = now;
        if (now) clear_flash();
    }
    if (is_flowing()) {
        flow_time_ += dt * flow_speed;
        material_->set_param("flow_time", static_cast<float>(flow_time_));
    }
    advance_flash(dt);
    // A parameter written straight into the material (the test room's "--oil-param=") reaches the
    // pass by this frame.
    follow_params();
}

}  // namespace kelvo
