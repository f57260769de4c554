#pragma once
// EjemploMotesEffect: the template painting's ambient effect, to copy when a painting floats
// something of its own in its backdrop: a few pale motes drifting up and swaying. A background look
// names it by class id in "ambient_effects"; frozen under reduced motion, like every such effect.

#include "engine/core/math.h"
#include "game/paint_kit/ambient_family.h"

namespace kelvo {

class EjemploMotesEffect : public PaintingAmbientEffect {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/_ejemplo/ambient/ejemplo_motes_effect";
    // The motes rise through the view once every PERIOD seconds.
    static constexpr float PERIOD = 24.0f;
    static constexpr int MOTES = 12;

    // Where mote i is at clock t, in the effect's canvas (640 x 360 logical pixels).
    static Vec2 mote_at(int i, float t);

    void paint(Canvas& canvas) const override;

protected:
    AmbientFamilyFrame frame() const override;
};

}  // namespace kelvo
