#pragma once
// PigmentBloomsEffect: soft blooms of pigment that open, spread and fade in the wet sky.

#include "game/fx/ambient/shader_sheet_effect.h"

namespace kelvo {

class PigmentBloomsEffect : public ShaderSheetEffect {
public:
    static constexpr const char* ID = "pigment_blooms";
    static constexpr float PERIOD = 780.0f;
    static constexpr const char* SHADER = "game/fx/shaders/pigment_blooms.frag";
    static constexpr float INTENSITY = 0.36f;
    // The blooms are soft rounds with wide wet edges: painted at half their pixels they look the
    // same, for a quarter of the shader's work.
    static constexpr float BLOOM_RENDER_SCALE = 0.5f;

    // The blooms as the shader paints them: centre (fractions of the sheet) and largest radius in
    // px, in the shader's order. Each is drawn as a piece of its own, only over its box.
    struct Bloom {
        Vec2 centre;
        float radius;
    };
    static constexpr int BLOOMS = 7;
    static const Bloom& bloom(int i);
    // The pieces the sheet is drawn as: each bloom's box at its widest, cut to the sheet, and the
    // part of a box past one end again at the other, where the shader wraps the bloom round.
    static std::vector<SheetPiece> pieces();

    PigmentBloomsEffect();
};

}  // namespace kelvo
