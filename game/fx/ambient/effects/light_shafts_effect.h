#pragma once
// LightShaftsEffect: four slanted shafts of warm light falling from above the picture, swaying a
// little and breathing in brightness, each fading out toward its foot.

#include <array>

#include "game/fx/ambient/ambient_math.h"
#include "game/fx/ambient/canvas_ambient_effect.h"

namespace kelvo {

class LightShaftsEffect : public CanvasAmbientEffect {
public:
    static constexpr const char* ID = "light_shafts";
    static constexpr float PERIOD = 740.0f;
    static constexpr int COUNT = 4;

    // One shaft of the fixed table.
    struct Shaft {
        float x;
        float top_width;
        float bottom_width;
        float slant;
        float height;
        float base_alpha;
        float frequency;
        float phase;
    };
    // A shaft as drawn at some time: its corners (top left, top right, bottom right, bottom left)
    // and the alpha of its top; the foot is transparent.
    struct Quad {
        std::array<Vec2, 4> corners;
        float alpha = 0.0f;
    };
    // Shaft `i` (0 to COUNT - 1) of the table, and where it stands at `t`.
    static const Shaft& shaft(int i);
    static Quad shaft_at(const Shaft& s, float t);

    void paint(Canvas& canvas) const override;

protected:
    void set_up() override;
};

}  // namespace kelvo
