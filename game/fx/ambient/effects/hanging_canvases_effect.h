#pragma once
// HangingCanvasesEffect: three small painted canvases hanging on ropes from the top of the
// picture, each drawn once on its pivot and swung gently about the tops of its ropes.

#include <array>

#include "engine/core/object.h"
#include "game/fx/ambient/ambient_canvas.h"
#include "game/fx/ambient/ambient_effect.h"

namespace kelvo {

class HangingCanvasesEffect : public AmbientEffect {
public:
    static constexpr const char* ID = "hanging_canvases";
    static constexpr float PERIOD = 780.0f;
    static constexpr int COUNT = 3;
    static constexpr const char* NODE_PREFIX = "CanvasPivot";
    static constexpr float PIVOT_Y = -12.0f;  // the ropes start above the layer's top
    // The whole effect is tinted, paler where it shows through the middle layer's transparent areas.
    static constexpr Color TINT{0.92f, 0.88f, 0.94f, 0.92f};
    static constexpr float TINT_ALPHA_BEHIND = 0.56f;

    // One canvas of the fixed table.
    struct Hanging {
        float pivot_x;
        float rope;
        Vec2 size;
        float swing;  // rad
        float frequency;
        float phase;
        Color color_a;
        Color color_b;
    };
    // Canvas `i` (0 to COUNT - 1) of the table.
    static const Hanging& hanging(int i);
    // The painted canvas's rectangle in its pivot's coordinates, under the ropes.
    static Rect2 canvas_rect(const Hanging& h);
    static float swing_at(const Hanging& h, float t);
    // One canvas in its pivot's coordinates: ropes, shadow, frame, canvas, two blobs, a warm stroke.
    static void paint_hanging(Canvas& canvas, const Hanging& h);

    // The pivot's node, once set up.
    AmbientCanvas* pivot(int i) const { return pivots_[static_cast<size_t>(i)].get(); }

protected:
    void set_up() override;
    void tick_ambient(double dt) override;

private:
    std::array<WeakRef<AmbientCanvas>, COUNT> pivots_;
};

}  // namespace kelvo
