#pragma once
// PlayBand: the cells of a room where the hero and the enemies can be, for the check that nothing
// drawn in front of the world hides the play. It errs toward more cells, never fewer: a cell counts
// when it is open and a floor lies within the hero's reach below it (a jump from that floor, or
// from a floor a couple of columns aside, reaches it), when it lies in a shaft narrow enough to climb
// by its walls, or when a thing of the play stands in it. Pure arithmetic on the room's text.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace kelvo {

class PlayBand {
public:
    // The hero stands in this many open cells, his feet in the lowest.
    static constexpr int HERO_CELLS = 3;
    // A floor this many cells below an open cell, at most, puts the cell in reach: the hero is two
    // cells tall and a jump lifts his feet about four.
    static constexpr int REACH_ABOVE_FLOOR = 6;
    // Floors this many columns aside count too: a jump carries the hero sideways over a gap.
    static constexpr int REACH_ASIDE = 2;
    // Walls this many open cells apart, or fewer, make a shaft the hero climbs by kicking off them.
    static constexpr int SHAFT_WIDTH = 3;

    // `rows` as the room's text file has them (UTF-8); `things`: the boxes where the room placed
    // things of the play (enemies, water), in the room's pixels.
    PlayBand(const std::vector<std::string>& rows, const std::vector<Rect2>& things, int tile);

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    bool in_band(int col, int row) const;
    // How many of the cells that `box` (room pixels) covers lie in the band.
    int cells_in(Rect2 box) const;
    // Where the hero stands nearest to (col, row): the open cell on the first floor straight below it
    // with room above for him, else the same in the columns beside it, nearest first, up to `aside`
    // columns away; none when no such floor (a thing over a pit wide as that, or one inside a wall).
    struct Footing {
        int col = 0;
        int row = 0;
    };
    std::optional<Footing> footing_near(int col, int row, int aside) const;

private:
    int cols_ = 0;
    int rows_ = 0;
    int tile_ = 16;
    std::vector<char> band_;
    std::vector<char> solid_;
};

}  // namespace kelvo
