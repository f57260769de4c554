#pragma once
// PaintEmbersEffect: twenty-six warm embers rising slowly from the bottom of the picture, swaying
// as they go and glowing brightest halfway up; one life lasts 17 to 31 s.

#include <vector>

#include "game/fx/ambient/ambient_math.h"
#include "game/fx/ambient/canvas_ambient_effect.h"

namespace kelvo {

class PaintEmbersEffect : public CanvasAmbientEffect {
public:
    static constexpr const char* ID = "paint_embers";
    static constexpr float PERIOD = 680.0f;
    static constexpr int COUNT = 26;
    static constexpr float HEIGHT = 390.0f;  // where an ember starts; it rises 360 px

    // The fixed values of one ember.
    struct Ember {
        float x = 0.0f;
        float phase = 0.0f;  // of its life, 0 to 1
        float speed = 0.0f;  // lives per second
        float radius = 0.0f;
        float sway_amplitude = 0.0f;
        float sway_frequency = 0.0f;  // rad/s
        float alpha = 0.0f;
        Color color;
    };
    // Ember `i` (0 to COUNT - 1) from its index alone, and its share of its life lived at `t`.
    static Ember ember(int i);
    static float life(const Ember& e, float t);
    // The ember at `t`, at its full alpha for its life (a dot stamp takes 0.9 of it).
    static ambient::Mark ember_at(const Ember& e, float t);

    void paint(Canvas& canvas) const override;

protected:
    void set_up() override;

private:
    std::vector<Ember> embers_;
};

}  // namespace kelvo
