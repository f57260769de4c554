#pragma once
// PlankBed: a soft bed of the hall's dark violet behind one of the gallery's planks while the room's
// boss is behind it, fading up and down and, at the ends of a run of planks, sideways. Difuso's bulk
// is as pale as the planks' ink, and the fight moves it across them; over the gallery's dark the
// ink reads alone, so the bed stays away. It goes with its plank. A child of the plank, drawn
// behind it.

#include "engine/core/object.h"
#include "engine/scene/node2d.h"

namespace kelvo {

class LevelRoom;

class PlankBed : public Node2D {
public:
    static constexpr Color SHADE = Color::from_rgba8(0x14, 0x0b, 0x26, 0xe6);
    // How far the bed reaches above and below the cell's centre, how deep its fades are, and how far
    // past the end of a run it fades out: a band of dark stays clear outside the plank's ink.
    static constexpr float TOP = -14.0f;
    static constexpr float BOTTOM = 13.0f;
    static constexpr float FADE = 2.0f;
    static constexpr float END_REACH = 7.0f;
    // How far the boss's drawing spreads past its body's box (Difuso's glow and fringe).
    static constexpr float BOSS_SPREAD = 32.0f;

    // `open_left` and `open_right`: the plank ends a run on that side, and the bed fades out there.
    PlankBed(LevelRoom& room, bool open_left, bool open_right);

    bool shown() const { return shown_; }

    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    WeakRef<LevelRoom> room_;
    bool left_;
    bool right_;
    bool shown_ = false;
};

}  // namespace kelvo
