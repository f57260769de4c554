#pragma once
// ChimneySmokeEffect: three distant chimneys, each breathing a column of seven soft puffs that
// rise 115 px, drift right with a widening wobble, grow and fade in and out over about 9 s.

#include "game/fx/ambient/ambient_math.h"
#include "game/fx/ambient/canvas_ambient_effect.h"

namespace kelvo {

class ChimneySmokeEffect : public CanvasAmbientEffect {
public:
    static constexpr const char* ID = "chimney_smoke";
    static constexpr float PERIOD = 800.0f;
    static constexpr int STACKS = 3;
    static constexpr int PUFFS_PER_STACK = 7;

    // Where chimney `s` (0 to 2) stands.
    static Vec2 stack(int s);
    // The share of its life puff `p` of stack `s` has lived at `t` seconds, from 0 to 1.
    static float life(int s, int p, float t);
    // The puff at `t`: its centre, radius and colour (alpha fading in and out with its life).
    static ambient::Mark puff_at(int s, int p, float t);

    void paint(Canvas& canvas) const override;

protected:
    void set_up() override;
};

}  // namespace kelvo
