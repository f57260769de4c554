#pragma once
// The garden's three backdrop effects: fireflies drifting and glowing over the garden, coloured
// points of light floating in the sky, and glints shimmering on the pond. Every element comes
// from its index alone, so two runs show the same picture at the same time; the canvas is
// redrawn about fifteen times a second, the three out of step.

#include <vector>

#include "game/core/draw_order.h"
#include "game/paint_kit/ambient_family.h"

namespace kelvo {

// A garden effect: its canvas redrawn every REDRAW_EVERY seconds of its clock, from `first_wait`.
class GardenAmbientEffect : public PaintingAmbientEffect {
public:
    static constexpr float PERIOD = 720.0f;
    static constexpr double REDRAW_EVERY = 0.066;

    explicit GardenAmbientEffect(double first_wait) : redraw_acc_(first_wait) {}

    int redraws() const { return redraws_; }

protected:
    void tick_ambient(double dt) override;

private:
    double redraw_acc_;
    int redraws_ = 0;
};

class GardenFirefliesEffect : public GardenAmbientEffect {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/puntillista/ambient/garden_fireflies_effect";
    static constexpr const char* ID = "garden_fireflies";
    static constexpr int COUNT = 9;
    static constexpr int ORDER = draw_order::ambient::PUNTILLISTA_FIREFLIES;

    struct Fly {
        float x0, y0, ax, ay, speed, phase;
        bool warm;
    };
    // Where a fly is and how brightly it glows at time `t`.
    struct Glow {
        Vec2 at;
        float glow;
    };

    GardenFirefliesEffect() : GardenAmbientEffect(0.022) {}

    static Fly fly(int i);
    static Glow glow_at(const Fly& f, float t);
    void paint(Canvas& canvas) const override;

protected:
    AmbientFamilyFrame frame() const override;
    void build_elements() override;

private:
    std::vector<Fly> flies_;
};

class PointillistDotsEffect : public GardenAmbientEffect {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/puntillista/ambient/pointillist_dots_effect";
    static constexpr const char* ID = "pointillist_dots";
    static constexpr int COUNT = 22;
    static constexpr int ORDER = draw_order::ambient::PUNTILLISTA_SKY_DOTS;
    static constexpr float SKY_MIN_Y = 18.0f;
    static constexpr float SKY_HEIGHT = 136.0f;

    struct Dot {
        float x0, y0, vx, vy, r, alpha, phase;
        Color color;
    };

    PointillistDotsEffect() : GardenAmbientEffect(0.0) {}

    static Dot dot(int i);
    static Vec2 dot_at(const Dot& d, float t);
    void paint(Canvas& canvas) const override;

protected:
    AmbientFamilyFrame frame() const override;
    void build_elements() override;

private:
    std::vector<Dot> dots_;
};

class PondShimmerEffect : public GardenAmbientEffect {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/puntillista/ambient/pond_shimmer_effect";
    static constexpr const char* ID = "pond_shimmer";
    static constexpr int COUNT = 18;
    static constexpr int ORDER = draw_order::ambient::PUNTILLISTA_POND;

    struct Glint {
        float x, y, w, phase;
        Color color;
    };

    PondShimmerEffect() : GardenAmbientEffect(0.044) {}

    static Glint glint(int i);
    void paint(Canvas& canvas) const override;

protected:
    AmbientFamilyFrame frame() const override;
    void build_elements() override;

private:
    std::vector<Glint> glints_;
};

}  // namespace kelvo
