#pragma once
// InputMargin: how far a recorded run of inputs may be mistimed and still do what it did. An edge is
// one action going down (a press) or up (a release) on one frame of an InputScript. A script has a
// margin of N frames when moving any one of its edges up to N frames earlier or later, every other
// edge staying where it was, still passes the caller's check: a hand that is two frames early or
// late on one press, and on time on the others, still gets through.
//
// The check is the caller's, so the same test serves every kind of proof: the route finder replays a
// route from a freshly built room and asks whether it still reaches its target; a fight can be
// replayed and asked whether the boss still falls. Checks run one after another, in a fixed order
// (edges in order, each earlier then later), so a failure is reproducible.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/input_script.h"

namespace kelvo {

struct InputEdge {
    // The first frame (from 0) on which the action holds its new state.
    int frame = 0;
    std::string action;
    // Down (a press) or up (a release).
    bool press = true;
    bool operator==(const InputEdge&) const = default;
};

class InputMargin {
public:
    // Answers whether a variant of the script still does its job.
    using Check = std::function<bool(const InputScript& variant)>;

    struct Result {
        // The largest shift every edge survives, both ways, up to the most tried; 0 when some edge
        // fails at one frame.
        int margin = 0;
        // The first variant that failed (none when every shift up to the most tried passed).
        std::optional<InputEdge> failed_edge;
        int failed_shift = 0;
        // Variants checked.
        int checks = 0;
    };

    // Every press and release of the script, by frame, then by action name; presses before
    // releases on the same frame. The release of whatever is still held when the script ends is not
    // an edge: the script's end is where its check stops, not a hand letting go.
    static std::vector<InputEdge> edges(const InputScript& script);

    // The script with `edge` moved `shift` frames (negative: earlier). Only that action's frames
    // change: an edge moved onto or past the action's neighbouring edge swallows the hold or the gap
    // between them, as a hand that late or that early would. Shifts past the script's start are
    // clamped to it; a late release past its end lengthens the script.
    static InputScript shifted(const InputScript& script, const InputEdge& edge, int shift);

    // Shifts of 1, 2, ... up to `most` frames, both ways, over every edge, stopping at the first
    // variant that fails. A script without edges has the margin `most`.
    static Result measure(const InputScript& script, int most, const Check& passes);
};

}  // namespace kelvo
