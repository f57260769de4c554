#pragma once
// MirrorPanel: a small golden mirror in a lapis frame. Every ranged hit of the hero that strikes it
// leaves it again as a reflected shot flying upward at 45 degrees, on the side the hit was travelling;
// swings are never reflected, and one attack is reflected once by one mirror.

#include <cstdint>

#include "engine/physics/static_body_2d.h"
#include "game/levels/level_services.h"
#include "game/levels/room_placed.h"
#include "game/weapons/shootable.h"

namespace kelvo {

class MirrorPanel : public StaticBody2D, public Shootable, public RoomPlaced {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/dorada/mechanics/mirror_panel";
    static constexpr const char* GROUP = "dorada_mirrors";
    static constexpr const char* TARGETS_GROUP = "targets";
    static constexpr Vec2 SIZE{20.0f, 24.0f};
    static constexpr float REFLECT_SPEED = 380.0f;
    static constexpr float GLINT_TIME = 0.28f;
    // The reflected shot starts this far from the mirror's centre along its way.
    static constexpr float LAUNCH_OUT = 12.0f;
    // A reflected hit never does less than this.
    static constexpr int LEAST_DAMAGE = 2;

    MirrorPanel();

    LevelServicesPtr services = LevelServices::none();
    float glint_t = 0.0f;
    // Attack id of the last hit it reflected; -1 before the first.
    int64_t last_attack_id = -1;

    bool take_hit(const HitInfo& hit) override;
    void placed(LevelRoom& room, const Placement& placement) override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;
};

}  // namespace kelvo
