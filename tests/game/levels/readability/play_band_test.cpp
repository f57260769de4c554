// The cells where the play moves, which no decoration drawn in front of the world may cover: open
// cells within a jump of a floor, narrow shafts, and where the room placed enemies and water.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/devtools/readability/play_band.h"

namespace kelvo {
namespace {

// Twelve rows: a high sky, a ledge (row 3), a floor (row 11) with a pit under columns 8-9, and a
// two-cell shaft up the right side between columns 12 and 15.
const std::vector<std::string> ROOM = {
    "################",  // 0
    "#...........#..#",  // 1
    "#...........#..#",  // 2
    "#.###.......#..#",  // 3
    "#...........#..#",  // 4
    "#...........#..#",  // 5
    "#...........#..#",  // 6
    "#...........#..#",  // 7
    "#...........#..#",  // 8
    "#...........#..#",  // 9
    "#...........#..#",  // 10
    "########..######",  // 11
};

TEST(PlayBand, OpenCellsWithinAJumpOfAFloorAreInReach) {
    const PlayBand band(ROOM, {}, 16);
    struct Case {
        int col, row;
        bool reach;
        const char* why;
    };
    const Case cases[] = {
        {4, 10, true, "standing on the floor"},
        {4, 5, true, "the top of a jump from the floor"},
        {6, 4, false, "too high over the floor, too far from the ledge"},
        {3, 2, true, "standing on the ledge"},
        {3, 1, true, "a jump from the ledge, against the ceiling"},
        {8, 10, true, "over the pit, beside the floor's edge"},
        {13, 2, true, "high in the narrow shaft"},
        {0, 5, false, "a wall"},
        {9, 11, true, "down the narrow pit between the floor's ends"},
    };
    for (const Case& c : cases) EXPECT_EQ(band.in_band(c.col, c.row), c.reach) << c.why;
}

TEST(PlayBand, WhereThingsOfThePlayStandIsInTheBand) {
    // An enemy flying high in the open sky, out of the hero's reach from any floor.
    const Rect2 flyer{Vec2{6 * 16.0f + 2, 4 * 16.0f + 4}, Vec2{20, 10}};
    EXPECT_FALSE(PlayBand(ROOM, {}, 16).in_band(6, 4));
    const PlayBand band(ROOM, {flyer}, 16);
    EXPECT_TRUE(band.in_band(6, 4));
    EXPECT_TRUE(band.in_band(7, 4));
}

TEST(PlayBand, CountsTheCellsABoxCovers) {
    const PlayBand band(ROOM, {}, 16);
    // A post in front of the floor's first four open cells, two rows tall.
    EXPECT_EQ(band.cells_in(Rect2{Vec2{16, 9 * 16}, Vec2{64, 32}}), 8);
    // A garland in the sky out of reach, and a box of no size.
    EXPECT_EQ(band.cells_in(Rect2{Vec2{5 * 16, 4 * 16}, Vec2{3 * 16, 8}}), 0);
    EXPECT_EQ(band.cells_in(Rect2{Vec2{16, 160}, Vec2{0, 16}}), 0);
}

TEST(PlayBand, TheHeroIsPutDownOnTheNearestFloorBelowOrBesideAThing) {
    const PlayBand band(ROOM, {}, 16);
    struct Case {
        int col, row, aside;
        std::optional<std::pair<int, int>> at;
        const char* why;
    };
    const Case cases[] = {
        {4, 5, 4, {{4, 10}}, "straight down onto the floor"},
        {4, 1, 4, {{5, 10}}, "the ledge under it leaves him no headroom: the next column, down to the floor"},
        {8, 6, 4, {{7, 10}}, "over the pit: the nearest column beside it with a floor, left of it before further right"},
        {9, 6, 4, {{10, 10}}, "over the pit's right half: its right shore is nearer"},
        {8, 6, 0, std::nullopt, "over the pit with no column aside to try"},
        {0, 5, 0, std::nullopt, "inside the room's wall"},
        {13, 1, 0, {{13, 10}}, "down the shaft to its foot"},
    };
    for (const Case& c : cases) {
        const std::optional<PlayBand::Footing> f = band.footing_near(c.col, c.row, c.aside);
        ASSERT_EQ(f.has_value(), c.at.has_value()) << c.why;
        if (f) EXPECT_EQ(std::make_pair(f->col, f->row), *c.at) << c.why;
    }
}

}  // namespace
}  // namespace kelvo
