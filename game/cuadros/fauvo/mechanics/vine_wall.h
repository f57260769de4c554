#pragma once
// VineWall: a curtain of vines hanging along a wall. A hero sliding down the wall beside it grips
// the vines and falls no faster than GRIP_SLIDE_MAX; rising or slower falling is left alone, and
// the hero need not press toward the wall.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/fx/motion_setting.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_services.h"
#include "game/levels/rewindable.h"
#include "game/levels/room_placed.h"

namespace kelvo {

class VineWall : public Node2D, public RoomPlaced, public Rewindable {
public:
    static constexpr const char* GROUP = "vine_walls";
    static constexpr float GRIP_SLIDE_MAX = 68.0f;
    // The zone grows by this on every side before it is tested against the hero's box.
    static constexpr float REACH = 6.0f;
    // How far outside the zone's sides the wall is looked for.
    static constexpr float WALL_PROBE = 4.0f;

    VineWall();

    // The curtain's area in level coordinates; set before it enters the level.
    Rect2 zone{0.0f, 0.0f, 16.0f, 48.0f};
    WeakRef<LevelHero> player;
    SolidProbe solid_probe;
    // The side the wall stands on: -1 left, 1 right; decided on entering the level.
    int wall_side = -1;
    float time = 0.0f;
    // 0 to 1: how much the vines shake from a hero gripping them.
    float rustle = 0.0f;

    void tick(float dt);

    void placed(LevelRoom& room, const Placement& placement) override;
    void save_state(RewindTape& tape) const override;
    void load_state(RewindTape::Reader& in) override;
    // The level's services (the reduced-motion choice among them); set before entering the tree.
    LevelServicesPtr services = LevelServices::none();
    void ready() override;
    void physics_process(double dt) override { tick(static_cast<float>(dt)); }
    void draw(Canvas& canvas) override;

private:
    MotionSetting motion_;
};

}  // namespace kelvo
