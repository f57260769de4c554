#pragma once
// ExitMarker: what says "way out" at an opening of a room. The terrain around an opening is painted
// in the painting's tones and often melts into the backdrop seen through it, so the opening gets a
// pale frame along the terrain's edges around it, fading with the distance, and a chevron pointing
// out, outlined in the painting's play ink. It draws only; the exit itself is the room's exit
// rectangle.

#include <functional>
#include <vector>

#include "engine/scene/node2d.h"

namespace kelvo {

class ExitMarker : public Node2D {
public:
    static constexpr const char* GROUP = "exit_markers";
    // The marker's usual colour: a warm paper tone that reads against most paintings' backdrops once
    // the ink is around it.
    static constexpr Color PALE = Color::from_rgba8(0xfb, 0xf1, 0xdc);
    // The chevron's size and stroke, in level px: about the size of the hero's hand.
    static constexpr float CHEVRON_W = 6.0f;
    static constexpr float CHEVRON_H = 12.0f;
    static constexpr float STROKE = 2.5f;
    // The frame is this thick, on the terrain's edge.
    static constexpr float RIM = 2.5f;
    // Its ink is heavier than the play's usual outline: the frame is thin and lies on the terrain's
    // painted edge, which the painted filter smears into it.
    static constexpr float INK_WIDTH = 2.5f;
    // The frame reaches this many cells from the opening, fading to FAR_ALPHA at its end.
    static constexpr int REACH = 2;
    static constexpr float FAR_ALPHA = 0.6f;

    // One stretch of the frame, in the room's pixels.
    struct Stroke {
        Vec2 a;
        Vec2 b;
        float alpha = 1.0f;
    };

    ExitMarker();

    // The opening, in the room's pixels (the node stands at the room's origin); `outward` is +1 for
    // an opening in the right wall, -1 for one in the left.
    void set_opening(Rect2 opening, float outward);
    Rect2 opening() const { return opening_; }
    // The frame of an opening: every edge between a solid and an open cell of the room within REACH
    // cells of it, `solid(col, row)` telling the room's cells apart (`cols` by `rows` of `tile` px;
    // beyond them counts as solid and draws no edge).
    static std::vector<Stroke> frame_of(Rect2 opening, float tile, int cols, int rows,
                                        const std::function<bool(int, int)>& solid);
    void set_frame(std::vector<Stroke> frame);
    // The colour of the chevron and the frame (PALE unless the painting names its own).
    void set_fill(Color fill);
    Color fill() const { return fill_; }
    const std::vector<Stroke>& frame() const { return frame_; }

    void draw(Canvas& canvas) override;

private:
    Rect2 opening_{};
    float outward_ = 1.0f;
    Color fill_ = PALE;
    std::vector<Stroke> frame_;
};

}  // namespace kelvo
