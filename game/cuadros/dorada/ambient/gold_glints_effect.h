#pragma once
// GoldGlintsEffect: brief cross-shaped glints flashing on the gilding, and gold flakes drifting
// down, swaying and catching the light as they turn.

#include <array>

#include "game/paint_kit/ambient_family.h"

namespace kelvo {

class GoldGlintsEffect : public PaintingAmbientEffect {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/dorada/ambient/gold_glints_effect";
    static constexpr const char* ID = "dorada_glints";
    static constexpr float PERIOD = 740.0f;
    static constexpr int GLINTS = 5;
    static constexpr int FLAKES = 18;
    // A glint shows for this share of its period.
    static constexpr float SHOWN = 0.24f;
    // Flakes wrap at this height.
    static constexpr float FALL_WRAP = 310.0f;

    struct Glint {
        Vec2 at;
        float size;
        float period;
        float phase;
    };
    struct Flake {
        float x0, y0, vy, sway, sway_freq, phase, size;
    };
    // A glint as drawn: shown or not, its centre, half-size and alpha.
    struct GlintLook {
        bool shown = false;
        Vec2 at;
        float size = 0.0f;
        float alpha = 0.0f;
    };
    // A flake as drawn: its diamond and alpha.
    struct FlakeLook {
        std::array<Vec2, 4> corners;
        float alpha = 0.0f;
    };

    static const std::array<Glint, GLINTS>& glints();
    static Flake flake(int i);
    static GlintLook glint_at(const Glint& g, float t);
    static FlakeLook flake_at(const Flake& f, float t);

    void paint(Canvas& canvas) const override;

protected:
    AmbientFamilyFrame frame() const override;
    void build_elements() override;

private:
    std::array<Flake, FLAKES> flakes_{};
};

}  // namespace kelvo
