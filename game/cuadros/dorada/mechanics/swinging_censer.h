#pragma once
// SwingingCenser: a censer hanging on a chain from its pivot. It swings like a pendulum and carries a
// dish the hero can stand on (solid from above only; the platform carries a standing hero along),
// and every 3.15 s it warns and then drops burning embers under its bowl. Its warning is only
// drawn: it joins the warning group without answering the warning contract, so the watcher's sound
// passes it by. Under reduced motion it hangs straight and its embers keep their rhythm.

#include "engine/core/object.h"
#include "engine/physics/static_body_2d.h"
#include "engine/scene/node2d.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_services.h"
#include "game/levels/rewindable.h"
#include "game/levels/room_placed.h"

namespace kelvo {

class SwingingCenser : public Node2D, public RoomPlaced, public Rewindable {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/dorada/mechanics/swinging_censer";
    static constexpr const char* GROUP = "dorada_censers";
    static constexpr const char* TELEGRAPHED_GROUP = "telegraphed";
    static constexpr const char* DISH_NAME = "CenserDish";
    static constexpr float CHAIN_LENGTH = 42.0f;
    static constexpr float SWING_ANGLE = 0.56f;
    static constexpr float SWING_PERIOD = 3.6f;
    // How far from the hero a route search still tells the censer's swing apart (px).
    static constexpr float SEARCH_NEAR_X = 160.0f;
    static constexpr float SEARCH_NEAR_Y = 128.0f;
    static constexpr Vec2 DISH_SIZE{36.0f, 8.0f};
    static constexpr float IDLE_TIME = 2.2f;
    static constexpr float EMBER_WARN = 0.5f;
    static constexpr float EMBER_ACTIVE = 0.45f;
    static constexpr int EMBER_DAMAGE = 2;
    // The embers burn from 13 px either side of the dish centre, from 4 px to 26 px below it.
    static constexpr float EMBER_HALF_W = 13.0f;
    static constexpr float EMBER_TOP = 4.0f;
    static constexpr float EMBER_BOTTOM = 26.0f;
    // A hero whose centre is not below this line (2 px above the dish centre) stands over the dish.
    static constexpr float SAFE_ABOVE = 2.0f;
    static constexpr float HERO_INSET = 2.0f;

    SwingingCenser();

    float warning_time = EMBER_WARN;
    WeakRef<LevelHero> player;
    LevelServicesPtr services = LevelServices::none();
    // The builder staggers the censers of a room by this.
    float phase_offset = 0.0f;
    float swing_t = 0.0f;
    float ember_t = 0.0f;
    // The dish centre from the pivot.
    Vec2 dish_offset{0.0f, CHAIN_LENGTH};

    // One ember cycle: idle, warning, falling.
    float cycle() const { return IDLE_TIME + warning_time + EMBER_ACTIVE; }
    bool is_ember_warning() const;
    bool is_ember_active() const;
    Vec2 dish_world_pos() const { return global_position() + dish_offset; }
    // The dish's platform; null before the censer entered the level.
    StaticBody2D* dish() const { return dish_.get(); }
    // The box the falling embers burn, in level coordinates.
    Rect2 ember_box() const;

    void placed(LevelRoom& room, const Placement& placement) override;
    void enter_tree() override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;
    void save_state(RewindTape& tape) const override;
    void load_state(RewindTape::Reader& in) override;
    int64_t search_key() const override;

private:
    // Where the ember clock stands within its cycle.
    float cycle_point() const;
    void pose();

    WeakRef<StaticBody2D> dish_;
    bool started_ = false;
};

}  // namespace kelvo
