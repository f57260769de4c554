// The search for boxes in a room's picture: a paler pane with hard sides hung in the open air is
// found, the same pane faded in over its sides is not, and neither is one whose sides run along
// cells of the room (the edge of a wall is the wall's own).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/image.h"
#include "game/devtools/readability/room_edges.h"

namespace kelvo::legibility {
namespace {

constexpr int W = 256, H = 128;
const Color GROUND{0.42f, 0.5f, 0.38f};
const Color PANE{0.62f, 0.68f, 0.6f};

// A pane from x0 to x1 (y from 16 to the bottom) over a ground with a faint brush grain; `fade` px
// in from each side it blends in from the ground.
Image pane_picture(int x0, int x1, int fade) {
    Image img(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const float grain = 0.02f * static_cast<float>((x * 7 + y * 13) % 5) / 4.0f;
            Color c{GROUND.r + grain, GROUND.g + grain, GROUND.b + grain};
            if (x >= x0 && x < x1 && y >= 16) {
                const float in =
                    fade > 0 ? std::min(1.0f, static_cast<float>(std::min(x - x0, x1 - 1 - x)) / static_cast<float>(fade)) : 1.0f;
                c = Color{c.r + (PANE.r - GROUND.r) * in, c.g + (PANE.g - GROUND.g) * in, c.b + (PANE.b - GROUND.b) * in};
            }
            img.set_pixel(x, y, c);
        }
    return img;
}

std::vector<std::string> air_rows() { return std::vector<std::string>(H / 16, std::string(W / 16, '.')); }

bool has_vertical_at(const std::vector<StraightEdge>& edges, int x) {
    return std::any_of(edges.begin(), edges.end(), [x](const StraightEdge& e) { return e.vertical && std::abs(e.at - x) <= 1; });
}

TEST(RoomEdges, AHardSidedPaneIsFoundAndAFadedOrWalledOneIsNot) {
    // The walled room: a column of wall cells down each of the pane's sides.
    std::vector<std::string> walled = air_rows();
    for (std::string& row : walled) row[4] = row[11] = '#';
    struct Case {
        const char* what;
        int fade;
        std::vector<std::string> rows;
        bool found;
    };
    const Case cases[] = {
        {"hard sides in the open air", 0, air_rows(), true},
        {"sides faded in over 24 px", 24, air_rows(), false},
        {"hard sides along wall cells", 0, walled, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<StraightEdge> edges = straight_edges(pane_picture(72, 184, c.fade), c.rows);
        EXPECT_EQ(has_vertical_at(edges, 72), c.found);
        EXPECT_EQ(has_vertical_at(edges, 184), c.found);
        if (c.found) {
            const auto left = std::find_if(edges.begin(), edges.end(),
                                           [](const StraightEdge& e) { return e.vertical && std::abs(e.at - 72) <= 1; });
            EXPECT_LE(left->from, 18);
            EXPECT_GE(left->to, H - 4);
            EXPECT_GT(left->step, 1.3f);
        }
    }
}

TEST(RoomEdges, AStitchingSeamIsNoEdge) {
    EdgeSearch search;
    search.seams_x = {72};
    const std::vector<StraightEdge> edges = straight_edges(pane_picture(72, 184, 0), air_rows(), search);
    EXPECT_FALSE(has_vertical_at(edges, 72));
    EXPECT_TRUE(has_vertical_at(edges, 184));
}

}  // namespace
}  // namespace kelvo::legibility
