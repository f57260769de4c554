#pragma once
// PaperShimmerEffect: faint glints of light wandering over the grain of the paper sky.

#include "game/fx/ambient/shader_sheet_effect.h"

namespace kelvo {

class PaperShimmerEffect : public ShaderSheetEffect {
public:
    static constexpr const char* ID = "paper_shimmer";
    static constexpr float PERIOD = 720.0f;
    static constexpr const char* SHADER = "game/fx/shaders/paper_shimmer.frag";
    static constexpr float INTENSITY = 0.17f;

    PaperShimmerEffect();
};

}  // namespace kelvo
