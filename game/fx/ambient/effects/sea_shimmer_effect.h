#pragma once
// SeaShimmerEffect: glittering streaks of light rocking on a distant sea.

#include "game/fx/ambient/shader_sheet_effect.h"

namespace kelvo {

class SeaShimmerEffect : public ShaderSheetEffect {
public:
    static constexpr const char* ID = "sea_shimmer";
    static constexpr float PERIOD = 780.0f;
    static constexpr const char* SHADER = "game/fx/shaders/sea_shimmer.frag";
    static constexpr float INTENSITY = 0.54f;

    SeaShimmerEffect();
};

}  // namespace kelvo
