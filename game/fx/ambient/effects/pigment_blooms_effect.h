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

    PigmentBloomsEffect();
};

}  // namespace kelvo
