#pragma once
// BouncyMushroom: a springy red mushroom standing on the floor. A hero landing on its cap (or
// running into it along the floor) is held for a moment while the cap squashes, then thrown high
// with its air dash back. It is no body: it watches the hero's box each fixed step and sets the
// hero's speed. Its position is the middle of its foot.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/scene/node2d.h"
#include "game/fx/motion_setting.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_services.h"
#include "game/levels/rewindable.h"
#include "game/levels/room_placed.h"

namespace kelvo {

class BouncyMushroom : public Node2D, public RoomPlaced, public Rewindable {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/fauvo/mechanics/bouncy_mushroom";
    static constexpr const char* GROUP = "bouncy_mushrooms";
    static constexpr float WIDTH = 30.0f;
    static constexpr float HEIGHT = 22.0f;
    static constexpr float SQUASH_TIME = 0.08f;
    static constexpr float REBOUND_TIME = 0.28f;
    static constexpr float LAUNCH_SPEED = 580.0f;
    static constexpr float COOLDOWN = 0.22f;
    static constexpr float RING_TIME = 0.3f;
    // A hero rising faster than this passes through the cap.
    static constexpr float MAX_RISE = 30.0f;
    // How far above the cap's top and below the foot the hero's feet may be.
    static constexpr float FEET_SLACK = 4.0f;

    enum class State { IDLE, SQUASH, REBOUND };

    BouncyMushroom();

    WeakRef<LevelHero> player;
    LevelServicesPtr services = LevelServices::none();
    State state = State::IDLE;
    int bounces = 0;
    Signal<LevelHero*> bounced;

    // The cap box in level coordinates.
    Rect2 cap_rect() const;
    // The hero would be caught now (cooldown aside).
    bool hero_lands() const;
    void tick(float dt);

    void placed(LevelRoom& room, const Placement& placement) override;
    void save_state(RewindTape& tape) const override;
    void load_state(RewindTape::Reader& in) override;
    void ready() override;
    void physics_process(double dt) override { tick(static_cast<float>(dt)); }
    void draw(Canvas& canvas) override;

private:
    void launch();

    float clock_ = 0.0f;
    float cooldown_ = 0.0f;
    float ring_ = 0.0f;
    MotionSetting motion_;
};

}  // namespace kelvo
