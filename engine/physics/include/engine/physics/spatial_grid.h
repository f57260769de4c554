#pragma once
// SpatialGrid: the broad phase. A uniform grid of square cells, each listing the colliders whose
// bounds touch it, so a query only looks at what lies near it and the cost of a step grows with
// the number of colliders, not with its square. The grid grows to cover what is filed in it; bounds
// that are huge or absurdly far away go to a short overflow list that every visit also walks.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace kelvo {

class SpatialGrid {
public:
    // 64 px: four tiles, a bit larger than the hero's box, so most bodies touch one to four cells.
    static constexpr float CELL_SIZE = 64.0f;
    // Bounds spanning more cells than this are kept in the overflow list instead.
    static constexpr int MAX_CELLS_PER_ENTRY = 4096;
    // The grid never grows past this many cells (about 2,000 by 2,000 screens of 64 px cells).
    static constexpr int64_t MAX_GRID_CELLS = int64_t{1} << 22;

    // What each cell lists: the entry, and its layer and kind, so a visit can pass over entries of
    // other layers without touching them (in a crowded room most neighbours are on other layers).
    struct Item {
        uint32_t id = 0;
        uint32_t layer = 0;
        uint32_t kind = 0;  // KIND_BODY or KIND_AREA
    };
    static constexpr uint32_t KIND_BODY = 1;
    static constexpr uint32_t KIND_AREA = 2;

    // Where an entry is filed; kept by the caller and handed back on update and removal.
    struct Filing {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive cell range
        uint32_t layer = 0;
        bool overflow = false;
        bool filed = false;
    };

    // Files `item` under `bounds` (nothing for bounds without area).
    void insert(Item item, const Rect2& bounds, Filing& filing);
    void remove(uint32_t id, Filing& filing);
    // Refiles when the covered cells or the layer changed.
    void update(Item item, const Rect2& bounds, Filing& filing);

    // Calls fn(id) for every entry of a kind in `kinds` with a layer in `mask` filed in a cell
    // touched by `region`, and for every such overflow entry. An id filed in several of those
    // cells is reported once per cell: callers de-duplicate.
    template <class F>
    void visit(const Rect2& region, uint32_t mask, uint32_t kinds, F&& fn) const {
        auto wanted = [&](const Item& it) { return (it.layer & mask) && (it.kind & kinds); };
        for (const Item& it : overflow_)
            if (wanted(it)) fn(it.id);
        if (w_ == 0) return;
        int x0, y0, x1, y1;
        cell_range(region, x0, y0, x1, y1);
        x0 = std::max(x0, ox_);
        y0 = std::max(y0, oy_);
        x1 = std::min(x1, ox_ + w_ - 1);
        y1 = std::min(y1, oy_ + h_ - 1);
        for (int y = y0; y <= y1; ++y) {
            const std::vector<Item>* row = &cells_[index(ox_, y)];
            for (int x = x0; x <= x1; ++x)
                for (const Item& it : row[x - ox_])
                    if (wanted(it)) fn(it.id);
        }
    }

    static void cell_range(const Rect2& r, int& x0, int& y0, int& x1, int& y1);

private:
    bool ensure_covers(int x0, int y0, int x1, int y1);
    size_t index(int x, int y) const {
        return static_cast<size_t>(y - oy_) * static_cast<size_t>(w_) + static_cast<size_t>(x - ox_);
    }
    std::vector<Item>& cell(int x, int y) { return cells_[index(x, y)]; }

    int ox_ = 0, oy_ = 0, w_ = 0, h_ = 0;
    std::vector<std::vector<Item>> cells_;
    std::vector<Item> overflow_;
};

}  // namespace kelvo
