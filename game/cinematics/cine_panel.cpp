/*
 * Two stacked layers show one picture at a time: the back layer holds the previous image frozen,
 * the front one the current image. show_image() swaps them and resets the clock, advance() moves
 * the clock and the reveal, and apply_look() turns that state into zoom, pan, shader progress and
 * alpha through look_for(). Every change ends in apply_look(), so zoom and pan always describe the
 * front layer as last placed.
 */
#include "game/cinematics/cine_panel.h"

#include <algorithm>

#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/ui/texture_rect.h"
#include "game/core/game_data.h"
#include "game/core/settings.h"

namespace kelvo {

namespace {

std::unique_ptr<TextureRect> make_layer(const char* name) {
    auto layer = std::make_unique<TextureRect>(nullptr, name);
    layer->set_stretch_mode(StretchMode::Cover);
    layer->set_expand(true);
    layer->set_mouse_filter(MouseFilter::Ignore);
    layer->set_anchors_preset(AnchorPreset::FullRect);
    return layer;
}

}  // namespace

CinePanel::Look CinePanel::look_for(double clock, double duration, Vec2 direction, Vec2 size, bool calm, float reveal_progress) {
    Look look;
    // Clamped, so the image rests at its full zoom once the clock has passed the duration.
    const double u = std::clamp(clock / std::max(duration, MIN_DURATION), 0.0, 1.0);
    look.zoom = calm ? 1.0f : 1.0f + ZOOM * static_cast<float>(u);
    // How far the zoomed image overhangs each edge.
    const Vec2 travel = size * ((look.zoom - 1.0f) * 0.5f);
    // The image moves against the direction, so the view drifts toward it.
    if (!calm && direction.length_squared() > 0.0f) look.pan = -(travel * direction.normalized()) * PAN_SHARE;
    // Exactly one of the two values carries the reveal; the other stays at 1, so the shader and
    // the fade never add up.
    if (calm) {
        look.shader_progress = 1.0f;
        look.front_alpha = reveal_progress;
    } else {
        look.shader_progress = reveal_progress;
        look.front_alpha = 1.0f;
    }
    look.back_visible = reveal_progress < 1.0f;
    return look;
}

CinePanel::CinePanel(std::string name) : Control(std::move(name)) {
    set_anchors_preset(AnchorPreset::FullRect);
    set_clip_children(true);
    set_mouse_filter(MouseFilter::Ignore);
    back_ = add_child(make_layer("Back"));
    back_->hide();
    front_ = add_child(make_layer("Front"));
    material_ = std::make_shared<ShaderMaterial>(Shader::load(SHADER));
    material_->set_param("progress", 1.0f);
    front_->set_shader_material(material_);
    // Needs both layers and the material, so it comes last.
    apply_look();
}

CinePanel::~CinePanel() = default;

void CinePanel::show_image(const std::string& image_path, bool reveal, double duration, Vec2 direction) {
    std::shared_ptr<Texture> texture;
    if (!image_path.empty()) {
        texture = Texture::load(GameData::packaged_path(this, image_path), TextureOptions{TextureFilter::Linear, true, false});
        // The loader answers a broken file with its checker; a cinematic shows nothing instead.
        if (texture == Texture::fallback()) texture.reset();
    }
    // The texture is moved away here, so the check after it asks the front layer whether anything
    // was loaded. On failure path stays empty.
    show_image(std::move(texture), reveal, duration, direction);
    if (front_->texture()) path = image_path;
}

void CinePanel::show_image(std::shared_ptr<Texture> texture, bool reveal, double duration, Vec2 direction) {
    path = texture ? texture->name() : std::string{};
    // The current image becomes the backdrop exactly as it stands, fully painted.
    const bool had_front = front_->texture() != nullptr;
    back_->set_texture(front_->texture());
    // Zoom and pan still belong to the outgoing image; apply_look() below overwrites them for the
    // new one.
    back_zoom_ = zoom;
    back_pan_ = pan;
    back_->set_modulate(Color::white());
    back_->set_visible(had_front);
    place(*back_, back_zoom_, back_pan_);

    front_->set_texture(std::move(texture));
    duration_ = std::max(duration, MIN_DURATION);
    direction_ = direction;
    clock_ = 0.0;
    revealing_ = reveal;
    // Without a reveal the progress starts complete, and apply_look() hides the backdrop at once.
    reveal_progress = reveal ? 0.0f : 1.0f;
    apply_look();
}

void CinePanel::advance(double delta) {
    clock_ += delta;
    if (revealing_ && reveal_progress < 1.0f) {
        // With the default 1.6 s, a step of 0.4 s adds 0.25. The lower bound keeps a reveal_time
        // of zero from dividing by zero.
        const double step = delta / std::max(static_cast<double>(reveal_time), MIN_REVEAL_TIME);
        reveal_progress = static_cast<float>(std::min(1.0, reveal_progress + step));
    }
    apply_look();
}

void CinePanel::enter_tree() {
    Control::enter_tree();
    // Reduced motion is read from the tree: a panel built outside one looks again now.
    apply_look();
}

void CinePanel::process(double dt) { advance(dt); }

void CinePanel::on_resized() {
    // The pivot depends on the panel's size, so the frozen backdrop has to be placed again too.
    place(*back_, back_zoom_, back_pan_);
    apply_look();
}

Vec2 CinePanel::look_size() const {
    const Vec2 s = size();
    return s.x > 0.0f && s.y > 0.0f ? s : LOGICAL;
}

void CinePanel::place(TextureRect& layer, float layer_zoom, Vec2 layer_pan) {
    // Offsets, not a position: the anchors keep the shift through every later layout.
    layer.set_offsets(layer_pan.x, layer_pan.y, layer_pan.x, layer_pan.y);
    // Scaling about the centre spreads the overhang equally over opposite edges, as look_for()
    // assumes.
    layer.set_pivot_offset(look_size() * 0.5f);
    layer.set_scale({layer_zoom, layer_zoom});
}

void CinePanel::apply_look() {
    // Read afresh on each call, so a change of the setting shows at the next step.
    const bool calm = is_inside_tree() && Settings::motion_reduced(this);
    const Look look = look_for(clock_, duration_, direction_, look_size(), calm, reveal_progress);
    zoom = look.zoom;
    pan = look.pan;
    place(*front_, zoom, pan);
    material_->set_param("progress", look.shader_progress);
    front_->set_modulate(Color{1.0f, 1.0f, 1.0f, look.front_alpha});
    front_->queue_redraw();
    if (!look.back_visible) back_->hide();
}

}  // namespace kelvo
