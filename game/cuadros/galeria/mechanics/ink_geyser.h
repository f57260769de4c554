#pragma once
// InkGeyser: a vent in the gallery floor that throws up a short pillar of ink on a fixed cycle:
// quiet, a bubbling warning, then the pillar, which hurts the hero. Its position is the floor line
// under its cell's centre; the room builder staggers neighbouring geysers by their phase.

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/fx/motion_setting.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_services.h"
#include "game/levels/rewindable.h"
#include "game/levels/room_placed.h"
#include "game/levels/telegraphed.h"

namespace kelvo {

class InkGeyser : public Node2D, public RoomPlaced, public Telegraphed, public Rewindable {
public:
    static constexpr const char* GROUP = "galeria_hazards";
    static constexpr float IDLE_TIME = 1.8f;
    static constexpr float ACTIVE_TIME = 0.85f;
    static constexpr float PILLAR_HEIGHT = 48.0f;
    static constexpr float HALF_W = 7.0f;

    InkGeyser();

    float warning_time = 0.6f;
    int damage = 2;
    // Seconds the geyser starts into its cycle.
    float phase_offset = 0.0f;
    WeakRef<LevelHero> player;
    // Its clock, kept inside one cycle.
    float time = 0.0f;

    float cycle_time() const { return IDLE_TIME + warning_time + ACTIVE_TIME; }
    float cycle_position() const;
    bool is_warning() const override;
    bool is_active() const;
    // The pillar's box in level coordinates (full height while the drawing sinks).
    Rect2 pillar_rect() const;

    // Its clock is all it changes.
    void save_state(RewindTape& tape) const override { tape.put(time); }
    void load_state(RewindTape::Reader& in) override;
    float cycle_seconds() const override { return cycle_time(); }

    void placed(LevelRoom& room, const Placement& placement) override;
    // The level's services (the reduced-motion choice among them); set before entering the tree.
    LevelServicesPtr services = LevelServices::none();
    void enter_tree() override;
    void ready() override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    MotionSetting motion_;
};

}  // namespace kelvo
