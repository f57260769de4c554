#pragma once
// BossDoor: the bars that shut the hero into a boss's arena. Open it is an empty frame nothing
// collides with; closed it is solid world (the hero and shots stop at it).

#include "engine/physics/static_body_2d.h"
#include "game/levels/room_placed.h"

namespace kelvo {

class BossDoor : public StaticBody2D, public RoomPlaced {
public:
    static constexpr const char* GROUP = "boss_doors";

    BossDoor();

    // The door's box in level px; the room sets it before the door enters the tree.
    Rect2 rect_px{Vec2{}, Vec2{16.0f, 48.0f}};
    bool closed = false;
    LevelServicesPtr services = LevelServices::none();

    // Plays "door_close" when it was open.
    void close();
    void open();

    void placed(LevelRoom& room, const Placement& placement) override;
    void enter_tree() override;
    void draw(Canvas& canvas) override;

private:
    bool set_up_ = false;
};

}  // namespace kelvo
