#pragma once
// RouteSearch: one search of the route finder (route_finder.h) through one room with one set of
// moves: best first from the entry over the hero's inputs, in steps of RouteFinder::STEP_FRAMES,
// toward the targets wanted. Without a check it finds frame-exact routes. With one it carries,
// beside each state, the worlds in which one of the route's recent input edges came two frames
// early or late, drops a step that kills or strands one of them, and hands every route it would
// take to the check (a replay from a fresh room, edge by edge) before it counts.

#include <functional>
#include <memory>
#include <vector>

#include "game/core/input_script.h"
#include "game/devtools/route/input_margin.h"
#include "game/devtools/route/route_finder.h"

namespace kelvo {

class RouteWorld;

class RouteSearch {
public:
    // The route found to one target.
    struct Hit {
        bool found = false;
        // Where the route ends in the search: its last node, the action of its last step and the
        // frames of it played.
        int node = -1;
        uint8_t action = 0;
        int frames = 0;
        int damage = 0;
        // The frame it touches the target, from the room's first.
        int frame = 0;
        // The techniques it used (Techniques bits).
        unsigned used = 0;
        InputScript script;
    };
    // Checks a route from a fresh room, edge by edge, to the margin a route needs.
    using Verify = std::function<InputMargin::Result(const InputScript& script, size_t target, int damage)>;
    // A route already known to a target (a frame-exact one), as the hero's places along it, each with
    // the frames it still took from there: the search heads along it first.
    using Guide = std::vector<RouteGuidePoint>;

    // Searches `world` with `tech`, for the targets of `wanted` (by the world's target list); with a
    // `verify` it looks for routes a person can follow.
    RouteSearch(RouteWorld& world, Techniques tech, RouteFinder::Limits limits, std::vector<bool> wanted, Verify verify = {},
                std::vector<Guide> guides = {});
    ~RouteSearch();
    RouteSearch(const RouteSearch&) = delete;
    RouteSearch& operator=(const RouteSearch&) = delete;

    // Builds the room and searches until every wanted target is found with the least damage, or the
    // search runs out of states or of room.
    void run(const RouteRoom& room);
    // Per target of the world's list.
    const std::vector<Hit>& hits() const;
    long expanded() const;
    // The cells (room-local) the search reached nearest to `target`, nearest first.
    std::vector<Cell> furthest(const RouteTarget& target, int count) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kelvo
