#pragma once
// CubiertaBasculante: a deck plank of the ghost ship, stood on from above. It lies level, warns with
// a swinging lantern and chevrons, then tilts for a while to one side and drags a hero standing on
// it slowly downhill (half as fast with "lastre_firme"); each tilt goes the other way. Its body
// never tilts and never stops being solid: only the drawing leans.

#include "engine/core/object.h"
#include "engine/physics/static_body_2d.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_services.h"
#include "game/levels/rewindable.h"
#include "game/levels/room_placed.h"
#include "game/levels/telegraphed.h"

namespace kelvo {

class LevelRoom;

class CubiertaBasculante : public StaticBody2D, public CellSolid, public Telegraphed, public Rewindable {
public:
    enum class State { LEVEL, WARN, TILT };
    static constexpr const char* CLASS_ID = "game/cuadros/grisalla/mechanics/cubierta_basculante";
    static constexpr const char* GROUP = "cubiertas";
    static constexpr float TILE = 16.0f;
    static constexpr Vec2 PLANK{16.0f, 8.0f};
    static constexpr float ONE_WAY_MARGIN = 3.0f;
    static constexpr float LEVEL_TIME = 2.2f;
    static constexpr float TILT_TIME = 3.0f;
    static constexpr float SLIDE_SPEED = 26.0f;
    // The creak of a warning is heard within this many px across.
    static constexpr float CREAK_HEARING = 220.0f;
    // Standing: feet within this of the plank's top, and more than STAND_OVERLAP of the hero over it.
    static constexpr float STAND_TOLERANCE = 3.0f;
    static constexpr float STAND_OVERLAP = 2.0f;
    // The wall test looks this far beyond the hero's leading side, this far below its centre.
    static constexpr float WALL_AHEAD = 12.0f;
    static constexpr float WALL_BELOW = 12.0f;

    CubiertaBasculante();

    WeakRef<LevelHero> player;
    WeakRef<LevelRoom> room;
    LevelServicesPtr services = LevelServices::none();
    State state = State::LEVEL;
    float warning_time = 0.5f;
    // The side that goes down at the next tilt: 1 right, -1 left.
    int tilt_dir = 1;
    // Added to the first level span only.
    float phase = 0.0f;

    bool is_solid() const override { return true; }
    bool is_warning() const override { return state == State::WARN; }
    bool is_tilted() const { return state == State::TILT; }
    float state_clock() const { return state_t_; }
    // The plank, the upper half of its cell, in level coordinates.
    Rect2 plank_rect() const;
    // 0.5 with the ballast varnish, else 1.
    static float slide_mult(const LevelHero* hero);
    // Whether a hero box on the floor stands on a plank whose top edge is at `plank_top` and whose
    // span runs from `left` to `right`.
    static bool stands_on(const Rect2& hero_box, bool on_floor, float plank_top, float left, float right);

    void tick(float dt);
    void save_state(RewindTape& tape) const override;
    void load_state(RewindTape::Reader& in) override;
    void physics_process(double dt) override { tick(static_cast<float>(dt)); }
    void draw(Canvas& canvas) override;

private:
    void drag(float dt);
    float state_t_ = 0.0f;
    float clock_ = 0.0f;
    bool creak_considered_ = false;
};

}  // namespace kelvo
