#pragma once
// TileMapCollider: the collision of a tile layer. A grid of cells from the node's position, each
// empty (0) or holding a tile id; every non-empty cell is a solid square. Cells change at run time
// and the change counts at once: erase a cell and a body standing on it falls on its next move.
// The grid's cells are not scaled or turned by the node's transform.

#include <cstdint>
#include <vector>

#include "engine/physics/collision_object_2d.h"
#include "engine/physics/geometry.h"

namespace kelvo {

class TileMapCollider : public CollisionObject2D {
public:
    static constexpr float DEFAULT_CELL_SIZE = 16.0f;

    struct Cell {
        int x = 0;
        int y = 0;
        bool operator==(const Cell&) const = default;
    };

    explicit TileMapCollider(int columns = 0, int rows = 0, float cell_size = DEFAULT_CELL_SIZE,
                             std::string name = "TileMapCollider");

    // Resizes the grid, keeping the cells that still fit.
    void resize(int columns, int rows);
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    float cell_size() const { return cell_size_; }

    // Puts a tile id in a cell (0 empties it). False, and nothing changes, outside the grid.
    bool set_cell(int column, int row, uint16_t tile = 1);
    bool erase_cell(int column, int row) { return set_cell(column, row, 0); }
    // Empties every cell.
    void clear_cells();
    // The tile id of a cell; 0 when empty or outside the grid.
    uint16_t cell(int column, int row) const;
    bool is_cell_solid(int column, int row) const { return cell(column, row) != 0; }
    int solid_count() const { return solid_count_; }

    // The cell under a world point, floored: a point on a cell's left or top side belongs to it,
    // and points left of or above the grid give negative cells.
    Cell cell_at(Vec2 world_point) const;
    // Whether the cell under a world point holds a tile (collision switched off counts as empty).
    bool is_solid_at(Vec2 world_point) const;
    // A cell's square in world space.
    Rect2 cell_rect(int column, int row) const;

    // Calls fn(column, row, square) for every solid cell whose square touches `region`.
    template <class F>
    void for_each_solid_cell(const Rect2& region, F&& fn) const {
        if (columns_ == 0 || rows_ == 0 || solid_count_ == 0) return;
        Vec2 o = world_position();
        int c0 = std::max(0, geom::floor_to_int((region.left() - o.x) / cell_size_));
        int r0 = std::max(0, geom::floor_to_int((region.top() - o.y) / cell_size_));
        int c1 = std::min(columns_ - 1, geom::floor_to_int((region.right() - o.x) / cell_size_));
        int r1 = std::min(rows_ - 1, geom::floor_to_int((region.bottom() - o.y) / cell_size_));
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                if (cells_[index(c, r)] != 0) fn(c, r, Rect2{o.x + c * cell_size_, o.y + r * cell_size_, cell_size_, cell_size_});
    }

protected:
    Rect2 compute_bounds() const override;

private:
    size_t index(int column, int row) const {
        return static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column);
    }

    int columns_ = 0;
    int rows_ = 0;
    float cell_size_ = DEFAULT_CELL_SIZE;
    int solid_count_ = 0;
    std::vector<uint16_t> cells_;
};

}  // namespace kelvo
