#pragma once
// The game's sound effects and held loops, each made from code by id.

#include <functional>
#include <string>
#include <vector>

#include "tools/audio/dsp.h"

namespace kelvo::audio {

struct SfxRecipe {
    std::string id;
    // Held loops are written to loop end to end without a seam.
    bool loop = false;
    // Loudness over the loudest 50 ms (see loudness_db): keeps the whole set at even levels.
    float level_db = -16.0f;
    std::function<Mono()> make;
};

// Every effect and loop the generator knows, in a fixed order.
const std::vector<SfxRecipe>& sfx_recipes();
// Renders one recipe at its level with clean edges.
Mono make_sfx(const SfxRecipe& recipe);

}  // namespace kelvo::audio
