#pragma once
// LightBeamPlatform: a bar of coloured light under a shaft that falls from the top of the room. It
// holds the hero from above for three seconds, blinks through the last of them, and is dark (the
// hero falls through) for two and a half. Only the hero's body stands on it: the room's solid test
// never counts it, and it vanishes under the hero, so the pit rescue never takes it for safe ground.

#include "engine/physics/static_body_2d.h"
#include "game/fx/motion_setting.h"
#include "game/levels/level_services.h"
#include "game/levels/rewindable.h"
#include "game/levels/telegraphed.h"

namespace kelvo {

class LightBeamPlatform : public StaticBody2D, public Telegraphed, public Rewindable {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/musa_rota/mechanics/light_beam_platform";
    static constexpr const char* GROUP = "light_beam_platforms";
    enum class Phase { LIT, DARK };
    static constexpr float LIT_TIME = 3.0f;
    static constexpr float DARK_TIME = 2.5f;
    static constexpr float WARNING_TIME = 0.6f;
    static constexpr float THICK = 8.0f;
    static constexpr float ONE_WAY_MARGIN = 2.0f;
    static constexpr Color BEAM[3] = {Color::from_rgba8(0x4f, 0xa3, 0xff), Color::from_rgba8(0xf5, 0xc5, 0x5a),
                                      Color::from_rgba8(0xeb, 0x5a, 0x7e)};
    static constexpr Color INK = Color::from_rgba8(0x16, 0x1a, 0x26);

    LightBeamPlatform();

    float width = 48.0f;
    float beam_height = 160.0f;
    float phase_offset = 0.0f;
    float warning_time = WARNING_TIME;
    int color_variant = 0;
    // Seconds since it entered the level.
    float time = 0.0f;

    static constexpr float cycle_time() { return LIT_TIME + DARK_TIME; }
    // Where in its cycle it is, in [0, cycle_time()).
    float cycle_position() const;
    Phase phase() const { return cycle_position() < LIT_TIME ? Phase::LIT : Phase::DARK; }
    bool is_solid() const { return phase() == Phase::LIT; }
    // The last 0.6 s of light.
    bool is_warning() const override { return is_solid() && cycle_position() >= LIT_TIME - WARNING_TIME; }
    // The bar (or, while dark, the dashes where it comes back) with its ink: the shaft above is a
    // faint light over the painting, not what the hero stands on.
    std::optional<Rect2> seen_box() const override;
    // Whether the body holds what lands on it now.
    bool body_solid() const { return body_solid_; }
    Color beam_color() const { return BEAM[((color_variant % 3) + 3) % 3]; }

    void save_state(RewindTape& tape) const override;
    void load_state(RewindTape::Reader& in) override;
    float cycle_seconds() const override { return cycle_time(); }

    // The level's services (the reduced-motion choice among them); set before entering the tree.
    LevelServicesPtr services = LevelServices::none();
    void enter_tree() override;
    void ready() override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    void sync_body();

    bool body_solid_ = false;
    MotionSetting motion_;
};

}  // namespace kelvo
