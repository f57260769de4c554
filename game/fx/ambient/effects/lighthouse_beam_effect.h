#pragma once
// LighthouseBeamEffect: a distant lighthouse whose beam swings slowly across the sky, long and
// bright as it faces the viewer, short and faint as it turns away, with the lamp glowing at its
// root.

#include <array>

#include "game/fx/ambient/ambient_math.h"
#include "game/fx/ambient/canvas_ambient_effect.h"

namespace kelvo {

class LighthouseBeamEffect : public CanvasAmbientEffect {
public:
    static constexpr const char* ID = "lighthouse_beam";
    static constexpr float PERIOD = 920.0f;

    // The beam at some time: the lamp, the two far corners, the alpha at the lamp corner and the
    // lamp's own alpha.
    struct Beam {
        Vec2 lamp;
        float angle = 0.0f;
        float facing = 0.0f;  // 1 toward the viewer, 0 away
        float reach = 0.0f;
        std::array<Vec2, 2> far_corners;
        float beam_alpha = 0.0f;
        float lamp_alpha = 0.0f;
    };
    // The lamp stands higher when the middle layer has transparent areas, where it shows through.
    static Vec2 lamp_position(bool has_alpha_mid);
    static Beam beam_at(float t, bool has_alpha_mid);

    void paint(Canvas& canvas) const override;

protected:
    void set_up() override;
};

}  // namespace kelvo
