#pragma once
// TileSet: the one tile set every room shares, made in code: two 16x16 atlas tiles. Black
// everywhere; in the top tile the first LIT_ROWS pixel rows are red (the lit lip) and the next
// SHADE_ROWS green (the shade band), which the tile shader reads as masks. Both tiles collide over
// the whole cell on the world layer. The rooms lay it out; the level materials make its texture.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "game/core/collision_layers.h"
#include "game/core/units.h"

namespace kelvo {

struct TileSet {
    static constexpr int ATLAS_W = 32;
    static constexpr int ATLAS_H = 16;
    // Pixel rows of the top tile's lit lip and of the shade band under it.
    static constexpr int LIT_ROWS = 3;
    static constexpr int SHADE_ROWS = 2;
    int tile_size = units::TILE;
    uint32_t collision_layer = layers::SOLID_WORLD;
    uint32_t collision_mask = 0;
    std::vector<uint8_t> atlas_rgba;  // ATLAS_W x ATLAS_H, 4 bytes a pixel
    // Corners of the collision polygon around the cell centre, the same for both tiles.
    std::array<Vec2, 4> collision_polygon{};

    // The shared set, made on first use.
    static const TileSet& shared();
};

}  // namespace kelvo
