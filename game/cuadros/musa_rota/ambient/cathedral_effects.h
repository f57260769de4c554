#pragma once
// The cathedral's backdrop effects: coloured dust drifting in the light, four slanted shafts of
// coloured light from the windows, and glass glints that flash once per cycle. Each builds its
// elements once from fixed formulas, so the same clock always gives the same picture.

#include <array>
#include <vector>

#include "engine/core/color.h"
#include "game/paint_kit/ambient_family.h"

namespace kelvo {

class CathedralDustEffect : public PaintingAmbientEffect {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/musa_rota/ambient/cathedral_dust_effect";
    static constexpr int COUNT = 28;
    static constexpr float PERIOD = 720.0f;
    static constexpr float HEIGHT = 380.0f;

    struct Mote {
        Vec2 start;
        Vec2 drift;
        float radius = 1.0f;
        float alpha = 0.2f;
        float phase = 0.0f;
        Color color;
    };
    // Where a mote is and how strongly it shows at clock `t`.
    struct Drawn {
        Vec2 at;
        float alpha = 0.0f;
    };

    static Mote mote(int i);
    static Drawn mote_at(const Mote& m, float t);
    const std::vector<Mote>& motes() const { return motes_; }
    void paint(Canvas& canvas) const override;

protected:
    AmbientFamilyFrame frame() const override;
    void build_elements() override;

private:
    std::vector<Mote> motes_;
};

class CathedralShaftsEffect : public PaintingAmbientEffect {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/musa_rota/ambient/cathedral_shafts_effect";
    static constexpr float PERIOD = 780.0f;
    static constexpr float TOP = -24.0f;
    static constexpr float SWAY = 4.5f;

    struct Shaft {
        float x, top_width, bottom_width, slant, height, alpha, frequency, phase;
        Color color;
    };
    static constexpr std::array<Shaft, 4> SHAFTS{{
        {70.0f, 34.0f, 96.0f, 92.0f, 350.0f, 0.14f, 0.34f, 0.0f, Color{0.24f, 0.56f, 0.98f, 1.0f}},
        {240.0f, 28.0f, 82.0f, 86.0f, 340.0f, 0.13f, 0.30f, 1.6f, Color{0.98f, 0.76f, 0.28f, 1.0f}},
        {420.0f, 38.0f, 106.0f, 98.0f, 360.0f, 0.14f, 0.38f, 3.1f, Color{0.92f, 0.24f, 0.36f, 1.0f}},
        {610.0f, 30.0f, 84.0f, 88.0f, 335.0f, 0.12f, 0.32f, 4.7f, Color{0.32f, 0.62f, 0.98f, 1.0f}},
    }};

    // A shaft's corners at clock `t` (top left, top right, bottom right, bottom left) and the alpha
    // of its top corners; its bottom corners have none.
    static std::array<Vec2, 4> corners(const Shaft& s, float t);
    static float top_alpha(const Shaft& s, float t);
    void paint(Canvas& canvas) const override;

protected:
    AmbientFamilyFrame frame() const override;
};

class ShardGlintsEffect : public PaintingAmbientEffect {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/musa_rota/ambient/shard_glints_effect";
    static constexpr int COUNT = 18;
    static constexpr float PERIOD = 740.0f;
    static constexpr float HEIGHT = 360.0f;
    // A glint weaker than this is not drawn at all.
    static constexpr float MIN_STRENGTH = 0.04f;

    struct Glint {
        Vec2 start;
        float size = 2.0f;
        float frequency = 1.0f;
        float phase = 0.0f;
        float drift = 4.0f;
        Color color;
    };

    static Glint glint(int i);
    // max(0, sin(frequency × t + phase))⁴.
    static float strength(const Glint& g, float t);
    static Vec2 glint_at(const Glint& g, float t);
    const std::vector<Glint>& glints() const { return glints_; }
    // How many glints would be drawn at clock `t`.
    int shining_at(float t) const;
    void paint(Canvas& canvas) const override;

protected:
    AmbientFamilyFrame frame() const override;
    void build_elements() override;

private:
    std::vector<Glint> glints_;
};

}  // namespace kelvo
