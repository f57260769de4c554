#pragma once
// WaterZone: a basin whose level rises and falls on a slow cycle. While the hero's centre is under
// the surface it runs slower and falls more gently; the zone tells the hero only when that changes.

#include "engine/core/object.h"
#include "engine/physics/area_2d.h"
#include "game/fx/motion_setting.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_services.h"
#include "game/levels/rewindable.h"
#include "game/levels/room_placed.h"
#include "game/levels/water_body.h"

namespace kelvo {

class WaterZone : public Area2D, public RoomPlaced, public Rewindable, public WaterBody {
public:
    static constexpr const char* GROUP = WaterBody::GROUP;
    static constexpr float CYCLE = 6.0f;
    // The lowest water still fills this much of the basin.
    static constexpr float LOW_FRACTION = 0.35f;
    static constexpr float MOVE_SCALE = 0.7f;
    static constexpr float GRAVITY_SCALE = 0.6f;

    WaterZone();

    // The basin in level coordinates; set before the zone enters the level.
    Rect2 zone{0.0f, 0.0f, 16.0f, 16.0f};
    // Seconds the tide runs ahead in its cycle.
    float phase_offset = 0.0f;
    // Seconds of activity since the zone entered the level.
    float time = 0.0f;
    // The hero the water slows.
    void set_player(LevelHero* hero) { player_ = WeakRef<LevelHero>(hero); }
    // Whether the zone is slowing the hero now.
    bool applied() const { return applied_; }

    // 0 at low water, 1 at high water.
    float level() const;
    // The surface's y in level coordinates.
    float surface_y() const;
    // Inside the zone's x range and between the surface and the bottom, bounds included.
    bool covers(Vec2 point) const;
    // The hero exists and its centre is covered.
    bool submerged() const;

    // The basin and its surface where the zone stands in the world.
    Rect2 water_box() const override;
    float water_surface() const override;
    void set_edge_ink(Color ink) override { edge_ink_ = ink; }
    void set_body_tint(Color tint) override { body_tint_ = tint; }

    // Its tide and whether it is slowing the hero (the hero keeps its own factors).
    void save_state(RewindTape& tape) const override;
    void load_state(RewindTape::Reader& in) override;

    void placed(LevelRoom& room, const Placement& placement) override;
    // The level's services (the reduced-motion choice among them); set before entering the tree.
    LevelServicesPtr services = LevelServices::none();
    void ready() override;
    void exit_tree() override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    WeakRef<LevelHero> player_;
    bool applied_ = false;
    MotionSetting motion_;
    // Drawn just under the surface line; rooms without a painting keep the hero's dark ink.
    Color edge_ink_{0.05f, 0.04f, 0.16f};
    // Rooms without a painting keep the painting record's own default.
    Color body_tint_{0.25f, 0.62f, 0.78f, 0.38f};
};

}  // namespace kelvo
