/*
 * Paints the mask atlas and the collision square in code, once, on the first call to shared().
 */
#include "game/core/tile_set.h"

namespace kelvo {

namespace {

TileSet make_tileset() {
    TileSet set;
    set.atlas_rgba.assign(static_cast<size_t>(TileSet::ATLAS_W) * TileSet::ATLAS_H * 4, 0);
    for (int y = 0; y < TileSet::ATLAS_H; ++y) {
        for (int x = 0; x < TileSet::ATLAS_W; ++x) {
            uint8_t* p = &set.atlas_rgba[static_cast<size_t>(y * TileSet::ATLAS_W + x) * 4];
            p[3] = 255;
            // Columns 0 to 15 are the plain tile and stay opaque black. In the other tile rows 0
            // to 2 turn red and rows 3 and 4 green.
            if (x < units::TILE) continue;
            if (y < TileSet::LIT_ROWS)
                p[0] = 255;
            else if (y < TileSet::LIT_ROWS + TileSet::SHADE_ROWS)
                p[1] = 255;
        }
    }
    const float h = units::TILE / 2.0f;
    set.collision_polygon = {Vec2{-h, -h}, Vec2{h, -h}, Vec2{h, h}, Vec2{-h, h}};
    return set;
}

}  // namespace

const TileSet& TileSet::shared() {
    static const TileSet set = make_tileset();
    return set;
}

}  // namespace kelvo
