#include "game/cuadros/_ejemplo/ambient/ejemplo_motes_effect.h"

#include <cmath>

namespace kelvo {

Vec2 EjemploMotesEffect::mote_at(int i, float t) {
    const float fi = static_cast<float>(i);
    // Spread over the width by a fixed stride, each mote a twelfth of a period behind the last.
    const float rise = std::fmod(t / PERIOD + fi / static_cast<float>(MOTES), 1.0f);
    const float x = std::fmod(37.0f + 53.0f * fi, 640.0f) + 6.0f * std::sin(1.3f * t + fi);
    return Vec2{x, 380.0f - rise * 400.0f};
}

AmbientFamilyFrame EjemploMotesEffect::frame() const {
    return AmbientFamilyFrame{"ejemplo_motes", Vec2{0.2f, 0.1f}, -80, PERIOD, "EjemploMotesCanvas", true};
}

void EjemploMotesEffect::paint(Canvas& canvas) const {
    const float t = clock();
    for (int i = 0; i < MOTES; ++i) canvas.draw_circle(mote_at(i, t), 1.5f, Color{1.0f, 0.95f, 0.8f, 0.35f});
}

}  // namespace kelvo
