/*
 * Turns the hero's state into a picture in two stages. Each fixed step physics_process() reads the
 * hero through a weak reference, advances the timers, picks a sprite key and sets the body's
 * transform and the shader's parameters; draw() then adds the shapes around the sprite from what
 * that step left behind. The hero has to be set before the node enters the tree, because
 * enter_tree() connects to his shot signal and takes his starting floor state and facing. Without
 * a hero the step and the drawing do nothing.
 */
#include "game/player/player_visual.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/canvas.h"
#include "engine/render/shader.h"
#include "engine/render/sprite2d.h"
#include "engine/render/texture.h"
#include "game/core/draw_order.h"
#include "game/core/game_data.h"
#include "game/core/sprite_lib.h"
#include "game/fx/juice/juice_fx.h"
#include "game/player/player.h"
#include "game/records/pigment_colors.h"

namespace kelvo {

namespace {

constexpr float HALF_TURN = std::numbers::pi_v<float>;
const Color RIM = Color::from_rgba8(0xff, 0xcf, 0x7a);
// The swing poses by ground swing index; the air spin shows the third.
constexpr std::array<const char*, 3> SLASH_KEYS{"heroe/slash1", "heroe/slash2", "heroe/slash3"};
const Color DODGE_TINT = Color::from_rgba8(0xc8, 0xb0, 0xff);

void ring(Canvas& c, Vec2 centre, float radius, float width, Color color) {
    c.draw_circle_outline(centre, radius, color, width, 32);
}

}  // namespace

PlayerVisual::PlayerVisual(std::string name) : Node2D(std::move(name)) { set_z_index(draw_order::world::HERO); }

// Held weakly, so the drawing does not keep the hero alive; code that uses hero() tests it for
// null.
void PlayerVisual::set_hero(Player* hero) { hero_ = WeakRef<Player>(hero); }

Player* PlayerVisual::hero() const { return hero_.get(); }

// With no hero there is nobody to ask, so the answer is false and movement keeps its full size.
bool PlayerVisual::calm() const {
    const Player* h = hero();
    return h && h->services->reduce_motion();
}

// Returns false until enter_tree() has made the material, which tells the caller that no flash was
// set.
bool PlayerVisual::set_hit_flash(float amount) {
    if (!material_) return false;
    material_->set_param("hit_flash", amount);
    return true;
}

float PlayerVisual::motion_amplitude() const { return calm() ? CALM_FACTOR : 1.0f; }

// Once the sprite exists its own world position is used, so the result includes the run's bob.
float PlayerVisual::feet_world_y() const { return sprite ? sprite->global_position().y : global_position().y + FEET_Y; }

void PlayerVisual::enter_tree() {
    // A null body marks the first entry; later entries keep the nodes and material already built.
    if (!body) {
        body = add<Node2D>("Body");
        // The body's origin lies on the feet line, so squash, stretch and tilt pivot at the feet
        // instead of lifting them off the floor.
        body->set_position(Vec2{0.0f, FEET_Y});
        sprite = body->add<Sprite2D>("Sprite");
        material_ = std::make_shared<ShaderMaterial>(Shader::load(SHADER));
        material_->set_param("rim_color", RIM.r, RIM.g, RIM.b);
        material_->set_param("rim_texels", RIM_TEXELS);
        material_->set_param("ink_texels", INK_TEXELS);
        material_->set_param("blink_light", 0.0f);
        material_->set_param("body_alpha", 1.0f);
        material_->set_param("luma_ref", PigmentColors::SHADER_LUMA_REF);
        sprite->set_material(material_);
    }
    if (Player* h = hero()) {
        h->shot_fired.connect(this, [this](int) { shoot_t_ = SHOOT_TIME; });
        was_on_floor_ = h->on_floor();
        facing_ = h->facing;
    }
    // The apply calls come after the material is made, since they set shader parameters only when
    // it exists.
    apply_ink(hero() ? hero()->outline_ink : Player::DEFAULT_OUTLINE_INK);
    apply_blink_color(hero() ? hero()->blink_color : Player::DEFAULT_BLINK_COLOR);
    apply_pigment(Player::BASE_PIGMENT);
    show("heroe_extra/idle");
    JuiceFx::attach_player(this);
    queue_redraw();
}

// An unchanged key returns at once. Without a sprite current_key is left alone too, so the same
// key still takes effect later.
void PlayerVisual::show(const std::string& key) {
    if (key == current_key || !sprite) return;
    current_key = key;
    SpriteLib::of(this).make(key, sprite);
    // The shader draws the outline and rim into a transparent margin around the image.
    const auto& tex = sprite->texture();
    // A missing texture counts as size zero, leaving a region made of the margin alone.
    const Vec2 size = tex ? tex->size() : Vec2{};
    const float pad = static_cast<float>(OUTLINE_PAD);
    // With a margin of 12, a 100 by 80 image gets a region of 124 by 104 starting at -12, -12. The
    // offset then moves back by the same 12, so the picture itself stays in place.
    sprite->set_region(Rect2{Vec2{-pad, -pad}, size + Vec2{2.0f * pad, 2.0f * pad}});
    sprite->set_offset(sprite->offset() - Vec2{pad, pad});
    const Vec2 sc = sprite->scale();
    // Taking the absolute value first drops any earlier mirroring, so the sign comes from facing_
    // alone.
    sprite->set_scale(Vec2{std::fabs(sc.x) * (facing_ < 0 ? -1.0f : 1.0f), sc.y});
}

// The id is remembered even without a material, because physics_process() compares against it. The
// colour is kept as well: draw() paints the dash's copies with it.
void PlayerVisual::apply_pigment(const std::string& id) {
    current_pigment = id;
    // Outside a game (no packaged data) the suit keeps its own blue.
    const GameData* data = GameData::of(this);
    const PigmentColors table = data ? data->pigment_colors() : PigmentColors{};
    pigment_color_ = table.color_of(id);
    if (material_) {
        material_->set_param("pigment_color", pigment_color_.r, pigment_color_.g, pigment_color_.b);
        material_->set_param("tint_amount", table.tints(id) ? 1.0f : 0.0f);
    }
}

void PlayerVisual::apply_ink(Color ink) {
    ink_ = ink;
    if (material_) material_->set_param("ink_color", ink.r, ink.g, ink.b);
}

void PlayerVisual::apply_blink_color(Color color) {
    blink_color_ = color;
    if (material_) material_->set_param("blink_color", color.r, color.g, color.b);
}

// The order of the tests is the priority: being hurt hides a dash, a swing hides the shooting
// pose, and that pose replaces idle, run, jump and fall while its timer lasts.
std::string PlayerVisual::desired_key() const {
    const Player* h = hero();
    if (!h) return "heroe_extra/idle";
    using S = Player::State;
    if (h->state == S::HURT) return "heroe/hurt";
    if (h->state == S::DASH) return "heroe/dash";
    if (h->state == S::WALL_SLIDE) return "heroe/wall";
    // The clamp keeps the index inside the three poses whatever swing_index holds.
    if (h->swing_active) return h->swing_air ? SLASH_KEYS[2] : SLASH_KEYS[static_cast<size_t>(std::clamp(h->swing_index, 0, 2))];
    if (shoot_t_ > 0.0f) return "heroe/shoot";
    if (h->state == S::GROUND) {
        // The phase is cut to a whole number and wrapped: 5.7 becomes 5, then 1, which shows
        // "heroe/run2".
        if (std::fabs(h->velocity().x) > RUN_MIN_SPEED) return RUN_CYCLE[static_cast<size_t>(static_cast<int>(run_phase_) % 4)];
        return "heroe_extra/idle";
    }
    // Upward speed is negative, so the top of a jump, at exactly zero, already shows the fall.
    return h->velocity().y < 0.0f ? "heroe/jump" : "heroe/fall";
}

void PlayerVisual::physics_process(double delta) {
    Player* h = hero();
    if (!h) return;
    const float dt = static_cast<float>(delta);
    clock_ += dt;
    shoot_t_ = std::max(0.0f, shoot_t_ - dt);
    const std::string pig = h->current_pigment.empty() ? Player::BASE_PIGMENT : h->current_pigment;
    if (pig != current_pigment) apply_pigment(pig);
    if (h->outline_ink != ink_) apply_ink(h->outline_ink);
    if (h->blink_color != blink_color_) apply_blink_color(h->blink_color);

    // On a wall the sprite turns toward the wall's side, whatever the hero's own facing says. This
    // must precede show(), which mirrors by facing_.
    facing_ = (h->is_wall_sliding() && h->wall_side() != 0) ? h->wall_side() : h->facing;
    if (sprite) {
        const Vec2 sc = sprite->scale();
        // Repeated here because show() returns early on an unchanged key, and a turn within one
        // pose would otherwise not be mirrored.
        sprite->set_scale(Vec2{std::fabs(sc.x) * (facing_ < 0 ? -1.0f : 1.0f), sc.y});
    }
    const float speed_x = std::fabs(h->velocity().x);
    if (h->state == Player::State::GROUND && speed_x > RUN_MIN_SPEED) {
        // The cycle follows the ground speed: 10 frames a second at run_speed, 5 at half of it or
        // slower, and 13 at most. The lower bound of 1 on the divisor avoids dividing by zero.
        const float k = std::clamp(speed_x / std::max(1.0f, h->tuning->run_speed), 0.5f, 1.3f);
        run_phase_ += dt * RUN_FPS * k;
    } else {
        // Going back to zero makes each new run begin on the first frame.
        run_phase_ = 0.0f;
    }
    show(desired_key());
    pose(*h, dt);
    afterimages(*h, dt);
    blink(*h);
    queue_redraw();
}

void PlayerVisual::pose(const Player& h, float dt) {
    const float amp = motion_amplitude();
    const bool floor = h.on_floor();
    // Landing is judged by the speed of the step before, since the floor may already have stopped
    // the present one. It must be tested before prev_vy_ is overwritten; touching down at 60 or
    // less gives no squash.
    if (floor && !was_on_floor_ && prev_vy_ > 60.0f) land_t_ = LAND_TIME;
    was_on_floor_ = floor;
    prev_vy_ = h.velocity().y;
    land_t_ = std::max(0.0f, land_t_ - dt);

    float sy = 1.0f;
    float bob = 0.0f;
    const float vy = h.velocity().y;
    if (land_t_ > 0.0f) {
        const float u = 1.0f - land_t_ / LAND_TIME;
        // The sine is zero at both ends and one in the middle, so the squash eases in and out; at
        // full amplitude the height dips to 0.86 halfway through.
        sy = 1.0f - LAND_SQUASH * amp * std::sin(HALF_TURN * u);
    } else if (h.state == Player::State::AIR && vy < 0.0f) {
        sy = 1.0f + STRETCH_UP * amp * std::clamp(-vy / std::max(1.0f, h.tuning->jump_velocity), 0.0f, 1.0f);
    } else if (h.state == Player::State::AIR) {
        sy = 1.0f + STRETCH_FALL * amp * std::clamp(vy / std::max(1.0f, h.tuning->max_fall_speed), 0.0f, 1.0f);
    } else if (h.state == Player::State::GROUND && std::fabs(h.velocity().x) > RUN_MIN_SPEED) {
        // One bounce spans two run frames: the body is down at even phases and 1.2 units up at odd
        // ones, before reduced motion scales it.
        bob = -std::fabs(std::sin(run_phase_ * HALF_TURN * 0.5f)) * BOUNCE_AMPLITUDE * amp;
    }
    // Width answers height by 60 percent: a stretch to 1.1 narrows the body to 0.94, a squash to
    // 0.86 widens it to 1.084.
    const float sx = 1.0f - (sy - 1.0f) * 0.6f;
    if (body) {
        body->set_scale(Vec2{sx, sy});
        body->set_position(Vec2{0.0f, FEET_Y + bob});
    }
    const float want =
        h.state == Player::State::DASH ? DASH_TILT_DEG * HALF_TURN / 180.0f * static_cast<float>(facing_) * amp : 0.0f;
    // Closes part of the gap each step, a third at 60 steps a second. The cap at 1 keeps a step
    // longer than 0.05 s from overshooting.
    tilt_ += (want - tilt_) * std::min(1.0f, dt * 20.0f);
    if (body) body->set_rotation(tilt_);
}

void PlayerVisual::afterimages(const Player& h, float dt) {
    // Ageing and removal come before the new copy is added, so that one starts at age zero.
    for (auto& a : afterimages_) a.age += dt;
    std::erase_if(afterimages_, [](const Afterimage& a) { return a.age >= AFTERIMAGE_LIFE; });
    if (h.state == Player::State::DASH || h.dash_momentum) {
        // The clock runs only during the dash or its momentum, and at most one copy is left per
        // step. With a life of 0.18 s and a gap of 0.03 s about six exist at once.
        afterimage_clock_ -= dt;
        if (afterimage_clock_ <= 0.0f) {
            afterimage_clock_ = AFTERIMAGE_EVERY;
            afterimages_.push_back({global_position(), h.facing, 0.0f});
        }
    }
}

void PlayerVisual::blink(const Player& h) {
    // A hero faded toward the backdrop is lost where the painting shares his colours and enemies are
    // thickest, so the blink swaps his look instead of his opacity.
    Color factor = Color::white();
    float light = 0.0f;
    float body_alpha = 1.0f;
    // The dodge look gives way while iframes runs, so the blink then shows instead. Both looks
    // start from plain values each step and so end by themselves.
    if (h.is_dodge_phasing() && h.iframes <= 0.0f) {
        factor = Color{0.84f, 0.74f, 1.0f, 1.0f};
        body_alpha = DODGE_BODY_ALPHA;
    } else if (h.is_invulnerable()) {
        if (calm()) {
            light = CALM_BLINK_LIGHT;
        } else {
            // Time is cut into half-periods and the even ones are lit: at 10 Hz each lasts 0.05 s,
            // so a clock of 0.12 falls in number 2 and is pale. The floor of 0.5 Hz also prevents
            // a division by zero.
            const float half = 1.0f / (2.0f * std::max(h.tuning->blink_hz, 0.5f));
            light = static_cast<int>(clock_ / half) % 2 == 0 ? BLINK_LIGHT : 0.0f;
        }
    }
    blink_light_ = light;
    body_alpha_ = body_alpha;
    set_modulate(factor);
    if (material_) {
        material_->set_param("blink_light", light);
        material_->set_param("body_alpha", body_alpha);
        // The dodge is tested first; in the dark half of a blink the outline returns to its normal
        // width.
        material_->set_param("ink_texels", body_alpha < 1.0f ? DODGE_INK_TEXELS : light > 0.0f ? BLINK_INK_TEXELS : INK_TEXELS);
    }
}

// These shapes belong to this node and not to body, so squash, bob and tilt leave them alone.
void PlayerVisual::draw(Canvas& canvas) {
    const Player* h = hero();
    if (!h) return;
    // Afterimages of the dash pose, fading out where the hero was.
    if (!afterimages_.empty()) {
        const auto tex = SpriteLib::of(this).texture("heroe/dash");
        const Vec2 size = SpriteLib::of(this).base_size("heroe/dash");
        const bool dodge = h->is_dodge_phasing();
        for (const auto& a : afterimages_) {
            if (!tex) break;
            Color c = dodge ? DODGE_TINT : pigment_color_;
            // Opacity falls in a straight line with age: at 0.09 s a dodge copy has 0.24 left of
            // its 0.48.
            c.a = (dodge ? 0.48f : 0.35f) * (1.0f - a.age / AFTERIMAGE_LIFE);
            // The stored place is in world space and is converted on each draw, so a copy stays
            // where it was dropped while the hero moves on.
            const Vec2 feet = to_local(a.place) + Vec2{0.0f, FEET_Y};
            canvas.draw_texture_rect(tex, Rect2{feet - Vec2{size.x * 0.5f, size.y}, size}, c, Rect2{}, a.dir < 0);
        }
    }
    // Grip marks on the wall side.
    if (h->is_wall_sliding() && h->has_capa_piece("veladura_brazos") && h->wall_side() != 0) {
        // The drift climbs to 8 and starts over, moving the marks by up to 3.2 units after the 0.4
        // factor.
        const float drift = calm() ? 0.0f : std::fmod(clock_ * 18.0f, 8.0f);
        for (int i = 0; i < 3; ++i)
            canvas.draw_circle(Vec2{h->wall_side() * 13.0f, -12.0f + i * 10.0f + drift * 0.4f}, 1.8f,
                               Color{0.84f, 0.76f, 1.0f, 0.85f});
    }
    if (h->swing_active) draw_swing(canvas, *h);
    if (h->charging) draw_charge(canvas, *h);
}

void PlayerVisual::draw_swing(Canvas& canvas, const Player& h) const {
    const float f = static_cast<float>(h.facing);
    const Vec2 size = h.swing_hitbox_size();
    const Vec2 off = h.swing_hitbox_offset();
    const Vec2 centre{off.x * f, off.y};
    const float radius = std::max(size.x, size.y) * 0.5f + 10.0f;
    // The air spin covers the full circle, the third ground swing 234 degrees and the others 162.
    const float span = h.swing_air ? 2.0f * HALF_TURN : (h.swing_index == 2 ? HALF_TURN * 1.3f : HALF_TURN * 0.9f);
    const bool second = !h.swing_air && h.swing_index == 1;
    const float start = second ? 0.45f * HALF_TURN : -0.45f * HALF_TURN;
    const float dir = second ? -1.0f : 1.0f;
    // Progress is sped up by 1.6, so the arc is complete at 0.625 of the swing and then holds.
    const float end = start + dir * span * std::clamp(h.swing_progress() * 1.6f, 0.0f, 1.0f);
    std::array<Vec2, 13> pts;
    for (size_t i = 0; i < pts.size(); ++i) {
        // Thirteen points make twelve segments; dividing by 12 puts the last point exactly on end.
        const float a = start + (end - start) * static_cast<float>(i) / 12.0f;
        // Only x is mirrored, so the second swing rises and the others start high whichever way
        // the hero faces.
        pts[i] = centre + Vec2{std::cos(a) * f, std::sin(a)} * radius;
    }
    const float alpha = h.swing_hitbox_active() ? 1.0f : 0.45f;
    // Widest stroke first, each narrower one on top, so the earlier colours remain as borders; a
    // heavy swing gains 2 units of gold on either side.
    if (h.swing_is_heavy()) canvas.draw_polyline(pts, Color{0.86f, 0.54f, 0.14f, alpha * 0.92f}, 17.0f);
    canvas.draw_polyline(pts, Color{0.12f, 0.22f, 0.7f, alpha * 0.9f}, 13.0f);
    canvas.draw_polyline(pts, Color{0.85f, 0.97f, 1.0f, alpha}, 6.0f);
}

void PlayerVisual::draw_charge(Canvas& canvas, const Player& h) const {
    const Vec2 muzzle{h.facing * 16.0f, -4.0f};
    const float pulse = calm() ? 0.0f : std::sin(clock_ * 18.0f);
    const int level = h.charge_level();
    if (level == 0) {
        const float k = std::clamp(h.charge_t / std::max(0.001f, h.tuning->charge_t1), 0.0f, 1.0f);
        // Nothing shows in the first quarter of the charge, so a short press draws no glow.
        if (k > 0.25f) canvas.draw_circle(muzzle, 1.0f + 3.0f * k, Color{0.6f, 0.8f, 1.0f, 0.6f});
    } else if (level == 1) {
        canvas.draw_circle(muzzle, 6.0f + pulse, Color{0.56f, 0.84f, 1.0f, 0.85f});
        ring(canvas, Vec2{}, 26.0f, 2.0f, Color{0.56f, 0.84f, 1.0f, 0.8f});
    } else {
        const Color gold{1.0f, 0.94f, 0.62f, 0.95f};
        canvas.draw_circle(muzzle, 9.0f + pulse, gold);
        ring(canvas, Vec2{}, 26.0f, 2.5f, gold);
        ring(canvas, Vec2{}, 32.0f + pulse, 2.0f, Color{1.0f, 0.8f, 0.4f, 0.85f});
        // Eight spokes stand 45 degrees apart and turn together; reduced motion holds them still.
        const float spin = calm() ? 0.0f : clock_ * 2.0f;
        for (int i = 0; i < 8; ++i) {
            const float a = 2.0f * HALF_TURN * static_cast<float>(i) / 8.0f + spin;
            const Vec2 d{std::cos(a), std::sin(a)};
            canvas.draw_line(d * 34.0f, d * 40.0f, Color{1.0f, 0.94f, 0.62f, 0.9f}, 2.0f);
        }
    }
}

}  // namespace kelvo
