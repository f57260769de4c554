#pragma once
// The room's painted tile grid: one atlas tile (body or top) per solid cell, on the engine's tile
// collider (world layer, empty mask), drawn with the painting's tile material. It is the room's
// first child and its only source of solid world; erasing and repainting change it while the game
// runs, and the collider sees each change at once.
//
// The tile shader is painted once per cell into a picture of the whole room (its child
// "TileBake"), and each frame the cells show that picture as plain opaque quads: the same pixels
// for far less work. A cell that is set again (broken, painted, revealed) is painted again into
// the picture on the next frame; the rest of it is left as it was.
//
// Cell overlays (the terrain's shading, a painting's lips and faces) are drawing that lies within
// the cells and never moves: while the tiles are baked, the layer lays them over each cell as it
// paints the cell, in the same picture, so they cost nothing a frame and go and come back with
// their cells. While the tiles are drawn directly, their owners draw them.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/tile_map_collider.h"

namespace kelvo {

class Canvas;
class CanvasItem;
class RenderTarget;
class Shader;
class ShaderMaterial;
class Texture;

// Atlas tiles of the shared tile set; the collider stores them as tile ids 1 and 2 (0 is empty).
enum class AtlasTile : int8_t { None = -1, Body = 0, Top = 1 };

// Drawing laid over a cell's painted square after its tile, in plain colour (no material) and
// within the cell's square: what falls outside it is not shown.
class CellOverlay {
public:
    virtual ~CellOverlay() = default;
    virtual void draw_over_cell(Canvas& canvas, int col, int row) const = 0;
};

class TileLayer : public TileMapCollider {
public:
    // A room picture larger than this on either side is not baked (textures this size are the
    // least any GL 3.3 driver offers); its tiles are then drawn through the shader each frame.
    static constexpr int MAX_BAKE_SIZE = 8192;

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

    // The painting's tile material, shared by every room of that painting. Its values are read
    // when the cells are painted into the room's picture: after changing them, call repaint_all().
    void set_tile_material(std::shared_ptr<ShaderMaterial> m);
    const std::shared_ptr<ShaderMaterial>& tile_material() const { return tile_material_; }
    // The tile set's atlas the cells are drawn from; without one the layer collides but draws nothing.
    void set_atlas(std::shared_ptr<Texture> atlas);

    // The program the baked cells are shown with: the picture as painted, whatever the layer's
    // tint. Without one, the layer reads its own the first time it is baked.
    void set_bake_shader(std::shared_ptr<Shader> shader);

    // A tint on the layer reaches the painted cells as it always has, through the cell codes the
    // tile shader reads; a change of it paints the room again.
    void process(double dt) override;

    // Whether the tiles show the room's baked picture (the default) or run the shader every frame.
    void set_baked(bool on);
    bool baked() const { return baked_; }
    // Paints every cell into the room's picture again on the next frame.
    void repaint_all();
    // The room's picture, null while the tiles are drawn directly.
    const RenderTarget* bake_target() const;

    // Lays `overlay` over every painted cell while the tiles are baked, after the overlays of a
    // lower `order` (the world's draw orders: they keep the order they are drawn in), tinted as
    // `owner` is and only while it and its parent are shown. The owner draws it itself while the
    // tiles are drawn directly (`bake_target()` null): it is asked to draw again when that changes.
    // Paints the room again; an overlay is taken off when its owner is gone or by remove.
    void add_cell_overlay(CanvasItem* owner, const CellOverlay* overlay, int order);
    void remove_cell_overlay(const CellOverlay* overlay);

    // One textured quad per tile. Drawn directly, the atlas tile with the cell encoded in the
    // vertex colour, which the tile shader decodes to sample the painting's texture in level space;
    // baked, the cell's square of the room's picture.
    void draw(Canvas& canvas) override;

private:
    class Brush;
    friend class Brush;
    class OverlayBrush;
    friend class OverlayBrush;

    // Whether the cells are shown from the bake now (an atlas, a material and a grid that fits).
    bool draws_baked() const;
    void update_bake();
    // The atlas quad of one cell, as the tile shader wants it.
    void draw_cell(Canvas& canvas, int col, int row) const;
    // `f(col, row)` for each of `cells` that holds a tile (every tile, in reading order, when null).
    template <class F>
    void each_tile(const std::vector<Cell>* cells, F&& f) const {
        if (cells) {
            for (const Cell& cell : *cells)
                if (has_tile(cell.x, cell.y)) f(cell.x, cell.y);
            return;
        }
        for (int r = 0; r < rows(); ++r)
            for (int c = 0; c < columns(); ++c)
                if (has_tile(c, r)) f(c, r);
    }

    std::shared_ptr<ShaderMaterial> tile_material_;
    std::shared_ptr<Texture> atlas_;
    std::shared_ptr<ShaderMaterial> shown_material_;  // the bake's program, set up with the bake
    bool baked_ = true;
    RenderTarget* bake_ = nullptr;
    Brush* brush_ = nullptr;
    // Cells to paint into the bake on its next drawing; every cell when `repaint_all_`.
    std::vector<Cell> pending_;
    bool repaint_all_ = true;
    // What the brush painted on this drawing, for the overlays drawn after it.
    std::vector<Cell> painted_;
    bool painted_all_ = false;
    std::vector<OverlayBrush*> overlays_;  // in the order they are laid
    bool was_baked_ = false;
};

}  // namespace kelvo
