#pragma once
// The room's painted tile grid: one atlas tile (body or top) per solid cell, on the engine's tile
// collider (world layer, empty mask), drawn with the painting's tile material. It is the room's
// first child and its only source of solid world; erasing and repainting change it while the game
// runs, and the collider sees each change at once.

#include <cstdint>
#include <memory>

#include "engine/physics/tile_map_collider.h"

namespace kelvo {

class ShaderMaterial;
class Texture;

// Atlas tiles of the shared tile set; the collider stores them as tile ids 1 and 2 (0 is empty).
enum class AtlasTile : int8_t { None = -1, Body = 0, Top = 1 };

class TileLayer : public TileMapCollider {
public:
    TileLayer();

    // Clears the grid to `cols` x `rows` empty cells.
    void reset(int cols, int rows);
    int cols() const { return columns(); }

    // Cells outside the grid read as None and ignore writes.
    AtlasTile tile_at(int col, int row) const;
    bool has_tile(int col, int row) const { return is_cell_solid(col, row); }
    void set_tile(int col, int row, AtlasTile tile);
    int tile_count() const { return solid_count(); }

    // Collision already follows every change; this asks for the picture to be drawn again.
    void apply_changes();

    // The painting's tile material, shared by every room of that painting.
    void set_tile_material(std::shared_ptr<ShaderMaterial> m);
    const std::shared_ptr<ShaderMaterial>& tile_material() const { return tile_material_; }
    // The tile set's atlas the cells are drawn from; without one the layer collides but draws nothing.
    void set_atlas(std::shared_ptr<Texture> atlas);

    // One textured quad per tile: the atlas tile with the cell encoded in the vertex colour, which
    // the tile shader decodes to sample the painting's texture in level space.
    void draw(Canvas& canvas) override;

private:
    std::shared_ptr<ShaderMaterial> tile_material_;
    std::shared_ptr<Texture> atlas_;
};

}  // namespace kelvo
