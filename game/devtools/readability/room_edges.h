#pragma once
// Long straight edges in the picture of a whole room that none of its cells explains. A painting has
// few of them of its own: where one runs down the open air of a room, a layer, a shade or a zone was
// most likely drawn with a rectangle's bounds, and the player sees a box cut out of the picture.
// The edges found are candidates to look at, not faults: a column in a backdrop is straight too.

#include <string>
#include <vector>

#include "engine/io/image.h"

namespace kelvo::legibility {

struct StraightEdge {
    // A vertical edge runs down column `at`; a horizontal one along row `at` (room pixels).
    bool vertical = true;
    int at = 0;
    // Where it starts and ends along itself.
    int from = 0;
    int to = 0;
    // The mean contrast ratio between its two sides.
    float step = 1.0f;
};

struct EdgeSearch {
    int tile = 16;
    // The shortest run that counts, in pixels.
    int min_length = 40;
    // The contrast ratio between the two sides that makes an edge; gaps up to `max_gap` px in a run
    // are bridged (the brushwork breaks any edge here and there).
    float min_step = 1.12f;
    int max_gap = 3;
    // Where the whole room's picture was stitched from views a screen apart (room pixels): the
    // backdrop's parallax jumps there, which is no edge of the painting.
    std::vector<int> seams_x;
    std::vector<int> seams_y;
};

// The edges of `room` (one pixel a room pixel) away from every cell of `rows` that is not air ('.')
// and from the seams, longest first.
std::vector<StraightEdge> straight_edges(const Image& room, const std::vector<std::string>& rows, const EdgeSearch& search = {});

// "vertical x=120 y=40..200 (1.35)"
std::string describe(const StraightEdge& edge);

}  // namespace kelvo::legibility
