#pragma once
// HeroJuice: the hero's feedback node, under the hero's drawing. It draws the scarf that trails in
// the wind of the hero's motion and the glow that builds while the paint gun charges; it raises
// landing dust, wall-slide streaks, muzzle flashes, dash streaks and a splatter when the hero is
// hurt; it flashes the hero's shader white on a hit, lets the idle hero breathe, gives the hero its
// ground shadow and puts an aura on every checkpoint. A death bursts the hero's paint where it fell
// and the world fades in around the hero at its checkpoint, so a death is seen and not only heard.
// Reduced motion stills all of it: the burst sits still and there is no fade.

#include <array>

#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/scene/node2d.h"

namespace kelvo {

class GroundShadow;
class HeroView;
class HeroVisualView;

class HeroJuice : public Node2D {
public:
    static constexpr const char* NAME = "HeroJuice";
    static constexpr int SCARF_POINTS = 5;
    static constexpr float SCARF_SEG_LEN = 3.0f;
    // How often the level's checkpoints are looked over for new ones, s.
    static constexpr float CHECKPOINT_SCAN = 0.35f;
    static constexpr float HIT_FLASH_TIME = 0.09f;
    static constexpr float RECENT_SHOT_TIME = 0.16f;
    static constexpr float WALL_STREAK_EVERY = 0.08f;
    // Farther than this from its anchor, the scarf is laid out anew.
    static constexpr float SCARF_SNAP = 48.0f;
    // After a death the world fades in around the respawned hero over this long, s (game time).
    static constexpr float RESPAWN_FADE_TIME = 0.4f;
    // The veil's opacity as the fade begins.
    static constexpr float RESPAWN_VEIL_ALPHA = 0.9f;

    HeroJuice();

    // The scarf's points, in world space.
    const std::array<Vec2, SCARF_POINTS>& scarf() const { return scarf_; }
    bool scarf_ready() const { return scarf_ready_; }
    GroundShadow* shadow() const { return shadow_.get(); }
    float hit_flash_left() const { return flash_left_; }
    // Seconds of the respawn fade left (0: none), and the veil's opacity now.
    float respawn_fade_left() const { return fade_left_; }
    float respawn_veil_alpha() const;

    void enter_tree() override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    HeroView* hero() const;
    HeroVisualView* visual() const;
    Node* world() const;
    Color pigment_color() const;
    Vec2 scarf_anchor(int& face) const;
    void lay_out_scarf();
    void scarf_step(float dt);
    void on_shot(int level);
    void on_dash();
    void on_hurt();
    void on_died();
    void on_respawned();
    void scan_checkpoints();
    void spawn(std::unique_ptr<Node2D> effect, Vec2 world_at);

    WeakRef<Node2D> hero_node_;
    WeakRef<Node2D> listening_to_;
    WeakRef<GroundShadow> shadow_;
    std::array<Vec2, SCARF_POINTS> scarf_{};
    bool scarf_ready_ = false;
    float clock_ = 0.0f;
    bool was_on_floor_ = false;
    float prev_vy_ = 0.0f;
    float streak_cd_ = 0.0f;
    float flash_left_ = 0.0f;
    float recent_shot_ = 0.0f;
    float scan_left_ = 0.0f;
    float fade_left_ = 0.0f;
    // A death was announced and its respawn has not come yet.
    bool died_ = false;
    bool calm_ = false;
    Connection settings_link_;
};

}  // namespace kelvo
