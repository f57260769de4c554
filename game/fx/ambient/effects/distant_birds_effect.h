#pragma once
// DistantBirdsEffect: two small flocks of five birds gliding right far away, each bird a shallow V
// whose wings flap on its own beat.

#include <array>
#include <vector>

#include "game/fx/ambient/ambient_math.h"
#include "game/fx/ambient/canvas_ambient_effect.h"

namespace kelvo {

class DistantBirdsEffect : public CanvasAmbientEffect {
public:
    static constexpr const char* ID = "distant_birds";
    static constexpr float PERIOD = 860.0f;
    static constexpr int FLOCKS = 2;
    static constexpr int BIRDS_PER_FLOCK = 5;

    // The fixed values of bird k = 5·flock + j.
    struct Bird {
        Vec2 start;
        float speed = 0.0f;  // px/s to the right
        float half_span = 0.0f;
        float flap_frequency = 0.0f;  // rad/s
        float phase = 0.0f;
        float alpha = 0.0f;
    };
    // Bird `k` (0 to 9), from its flock and its place in it.
    static Bird bird(int k);
    // The bird's two wing segments at `t`, meeting at its body.
    static std::array<ambient::Segment, 2> wings_at(const Bird& b, float t);

    void paint(Canvas& canvas) const override;

protected:
    void set_up() override;

private:
    std::vector<Bird> birds_;
    // Reused every redraw, so a steady frame allocates nothing.
    mutable std::vector<Vec2> points_;
    mutable std::vector<Color> colors_;
};

}  // namespace kelvo
