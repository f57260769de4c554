#pragma once
// ErasingTile: a floor tile that the hero erases by standing on it. It trembles, crumbles, is gone
// for a while (the hero falls through) and paints itself back once the hero is out of its square.
// Only the hero standing on it sets it off.

#include <string>

#include "engine/core/object.h"
#include "engine/physics/static_body_2d.h"
#include "game/fx/motion_setting.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_services.h"
#include "game/levels/rewindable.h"
#include "game/levels/room_placed.h"
#include "game/levels/telegraphed.h"

namespace kelvo {

class PaintedFill;

class ErasingTile : public StaticBody2D, public RoomPlaced, public CellSolid, public Telegraphed, public Rewindable {
public:
    // The game as this prop reaches it (progress, sound); set when a room places it.
    LevelServicesPtr services = LevelServices::none();
    enum class State { SOLID, TOUCHED, ERASING, GONE };
    static constexpr const char* GROUP = LevelHero::UNSAFE_FLOOR_GROUP;
    static constexpr float TOUCH_DELAY = 0.35f;
    static constexpr float CRUMBLE_TIME = 0.15f;
    static constexpr float REPAINT_AFTER = 3.0f;
    static constexpr Vec2 SIZE{16.0f, 16.0f};
    // Standing on it: feet within this of its top, and more than OVERLAP_X of the hero over it, so
    // brushing a neighbour's corner does not set that one off.
    static constexpr float STAND_TOLERANCE = 2.5f;
    static constexpr float OVERLAP_X = 2.0f;

    ErasingTile();

    // The painting whose painted fill the tile wears.
    std::string level = "taller";
    // The hero whose feet set the tile off.
    void set_player(LevelHero* hero) { player_ = WeakRef<LevelHero>(hero); }

    // Where the tile is in its cycle.
    State state() const { return state_; }
    // Seconds spent in the current stage.
    float stage_time() const { return timer_; }
    // Starts the tremble; only a solid tile can be touched.
    void touch();
    // Everything but gone holds the hero; the room's solid probe asks this.
    bool is_solid() const override { return state_ != State::GONE; }
    // Trembling or crumbling.
    bool is_warning() const override { return state_ == State::TOUCHED || state_ == State::ERASING; }
    // The tile plays its own crumble; the telegraph watcher adds nothing.
    const char* warning_sound() const override { return nullptr; }
    // The tile's square in level coordinates.
    Rect2 rect() const;
    // The painted square it wears (made when it enters the level).
    PaintedFill* fill() const { return fill_; }

    // Its stage, the time in it and its clock.
    void save_state(RewindTape& tape) const override;
    void load_state(RewindTape::Reader& in) override;

    void placed(LevelRoom& room, const Placement& placement) override;
    void ready() override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    bool hero_stands_on() const;
    void enter(State s);
    Vec2 shake() const;

    State state_ = State::SOLID;
    float timer_ = 0.0f;
    float clock_ = 0.0f;
    WeakRef<LevelHero> player_;
    PaintedFill* fill_ = nullptr;
    MotionSetting motion_;
};

}  // namespace kelvo
