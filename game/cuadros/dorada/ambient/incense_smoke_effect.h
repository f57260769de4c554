#pragma once
// IncenseSmokeEffect: four plumes of incense rising from the altar, seven soft puffs each, swaying
// more as they climb and fading in at the base and out at the top.

#include <array>

#include "game/paint_kit/ambient_family.h"

namespace kelvo {

class IncenseSmokeEffect : public PaintingAmbientEffect {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/dorada/ambient/incense_smoke_effect";
    static constexpr const char* ID = "dorada_incense";
    static constexpr float PERIOD = 760.0f;
    static constexpr int PLUMES = 4;
    static constexpr int PUFFS = 7;

    struct Plume {
        Vec2 base;
        float height;
        float amplitude;
        float speed;
        float phase;
        float width;
    };
    // One puff as drawn: its centre, radius and alpha.
    struct Puff {
        Vec2 at;
        float radius = 0.0f;
        float alpha = 0.0f;
    };

    static const std::array<Plume, PLUMES>& plumes();
    // Puff `k` (0 to PUFFS - 1) of `p` at `t`.
    static Puff puff_at(const Plume& p, int k, float t);

    void paint(Canvas& canvas) const override;

protected:
    AmbientFamilyFrame frame() const override;
};

}  // namespace kelvo
