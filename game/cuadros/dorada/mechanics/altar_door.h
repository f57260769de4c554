#pragma once
// AltarDoor: a gilded lapis door filling one column of a passage. It stands open 3.2 s, warns 0.6 s,
// closes for 2.6 s and warns again before it opens, forever, unless a gold switch locks it open. It
// never closes on the hero: while the hero's box overlaps the doorway at the end of the closing
// warning, the warning is held. Solid (and on the world layer) while closed and while warning to
// open; its cells are the room's erasers, so the room's solid probe agrees with it.

#include "engine/core/object.h"
#include "engine/physics/static_body_2d.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_services.h"
#include "game/levels/rewindable.h"
#include "game/levels/room_placed.h"
#include "game/levels/telegraphed.h"

namespace kelvo {

class AltarDoor : public StaticBody2D, public Telegraphed, public CellSolid, public Rewindable {
public:
    static constexpr const char* GROUP = "dorada_altar_doors";
    enum class State { OPEN, WARN_CLOSE, CLOSED, WARN_OPEN };
    static constexpr float OPEN_TIME = 3.2f;
    static constexpr float CLOSED_TIME = 2.6f;
    static constexpr float DEFAULT_WARN = 0.6f;
    // Turning speed of the drawn gears while warning, rad/s.
    static constexpr float GEAR_SPEED = 6.0f;
    // How far across from the hero a route search still tells the door's beats apart (px).
    static constexpr float SEARCH_NEAR_X = 160.0f;

    AltarDoor();

    float warning_time = DEFAULT_WARN;
    float door_height = 48.0f;
    float door_width = 16.0f;
    float phase_offset = 0.0f;
    WeakRef<LevelHero> player;
    LevelServicesPtr services = LevelServices::none();
    State state = State::OPEN;
    bool locked_open = false;
    float timer = 0.0f;
    float gear_angle = 0.0f;

    bool is_solid() const override { return state == State::CLOSED || state == State::WARN_OPEN; }
    bool is_warning() const override { return state == State::WARN_CLOSE || state == State::WARN_OPEN; }
    // Opens the door for good.
    void lock_open();
    // The door's box in level coordinates.
    Rect2 door_rect() const;

    void enter_tree() override;
    void tick(float dt);
    void physics_process(double dt) override { tick(static_cast<float>(dt)); }
    void draw(Canvas& canvas) override;
    void save_state(RewindTape& tape) const override;
    void load_state(RewindTape::Reader& in) override;
    int64_t search_key() const override;

private:
    void apply_collision();
    bool hero_in_doorway() const;
    bool started_ = false;
};

}  // namespace kelvo
