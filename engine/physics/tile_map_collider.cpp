/*
 * Stores a grid of tile numbers, where 0 is empty, and answers whether a point or cell is solid.
 * World points pass through cell_at to become a column and row relative to the node's position,
 * and cell_rect goes the other way. Edits keep solid_count_ equal to the number of non-zero cells,
 * so it never needs a recount.
 */
#include "engine/physics/tile_map_collider.h"

namespace kelvo {

TileMapCollider::TileMapCollider(int columns, int rows, float cell_size, std::string name)
    : CollisionObject2D(Kind::TileGrid, std::move(name)), cell_size_(cell_size > 0.0f ? cell_size : DEFAULT_CELL_SIZE) {
    resize(columns, rows);
}

void TileMapCollider::resize(int columns, int rows) {
    columns = std::max(0, columns);
    rows = std::max(0, rows);
    // The overlap of old and new grids keeps its tiles and new cells start at 0. columns_ and
    // rows_ must hold the old size until the copy is done.
    std::vector<uint16_t> grown(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
    solid_count_ = 0;
    for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(columns, columns_); ++c) {
            uint16_t t = cells_[index(c, r)];
            grown[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)] = t;
            if (t != 0) ++solid_count_;
        }
    cells_ = std::move(grown);
    columns_ = columns;
    rows_ = rows;
    bounds_changed();
}

bool TileMapCollider::set_cell(int column, int row, uint16_t tile) {
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return false;
    uint16_t& slot = cells_[index(column, row)];
    // Adjusts by the change alone: 0 to 5 adds 1, 5 to 7 adds 0, 5 to 0 subtracts 1.
    solid_count_ += (tile != 0) - (slot != 0);
    slot = tile;
    return true;
}

void TileMapCollider::clear_cells() {
    std::fill(cells_.begin(), cells_.end(), 0);
    solid_count_ = 0;
}

uint16_t TileMapCollider::cell(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return 0;
    return cells_[index(column, row)];
}

TileMapCollider::Cell TileMapCollider::cell_at(Vec2 p) const {
    Vec2 local = p - world_position();
    // Floors rather than truncates: with 16-unit cells, local x -1 gives column -1, not 0.
    return Cell{geom::floor_to_int(local.x / cell_size_), geom::floor_to_int(local.y / cell_size_)};
}

bool TileMapCollider::is_solid_at(Vec2 p) const {
    if (!is_collision_enabled()) return false;
    Cell c = cell_at(p);
    return is_cell_solid(c.x, c.y);
}

Rect2 TileMapCollider::cell_rect(int column, int row) const {
    Vec2 o = world_position();
    return Rect2{o.x + column * cell_size_, o.y + row * cell_size_, cell_size_, cell_size_};
}

Rect2 TileMapCollider::compute_bounds() const { return Rect2{world_position(), Vec2{columns_ * cell_size_, rows_ * cell_size_}}; }

}  // namespace kelvo
