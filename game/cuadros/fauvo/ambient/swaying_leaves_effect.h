#pragma once
// SwayingLeavesEffect: leaves hanging from the top edge of the view, swaying, and others falling
// slowly across it while they turn.

#include <array>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "game/paint_kit/ambient_family.h"

namespace kelvo {

class SwayingLeavesEffect : public PaintingAmbientEffect {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/fauvo/ambient/swaying_leaves_effect";
    static constexpr float PERIOD = 820.0f;
    static constexpr float HEIGHT = 380.0f;
    static constexpr int HANG_COUNT = 10;
    static constexpr int FALL_COUNT = 12;

    struct Hanging {
        float x;
        float length;
        float half_width;
        float phase;
        float speed;
        Color color;
    };
    struct Falling {
        Vec2 start;
        Vec2 drift;
        float size;
        float phase;
        Color color;
    };
    static Hanging hanging(int i);
    static Falling falling(int j);
    // The four points of a leaf at clock t: base, one side, tip, other side.
    static std::array<Vec2, 4> hanging_shape(const Hanging& leaf, float t);
    static Vec2 falling_centre(const Falling& leaf, float t);
    static std::array<Vec2, 4> falling_shape(const Falling& leaf, float t);

    const std::vector<Hanging>& hanging_leaves() const { return hanging_; }
    const std::vector<Falling>& falling_leaves() const { return falling_; }
    void paint(Canvas& canvas) const override;

protected:
    AmbientFamilyFrame frame() const override;
    void build_elements() override;

private:
    std::vector<Hanging> hanging_;
    std::vector<Falling> falling_;
};

}  // namespace kelvo
