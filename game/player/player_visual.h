#pragma once
// PlayerVisual: the hero's drawing, the child "Visual" the hero makes when none was set. It shows
// the sprite of the hero's state with the suit in the held pigment's colour, squashes and stretches
// on jumps and landings, bobs while running, leans into dashes, leaves afterimages behind them,
// blinks while the hero cannot be hurt, and draws the swing's arc, the charge glow and the grip
// marks of "veladura_brazos". Every movement keeps a third of its size under reduced motion.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/levels/juice_views.h"

namespace kelvo {

class Player;
class ShaderMaterial;
class Sprite2D;

class PlayerVisual : public Node2D, public HeroVisualView {
public:
    static constexpr const char* SHADER = "game/fx/shaders/hero_paint.frag";
    // The transparent margin around the image that the shader draws the outline into, in texels: as
    // wide as the widest outline (DODGE_INK_TEXELS).
    static constexpr int OUTLINE_PAD = 12;
    static constexpr float RIM_TEXELS = 4.0f;
    // The painted filter softens every edge by about a pixel, so the outline is wide enough (3.5 px
    // at the sprite's half scale) that a solid band of ink stays under the softened rim.
    static constexpr float INK_TEXELS = 7.0f;
    static constexpr std::array<const char*, 4> RUN_CYCLE{"heroe/run1", "heroe/run2", "heroe/run3", "heroe_extra/run_alt"};
    static constexpr float RUN_FPS = 10.0f;
    static constexpr float RUN_MIN_SPEED = 20.0f;
    static constexpr float SHOOT_TIME = 0.15f;
    static constexpr float LAND_TIME = 0.08f;
    static constexpr float FEET_Y = 20.0f;
    static constexpr float CALM_FACTOR = 0.3f;
    static constexpr float BOUNCE_AMPLITUDE = 1.2f;
    static constexpr float STRETCH_UP = 0.1f;
    static constexpr float STRETCH_FALL = 0.06f;
    static constexpr float LAND_SQUASH = 0.14f;
    static constexpr float DASH_TILT_DEG = 6.0f;
    static constexpr float AFTERIMAGE_LIFE = 0.18f;
    static constexpr float AFTERIMAGE_EVERY = 0.03f;
    // The invulnerable blink lifts the body this far toward pale cream every other half-period; under
    // reduced motion it stays this lifted. The dodge shows the backdrop through the body at this
    // opacity. The outline stays whole in both, so the hero never fades into the painting.
    static constexpr float BLINK_LIGHT = 0.6f;
    static constexpr float CALM_BLINK_LIGHT = 0.4f;
    static constexpr float DODGE_BODY_ALPHA = 0.56f;
    // While pale or see-through, his outline thickens to this, so his shape holds on a pale painting.
    static constexpr float BLINK_INK_TEXELS = 8.0f;
    // In the dodge his body lets the painting through and his dash leaves faint copies behind him:
    // the outline alone holds his shape, so it is heavier still (6 px).
    static constexpr float DODGE_INK_TEXELS = 12.0f;
    static_assert(DODGE_INK_TEXELS <= static_cast<float>(OUTLINE_PAD), "the outline must fit in the margin");

    explicit PlayerVisual(std::string name = "Visual");

    // The hero it draws; the hero sets itself before adding the drawing.
    void set_hero(Player* hero);

    // The sprite key for the hero's present state.
    std::string desired_key() const;
    // 0.3 under reduced motion, else 1.
    float motion_amplitude() const;
    // The feet line in world space.
    float feet_world_y() const;

    Node2D* body = nullptr;
    Sprite2D* sprite = nullptr;
    std::string current_key;
    std::string current_pigment = "base";

    // Read by tests and the hero's feedback.
    float shoot_pose_left() const { return shoot_t_; }
    float landing_left() const { return land_t_; }
    float tilt() const { return tilt_; }
    size_t afterimage_count() const { return afterimages_.size(); }
    const std::shared_ptr<ShaderMaterial>& material_of_sprite() const { return material_; }
    // The blink's present look: how far the body is lifted toward cream, and its opacity.
    float blink_light() const { return blink_light_; }
    float body_alpha() const { return body_alpha_; }

    // What the hero's feedback reads and flashes.
    Sprite2D* shown_sprite() const override { return sprite; }
    std::string_view shown_key() const override { return current_key; }
    bool set_hit_flash(float amount) override;

    void enter_tree() override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    struct Afterimage {
        Vec2 place;
        int dir;
        float age;
    };
    Player* hero() const;
    // Reduced motion, as the hero's level services say now.
    bool calm() const;
    void show(const std::string& key);
    void apply_pigment(const std::string& id);
    void apply_ink(Color ink);
    void apply_blink_color(Color color);
    void pose(const Player& h, float dt);
    void afterimages(const Player& h, float dt);
    void blink(const Player& h);
    void draw_swing(Canvas& canvas, const Player& h) const;
    void draw_charge(Canvas& canvas, const Player& h) const;

    std::shared_ptr<ShaderMaterial> material_;
    Color pigment_color_ = Color::white();
    Color ink_ = Color::black();
    Color blink_color_ = Color::black();
    std::vector<Afterimage> afterimages_;
    float afterimage_clock_ = 0.0f;
    float clock_ = 0.0f;
    float blink_light_ = 0.0f;
    float body_alpha_ = 1.0f;
    float shoot_t_ = 0.0f;
    float run_phase_ = 0.0f;
    float land_t_ = 0.0f;
    bool was_on_floor_ = true;
    float prev_vy_ = 0.0f;
    float tilt_ = 0.0f;
    int facing_ = 1;
    WeakRef<Player> hero_;
};

}  // namespace kelvo
