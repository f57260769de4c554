#pragma once
// MoltenRiverEffect: a river of molten paint glowing low across the picture, its crests flowing along.

#include "game/fx/ambient/shader_sheet_effect.h"

namespace kelvo {

class MoltenRiverEffect : public ShaderSheetEffect {
public:
    static constexpr const char* ID = "molten_river";
    static constexpr float PERIOD = 760.0f;
    static constexpr const char* SHADER = "game/fx/shaders/molten_river.frag";
    static constexpr float INTENSITY = 0.48f;

    MoltenRiverEffect();
};

}  // namespace kelvo
