#pragma once
// VitralPanel: a one-cell floor pane of stained glass. It holds the hero like ground until the hero
// stands on it; then it cracks for a moment and shatters, leaving a hole that closes again a few
// seconds later once the hero is out of it. Its cell counts as ground for the room's solid test, its
// crack is a warning, and floors made of panes are never a safe place for the pit rescue.

#include "engine/core/object.h"
#include "engine/physics/static_body_2d.h"
#include "game/fx/motion_setting.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_services.h"
#include "game/levels/rewindable.h"
#include "game/levels/room_placed.h"
#include "game/levels/telegraphed.h"

namespace kelvo {

class VitralPanel : public StaticBody2D, public RoomPlaced, public CellSolid, public Telegraphed, public Rewindable {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/musa_rota/mechanics/vitral_panel";
    static constexpr const char* GROUP = "vitral_panels";
    enum class State { INTACT, CRACKING, SHATTERED };
    static constexpr float CRACK_TIME = 0.6f;
    static constexpr float REFORM_TIME = 3.0f;
    static constexpr Vec2 SIZE{16.0f, 16.0f};
    // Standing on it: feet within this of its top, and more than OVERLAP_X of the hero over it.
    static constexpr float STAND_TOLERANCE = 2.5f;
    static constexpr float OVERLAP_X = 2.0f;
    static constexpr Color GLASS[3] = {Color::from_rgba8(0x34, 0x74, 0xc8), Color::from_rgba8(0xc6, 0x38, 0x58),
                                       Color::from_rgba8(0xdc, 0xa0, 0x38)};
    static constexpr Color LEAD = Color::from_rgba8(0x1c, 0x1f, 0x2b);
    static constexpr Color GLINT = Color::from_rgba8(0xf4, 0xf6, 0xff);

    VitralPanel();

    LevelServicesPtr services = LevelServices::none();
    WeakRef<LevelHero> player;
    float warning_time = CRACK_TIME;
    int color_variant = 0;

    State state() const { return state_; }
    // Seconds in the current state.
    float state_time() const { return timer_; }
    bool is_solid() const override { return state_ != State::SHATTERED; }
    bool is_warning() const override { return state_ == State::CRACKING; }
    // The pane's square in level coordinates.
    Rect2 rect() const;
    // From INTACT only: the crack starts.
    void trigger_crack();
    Color glass() const;

    void save_state(RewindTape& tape) const override;
    void load_state(RewindTape::Reader& in) override;
    int64_t search_key() const override;

    // The hero, its sounds and its colour: (column + row + the panes placed before it) modulo 3.
    void placed(LevelRoom& room, const Placement& placement) override;
    void ready() override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    bool hero_stands_on() const;
    // The cracking pane's rim: its ink toward the open sides, a seam of light toward stone.
    void draw_crack_rim(Canvas& canvas, Vec2 corner) const;
    void enter(State s);

    State state_ = State::INTACT;
    float timer_ = 0.0f;
    float clock_ = 0.0f;
    // The outline the room gave it, worn again once the crack is over.
    float rest_ink_ = 2.5f;
    // Which of its sides the room's stone meets (by the room's text, so the panes beside it are not
    // stone).
    bool stone_left_ = false;
    bool stone_right_ = false;
    bool stone_above_ = false;
    bool stone_below_ = false;
    MotionSetting motion_;
};

}  // namespace kelvo
