#pragma once
// HeatHazeEffect: thin wavy wisps of heat rising from the jungle's distance, added onto the
// backdrop so they only ever brighten it.

#include <vector>

#include "engine/core/math.h"
#include "game/paint_kit/ambient_family.h"

namespace kelvo {

class HeatHazeEffect : public PaintingAmbientEffect {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/fauvo/ambient/heat_haze_effect";
    static constexpr float PERIOD = 760.0f;
    static constexpr int WISPS = 6;
    static constexpr int POINTS = 9;

    struct Wisp {
        float start_x;
        float span;
        float base_y;
    };
    static Wisp wisp(int i);
    // The wisp's polyline at clock t.
    static std::vector<Vec2> wisp_points(int i, float t);
    static float wisp_alpha(int i, float t);

    void paint(Canvas& canvas) const override;

protected:
    AmbientFamilyFrame frame() const override;
};

}  // namespace kelvo
