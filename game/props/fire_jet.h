#pragma once
// FireJet: a vent in the floor that burns on a fixed cycle: quiet, bubbling (the warning), then a
// column of fire that hurts the hero. Its position is the floor line under its cell's centre.

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/fx/motion_setting.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_services.h"
#include "game/levels/rewindable.h"
#include "game/levels/room_placed.h"
#include "game/levels/telegraphed.h"

namespace kelvo {

class FireJet : public Node2D, public RoomPlaced, public Telegraphed, public Rewindable {
public:
    enum class Phase { INACTIVE, WARNING, ACTIVE };
    static constexpr const char* GROUP = "fire_jets";
    static constexpr float INACTIVE_TIME = 1.6f;
    static constexpr float WARNING_TIME = 0.6f;
    static constexpr float ACTIVE_TIME = 1.0f;
    static constexpr Vec2 COLUMN_SIZE{14.0f, 48.0f};
    // The hero's box is shrunk by this on every side before it meets the fire, so grazing the
    // column's edge does not burn.
    static constexpr float HERO_INSET = 2.0f;

    FireJet();

    // What a burn costs the hero.
    int damage = 3;
    // Seconds the jet runs ahead in its cycle; the room staggers neighbouring jets.
    float phase_offset = 0.0f;
    // Seconds of activity since the jet entered the level.
    float time = 0.0f;
    // The hero the fire looks for; none means nothing is ever burned.
    void set_player(LevelHero* hero) { player_ = WeakRef<LevelHero>(hero); }

    // One quiet, bubbling and burning round: 3.2 s.
    static constexpr float cycle_time() { return INACTIVE_TIME + WARNING_TIME + ACTIVE_TIME; }
    // Where in its cycle the jet is now, in [0, cycle_time).
    float cycle_position() const;
    Phase phase() const;
    // Burning: the column hurts.
    bool is_dangerous() const { return phase() == Phase::ACTIVE; }
    // The fire's rectangle in level coordinates, standing on the jet's position.
    Rect2 column_rect() const;

    // Bubbling: the warning the telegraph watcher sounds.
    bool is_warning() const override { return phase() == Phase::WARNING; }
    const char* warning_sound() const override { return "fire_jet"; }

    // Its clock is all it changes.
    void save_state(RewindTape& tape) const override { tape.put(time); }
    void load_state(RewindTape::Reader& in) override;

    void placed(LevelRoom& room, const Placement& placement) override;
    // The level's services (the reduced-motion choice among them); set before entering the tree.
    LevelServicesPtr services = LevelServices::none();
    void ready() override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    void draw_warning(Canvas& canvas, float t) const;
    void draw_flame(Canvas& canvas, float t) const;

    WeakRef<LevelHero> player_;
    MotionSetting motion_;
};

}  // namespace kelvo
