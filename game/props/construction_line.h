#pragma once
// ConstructionLine: a thin one-way platform drawn as a construction line. Solid for two seconds,
// absent for two, blinking through the last half second before it goes.

#include "engine/physics/static_body_2d.h"
#include "game/fx/motion_setting.h"
#include "game/levels/level_services.h"
#include "game/levels/rewindable.h"
#include "game/levels/room_placed.h"
#include "game/levels/telegraphed.h"

namespace kelvo {

class ConstructionLine : public StaticBody2D, public RoomPlaced, public Telegraphed, public Rewindable {
public:
    enum class Phase { ON, OFF };
    static constexpr const char* GROUP = "construction_lines";
    static constexpr float ON_TIME = 2.0f;
    static constexpr float OFF_TIME = 2.0f;
    static constexpr float WARNING_TIME = 0.5f;
    static constexpr float THICK = 6.0f;
    static constexpr float ONE_WAY_MARGIN = 2.0f;

    ConstructionLine();

    // Seconds the line runs ahead in its cycle; the room staggers the lines of a room.
    float phase_offset = 0.0f;
    // Seconds of activity since the line entered the level.
    float time = 0.0f;
    // The platform's length; the room gives the length of its run of cells.
    float width() const { return width_; }
    void set_width(float w);

    // Two seconds solid, two absent.
    static constexpr float cycle_time() { return ON_TIME + OFF_TIME; }
    // Where in its cycle the line is now, in [0, cycle_time).
    float cycle_position() const;
    Phase phase() const { return cycle_position() < ON_TIME ? Phase::ON : Phase::OFF; }
    bool is_solid() const { return phase() == Phase::ON; }
    // Whether the body holds what lands on it right now.
    bool body_solid() const { return body_solid_; }
    // The last half second before it goes.
    bool is_warning() const override { return phase() == Phase::ON && cycle_position() >= ON_TIME - WARNING_TIME; }

    // Its clock and whether the body is solid.
    void save_state(RewindTape& tape) const override;
    void load_state(RewindTape::Reader& in) override;

    void placed(LevelRoom& room, const Placement& placement) override;
    // The level's services (the reduced-motion choice among them); set before entering the tree.
    LevelServicesPtr services = LevelServices::none();
    void ready() override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    void sync_body();

    float width_ = 48.0f;
    bool body_solid_ = false;
    MotionSetting motion_;
};

}  // namespace kelvo
