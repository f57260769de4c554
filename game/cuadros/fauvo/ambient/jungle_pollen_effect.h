/*
 * Splits each grain into constants, held in Grain, and static functions that compute its place and
 * brightness from them at a given clock time, so painting changes nothing.
 */
#pragma once
// JunglePollenEffect: grains of coloured pollen drifting through the jungle, wrapping around the
// layer and pulsing softly.

#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "game/paint_kit/ambient_family.h"

namespace kelvo {

class JunglePollenEffect : public PaintingAmbientEffect {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/fauvo/ambient/jungle_pollen_effect";
    // Serves both as the width at which grains wrap and as the period handed to the frame; the two
    // must agree.
    static constexpr float PERIOD = 720.0f;
    static constexpr float HEIGHT = 380.0f;
    static constexpr int COUNT = 26;

    struct Grain {
        Vec2 start;
        Vec2 drift;
        float radius;
        float alpha;
        float phase;
        Color color;
    };
    static Grain grain(int i);
    static Vec2 grain_centre(const Grain& g, float t);
    static float grain_pulse(const Grain& g, float t);

    const std::vector<Grain>& grains() const { return grains_; }
    void paint(Canvas& canvas) const override;

protected:
    AmbientFamilyFrame frame() const override;
    void build_elements() override;

private:
    // Empty until build_elements() runs, and paint() then draws no grains.
    std::vector<Grain> grains_;
};

}  // namespace kelvo
