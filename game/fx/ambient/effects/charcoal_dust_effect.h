#pragma once
// CharcoalDustEffect: thirty motes of charcoal and chalk dust drifting slowly to the right, each
// bobbing and pulsing on its own phase; two in three are dark, one light.

#include <vector>

#include "game/fx/ambient/ambient_math.h"
#include "game/fx/ambient/canvas_ambient_effect.h"

namespace kelvo {

class CharcoalDustEffect : public CanvasAmbientEffect {
public:
    static constexpr const char* ID = "charcoal_dust";
    static constexpr float PERIOD = 700.0f;
    static constexpr int COUNT = 30;
    static constexpr float HEIGHT = 380.0f;  // the band the motes wrap in

    // The fixed values of one mote.
    struct Mote {
        Vec2 start;
        Vec2 velocity;  // px/s
        float radius = 0.0f;
        float alpha = 0.0f;
        float phase = 0.0f;
        Color color;
    };
    // Mote `i` (0 to COUNT - 1), from its index alone.
    static Mote mote(int i);
    // Where a mote is at `t` seconds, with its pulsing alpha.
    static ambient::Mark mote_at(const Mote& m, float t);

    void paint(Canvas& canvas) const override;

protected:
    void set_up() override;

private:
    std::vector<Mote> motes_;
};

}  // namespace kelvo
