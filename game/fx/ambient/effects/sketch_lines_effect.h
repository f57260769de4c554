#pragma once
// SketchLinesEffect: six pencil strokes (arches, lines, a circle) that draw themselves in, hold,
// fade out and start again, each on a cycle of its own, as if an unseen hand sketched the scene.

#include <vector>

#include "game/fx/ambient/canvas_ambient_effect.h"

namespace kelvo {

class SketchLinesEffect : public CanvasAmbientEffect {
public:
    static constexpr const char* ID = "sketch_lines";
    static constexpr float PERIOD = 760.0f;
    static constexpr int COUNT = 6;
    static constexpr float WIDTH = 1.15f;

    // How much of a stroke shows at one moment of its cycle.
    struct Reveal {
        bool drawn = false;
        float alpha = 0.0f;
        float share = 0.0f;  // of its segments, 0 to 1
        int whole = 0;       // segments drawn whole
        float frac = 0.0f;   // of the next one
    };

    // The fixed points of stroke `i` (0 to 5).
    static std::vector<Vec2> stroke_points(int i);
    // Where stroke `i` is in its cycle at `t`, from 0 to 1.
    static float cycle_position(int i, float t);
    // A stroke of `segments` segments at cycle position `u`.
    static Reveal reveal(float u, int segments);
    // The polyline a reveal draws through `points`: the whole segments and a part of the next.
    static std::vector<Vec2> revealed_points(const std::vector<Vec2>& points, const Reveal& r);

    void paint(Canvas& canvas) const override;

protected:
    void set_up() override;

private:
    std::vector<std::vector<Vec2>> strokes_;
    mutable std::vector<Vec2> scratch_;
};

}  // namespace kelvo
