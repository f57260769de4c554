#pragma once
// ColorPool: a thick pool of violet paint lying on a walkway. While the hero wades in it, the hero
// runs slower; the pool tells the hero only when that changes, and the last pool the hero leaves
// brings it back to full speed.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/fx/motion_setting.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_services.h"
#include "game/levels/rewindable.h"
#include "game/levels/room_placed.h"

namespace kelvo {

class ColorPool : public Node2D, public RoomPlaced, public Rewindable {
public:
    static constexpr const char* GROUP = "color_pools";
    static constexpr float SLOW_SCALE = 0.62f;
    // The point this far below the hero's centre (4 px above its feet) also counts as wading.
    static constexpr float FEET_PROBE = 16.0f;

    ColorPool();

    // The pool's area in level coordinates; set before the pool enters the level.
    Rect2 zone{0.0f, 0.0f, 48.0f, 16.0f};
    WeakRef<LevelHero> player;
    float time = 0.0f;
    // This pool is slowing the hero.
    bool applied = false;

    // The zone holds the point, its edges included.
    bool covers(Vec2 p) const { return p.x >= zone.left() && p.x <= zone.right() && p.y >= zone.top() && p.y <= zone.bottom(); }
    bool is_player_inside() const;
    void tick(float dt);

    void placed(LevelRoom& room, const Placement& placement) override;
    void save_state(RewindTape& tape) const override;
    void load_state(RewindTape::Reader& in) override;
    // The level's services (the reduced-motion choice among them); set before entering the tree.
    LevelServicesPtr services = LevelServices::none();
    void ready() override;
    void exit_tree() override;
    void physics_process(double dt) override { tick(static_cast<float>(dt)); }
    void draw(Canvas& canvas) override;

private:
    // Full speed again unless another pool still holds the hero.
    void restore();
    MotionSetting motion_;
};

}  // namespace kelvo
