/*
 * Files items in a grid of cells stored row by row, whose origin can move so that negative cells
 * work too. Inserting finds the cell range, grows the grid if needed and puts a copy of the item
 * in each cell, or in the overflow list when the range is too large. The Filing records where the
 * copies went, and removal follows it rather than the current bounds, which may have changed
 * since.
 */
#include "engine/physics/spatial_grid.h"

#include <algorithm>

#include "engine/physics/geometry.h"

namespace kelvo {

namespace {

// Floors rather than truncates, so -1 px falls in cell -1 and not in cell 0; 63 px is cell 0 and
// 64 px is cell 1.
int to_cell(float v) { return geom::floor_to_int(v / SpatialGrid::CELL_SIZE); }

// The last item fills the gap, so removal shifts nothing but the order in a list is not kept.
void erase_id(std::vector<SpatialGrid::Item>& list, uint32_t id) {
    auto it = std::find_if(list.begin(), list.end(), [&](const SpatialGrid::Item& i) { return i.id == id; });
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

}  // namespace

void SpatialGrid::cell_range(const Rect2& r, int& x0, int& y0, int& x1, int& y1) {
    x0 = to_cell(r.left());
    y0 = to_cell(r.top());
    x1 = to_cell(r.right());
    y1 = to_cell(r.bottom());
}

bool SpatialGrid::ensure_covers(int x0, int y0, int x1, int y1) {
    if (w_ > 0 && x0 >= ox_ && y0 >= oy_ && x1 < ox_ + w_ && y1 < oy_ + h_) return true;
    // Grow by half again (at least 8 cells) so a body wandering off, or falling for a long time,
    // regrows the grid a handful of times rather than every few cells.
    int64_t sx = std::max<int64_t>(8, w_ / 2), sy = std::max<int64_t>(8, h_ / 2);
    // Worked out in 64 bits so that far cells plus the slack cannot overflow. A first entry in
    // cell 0 alone gives -8 to 8, 17 cells across.
    int64_t nx0 = int64_t{x0} - sx, ny0 = int64_t{y0} - sy, nx1 = int64_t{x1} + sx, ny1 = int64_t{y1} + sy;
    if (w_ > 0) {
        nx0 = std::min<int64_t>(nx0, ox_);
        ny0 = std::min<int64_t>(ny0, oy_);
        nx1 = std::max<int64_t>(nx1, ox_ + w_ - 1);
        ny1 = std::max<int64_t>(ny1, oy_ + h_ - 1);
    }
    int64_t nw = nx1 - nx0 + 1, nh = ny1 - ny0 + 1;
    if (nw * nh > MAX_GRID_CELLS) {
        // Too big with the slack: try the exact cover before giving up on the grid.
        nx0 = std::min<int64_t>(x0, w_ > 0 ? ox_ : x0);
        ny0 = std::min<int64_t>(y0, w_ > 0 ? oy_ : y0);
        nx1 = std::max<int64_t>(x1, w_ > 0 ? ox_ + w_ - 1 : x1);
        ny1 = std::max<int64_t>(y1, w_ > 0 ? oy_ + h_ - 1 : y1);
        nw = nx1 - nx0 + 1;
        nh = ny1 - ny0 + 1;
        // Nothing has been changed yet, so the old grid stays usable and insert sends the entry to
        // the overflow list.
        if (nw * nh > MAX_GRID_CELLS) return false;
    }
    std::vector<std::vector<Item>> grown(static_cast<size_t>(nw * nh));
    // Lists move to new places in the array but keep their cell coordinates, so existing filings
    // stay valid.
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            grown[static_cast<size_t>(y + oy_ - ny0) * static_cast<size_t>(nw) + static_cast<size_t>(x + ox_ - nx0)] =
                std::move(cells_[index(x + ox_, y + oy_)]);
    cells_ = std::move(grown);
    ox_ = static_cast<int>(nx0);
    oy_ = static_cast<int>(ny0);
    w_ = static_cast<int>(nw);
    h_ = static_cast<int>(nh);
    return true;
}

void SpatialGrid::insert(Item item, const Rect2& bounds, Filing& filing) {
    filing = Filing{};
    filing.layer = item.layer;
    if (!bounds.has_area()) return;  // a shape without area can never overlap anything
    int x0, y0, x1, y1;
    cell_range(bounds, x0, y0, x1, y1);
    filing.filed = true;
    int64_t count = (int64_t{x1} - x0 + 1) * (int64_t{y1} - y0 + 1);
    // The count is checked first, so huge bounds never make the grid grow.
    if (count > MAX_CELLS_PER_ENTRY || !ensure_covers(x0, y0, x1, y1)) {
        filing.overflow = true;
        overflow_.push_back(item);
        return;
    }
    filing.x0 = x0;
    filing.y0 = y0;
    filing.x1 = x1;
    filing.y1 = y1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) cell(x, y).push_back(item);
}

void SpatialGrid::remove(uint32_t id, Filing& filing) {
    if (!filing.filed) return;
    if (filing.overflow) {
        erase_id(overflow_, id);
    } else {
        for (int y = filing.y0; y <= filing.y1; ++y)
            for (int x = filing.x0; x <= filing.x1; ++x) erase_id(cell(x, y), id);
    }
    filing = Filing{};
}

void SpatialGrid::update(Item item, const Rect2& bounds, Filing& filing) {
    // Overflow entries have no cell range to compare, so they are refiled each time and can come
    // back to the grid. A new layer also forces refiling, because the copies in the cells carry
    // the old one.
    if (filing.filed && !filing.overflow && filing.layer == item.layer) {
        int x0, y0, x1, y1;
        cell_range(bounds, x0, y0, x1, y1);
        if (x0 == filing.x0 && y0 == filing.y0 && x1 == filing.x1 && y1 == filing.y1 && bounds.has_area()) return;
    }
    remove(item.id, filing);
    insert(item, bounds, filing);
}

}  // namespace kelvo
