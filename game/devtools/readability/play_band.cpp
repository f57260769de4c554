/*
 * Turns a room's text and its placed boxes into two flat grids stored row by row, solid_ and
 * band_. The constructor does this work once and the queries only read the result. Its order
 * matters: the longest row gives the width, then come the solid cells, the open cells in reach,
 * and the boxes of things on top. cells_in asks in_band, while footing_near looks at solid_ alone.
 */
#include "game/devtools/readability/play_band.h"

#include <algorithm>
#include <cmath>

#include "game/levels/level_builder.h"
#include "game/levels/room_text.h"

namespace kelvo {

PlayBand::PlayBand(const std::vector<std::string>& rows, const std::vector<Rect2>& things, int tile)
    : rows_(static_cast<int>(rows.size())), tile_(std::max(1, tile)) {
    std::vector<std::u32string> grid;
    grid.reserve(rows.size());
    for (const std::string& r : rows) {
        // Decoded so that a column is a character, not a byte; an accented letter would otherwise
        // shift the walls after it.
        grid.push_back(room_text::decode(r));
        cols_ = std::max(cols_, static_cast<int>(grid.back().size()));
    }
    // Past the end of a short row, and outside the room, is solid: the room's border.
    auto solid = [&](int c, int r) {
        if (r < 0 || r >= rows_ || c < 0 || c >= cols_) return true;
        const std::u32string& line = grid[static_cast<size_t>(r)];
        return c >= static_cast<int>(line.size()) || line[static_cast<size_t>(c)] == LevelBuilder::SOLID;
    };
    band_.assign(static_cast<size_t>(cols_) * static_cast<size_t>(rows_), 0);
    solid_.assign(band_.size(), 0);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c)
            solid_[static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c)] = solid(c, r);
    auto floor_within = [&](int c, int r) {
        // A floor below the cell within reach, with nothing solid between them.
        for (int d = 1; d <= REACH_ABOVE_FLOOR; ++d) {
            // Must come before solid(), which calls the outside solid and would turn a pit into a
            // floor. With a floor in row 10, rows 4 to 9 above it are in reach.
            if (r + d >= rows_) return false;
            if (solid(c, r + d)) return true;
        }
        return false;
    };
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            if (solid(c, r)) continue;
            bool reach = false;
            // A column aside needs its own cell in this row open; the cells between are not looked
            // at.
            for (int dc = -REACH_ASIDE; dc <= REACH_ASIDE && !reach; ++dc)
                reach = c + dc >= 0 && c + dc < cols_ && !solid(c + dc, r) && floor_within(c + dc, r);
            if (!reach) {
                // Counting stops one past SHAFT_WIDTH, enough to rule a shaft out. In the middle
                // of three open columns left and right are 1, and 1 + 1 + 1 = 3 is a shaft.
                int left = 0, right = 0;
                while (left <= SHAFT_WIDTH && !solid(c - left - 1, r)) ++left;
                while (right <= SHAFT_WIDTH && !solid(c + right + 1, r)) ++right;
                reach = left + right + 1 <= SHAFT_WIDTH;
            }
            if (reach) band_[static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c)] = 1;
        }
    for (const Rect2& t : things) {
        // The 0.01 taken off the far sides keeps a box that ends on a cell line out of the next
        // cell: with tile 16, x from 16 to 32 covers column 1 only.
        const int c0 = std::max(0, static_cast<int>(std::floor(t.position.x / static_cast<float>(tile_))));
        const int r0 = std::max(0, static_cast<int>(std::floor(t.position.y / static_cast<float>(tile_))));
        const int c1 = std::min(cols_ - 1, static_cast<int>(std::floor((t.right() - 0.01f) / static_cast<float>(tile_))));
        const int r1 = std::min(rows_ - 1, static_cast<int>(std::floor((t.bottom() - 0.01f) / static_cast<float>(tile_))));
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                band_[static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c)] = 1;
    }
}

bool PlayBand::in_band(int col, int row) const {
    // Outside is never in the band, which lets cells_in pass cells it hasn't clamped.
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return false;
    return band_[static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col)] != 0;
}

std::optional<PlayBand::Footing> PlayBand::footing_near(int col, int row, int aside) const {
    auto solid = [&](int c, int r) {
        return r < 0 || r >= rows_ || c < 0 || c >= cols_ ||
               solid_[static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c)] != 0;
    };
    for (int step = 0; step <= 2 * aside; ++step) {
        // 0, +1, -1, +2, -2...
        const int c = col + (step % 2 == 1 ? (step + 1) / 2 : -(step / 2));
        // A start above the room drops in from row 0; one inside a wall or below the last row
        // gives up this column.
        if (c < 0 || c >= cols_ || solid(c, std::max(row, 0))) continue;
        int r = std::max(row, 0);
        while (r + 1 < rows_ && !solid(c, r + 1)) ++r;
        // Below the last row is the room's bottom edge, a pit, not a floor.
        if (r + 1 >= rows_) continue;
        bool room_above = true;
        // Above the room's top counts as open here, unlike in solid().
        for (int up = 1; up < HERO_CELLS && room_above; ++up) room_above = r - up < 0 || !solid(c, r - up);
        if (room_above) return Footing{c, r};
    }
    return std::nullopt;
}

int PlayBand::cells_in(Rect2 box) const {
    // Without this, a box of no size in the middle of a cell would count that cell.
    if (box.size.x <= 0.0f || box.size.y <= 0.0f) return 0;
    const float t = static_cast<float>(tile_);
    const int c0 = static_cast<int>(std::floor(box.position.x / t)), r0 = static_cast<int>(std::floor(box.position.y / t));
    const int c1 = static_cast<int>(std::floor((box.right() - 0.01f) / t));
    const int r1 = static_cast<int>(std::floor((box.bottom() - 0.01f) / t));
    int n = 0;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) n += in_band(c, r) ? 1 : 0;
    return n;
}

}  // namespace kelvo
