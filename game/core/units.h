#pragma once
// The game's units: the tile every room is laid out on and the view the camera shows.

#include "engine/core/math.h"
#include "engine/core/screen.h"

namespace kelvo::units {

// Room cells are square tiles of this many pixels; fields ending in "_tiles" are multiplied by it.
inline constexpr int TILE = 16;
inline constexpr float TILE_F = static_cast<float>(TILE);
// The camera's view in world pixels: the logical screen, one world pixel per logical pixel.
inline constexpr Vec2 VIEW{static_cast<float>(LOGICAL_WIDTH), static_cast<float>(LOGICAL_HEIGHT)};

}  // namespace kelvo::units
