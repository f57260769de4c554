#pragma once
// InkDripOrb: a drop of ink hanging from a ledge in the gallery's vaults. When the hero passes below
// it swells for a moment, then falls; it hurts on contact, splashes on the floor, and hangs ready
// again after a rest. It measures its floor (the first solid point below it) to show where it lands.

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/levels/level_hero.h"
#include "game/levels/rewindable.h"
#include "game/levels/room_placed.h"
#include "game/levels/telegraphed.h"

namespace kelvo {

class InkDripOrb : public Node2D, public RoomPlaced, public Telegraphed, public Rewindable {
public:
    static constexpr const char* GROUP = "galeria_hazards";
    enum class State { WAIT, WARN, FALL, COOLDOWN };
    // Without a probe the floor is taken this far below; with one, nothing solid within SEARCH_DEPTH
    // gives NO_FLOOR_FALL.
    static constexpr float DEFAULT_FLOOR = 192.0f;
    static constexpr float NO_FLOOR_FALL = 240.0f;
    static constexpr float SEARCH_DEPTH = 280.0f;
    static constexpr float TRIGGER_DEPTH = 260.0f;
    static constexpr float DROP_HALF = 7.0f;

    InkDripOrb();

    float warning_time = 0.55f;
    int damage = 2;
    float trigger_dx = 96.0f;
    float fall_speed = 240.0f;
    float cooldown_time = 1.6f;
    WeakRef<LevelHero> player;
    SolidProbe solid_probe;

    State state = State::WAIT;
    float clock = 0.0f;
    // How far below the orb the falling drop is.
    float drop_y = 0.0f;
    float floor_dist = DEFAULT_FLOOR;

    bool is_warning() const override { return state == State::WARN; }
    bool is_falling() const { return state == State::FALL; }
    void measure_floor();
    // The falling drop's box in level coordinates.
    Rect2 drop_rect() const;
    // One fixed step of its behaviour.
    void tick(float dt);

    void save_state(RewindTape& tape) const override;
    void load_state(RewindTape::Reader& in) override;
    int64_t search_key() const override;

    void placed(LevelRoom& room, const Placement& placement) override;
    void enter_tree() override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    void enter(State s);
};

}  // namespace kelvo
