#pragma once
// BateriaCanon: a ship's gun nobody sees. On a fixed clock it marks the floor under its cell, then
// drops a cannonball onto the mark from high above. Guns in neighbouring columns are staggered so a
// row of them fires in a ripple from right to left. It has no body: its cell stays empty. Its warning
// sounds through the telegraph watcher, like any other.

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_services.h"
#include "game/levels/rewindable.h"
#include "game/levels/telegraphed.h"

namespace kelvo {

class LevelRoom;

class BateriaCanon : public Node2D, public Telegraphed, public Rewindable {
public:
    enum class State { IDLE, WARN };
    static constexpr const char* CLASS_ID = "game/cuadros/grisalla/mechanics/bateria_canon";
    static constexpr const char* GROUP = "baterias";
    static constexpr float PERIOD = 6.0f;
    static constexpr float STAGGER = 0.45f;
    // The floor is looked for in steps of FLOOR_STEP below the gun, at most FLOOR_REACH down;
    // without a room it lies NO_ROOM_FLOOR below.
    static constexpr float FLOOR_STEP = 8.0f;
    static constexpr float FLOOR_REACH = 240.0f;
    static constexpr float NO_ROOM_FLOOR = 96.0f;
    // The ball starts this far above the floor.
    static constexpr float DROP_HEIGHT = 170.0f;
    static constexpr float BALL_GRAVITY = 1500.0f;
    static constexpr int BALL_DAMAGE = 2;

    BateriaCanon();

    WeakRef<LevelHero> player;
    WeakRef<LevelRoom> room;
    LevelServicesPtr services = LevelServices::none();
    State state = State::IDLE;
    float warning_time = 0.6f;
    float floor_y = 0.0f;
    int col_index = 0;

    bool is_warning() const override { return state == State::WARN; }
    bool seen_at_rest() const override { return false; }
    float warning_progress() const;
    float state_clock() const { return state_t_; }

    // A ball fired after the saved moment is taken back on load.
    void save_state(RewindTape& tape) const override;
    void load_state(RewindTape::Reader& in) override;

    void enter_tree() override;
    void tick(float dt);
    void physics_process(double dt) override { tick(static_cast<float>(dt)); }
    void draw(Canvas& canvas) override;

private:
    void fire();
    float state_t_ = 0.0f;
    bool entered_ = false;
    WeakRef<Node> last_ball_;
};

}  // namespace kelvo
