#pragma once
// LanternFlickerEffect: five warm lantern glows that flicker on beats of their own, adding light
// to what lies behind them.

#include "game/fx/ambient/ambient_math.h"
#include "game/fx/ambient/canvas_ambient_effect.h"

namespace kelvo {

class LanternFlickerEffect : public CanvasAmbientEffect {
public:
    static constexpr const char* ID = "lantern_flicker";
    static constexpr float PERIOD = 820.0f;
    static constexpr int COUNT = 5;

    // One lantern of the fixed table.
    struct Lantern {
        Vec2 centre;
        float radius;
        float frequency;
        float phase;
        Color color;
        float base_alpha;
    };
    // Lantern `i` (0 to COUNT - 1) of the table.
    static const Lantern& lantern(int i);
    // The flicker factor of a lantern at `t`; it stays between 0.68 and 1.
    static float flicker(const Lantern& l, float t);

    void paint(Canvas& canvas) const override;

protected:
    void set_up() override;
};

}  // namespace kelvo
