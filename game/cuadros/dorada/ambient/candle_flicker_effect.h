#pragma once
// CandleFlickerEffect: warm glows of candles low in the altarpiece's backdrop, each flickering on
// two rhythms of its own, with a small flame at its heart.

#include <array>

#include "game/paint_kit/ambient_family.h"

namespace kelvo {

class CandleFlickerEffect : public PaintingAmbientEffect {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/dorada/ambient/candle_flicker_effect";
    static constexpr const char* ID = "dorada_candles";
    static constexpr float PERIOD = 720.0f;
    static constexpr int COUNT = 6;

    struct Candle {
        Vec2 at;
        float radius;
        float f1;
        float f2;
        float phase;
    };
    static const std::array<Candle, COUNT>& candles();
    // The flicker of `c` at `t`: between 0.68 and 1.0, 0.84 at rest.
    static float flick(const Candle& c, float t);

    void paint(Canvas& canvas) const override;

protected:
    AmbientFamilyFrame frame() const override;
};

}  // namespace kelvo
