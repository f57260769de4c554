#pragma once
// RouteFinder: proves a room playable with the real hero. From the entry it searches over the
// hero's inputs, in steps of a few frames: run left, right or not at all, jump held or not (so a
// jump is held for as many steps as the route wants), a dash, and their combinations, for a route
// to every target of the room (route_room.h). Timed props run their real cycles during the search,
// so a route that has to wait for a jet or a line is found as such. Enemies are left out.
//
// States that differ only a little (position on a 4-px grid, speed in coarse steps, the hero's
// state and timers that matter, the phase of the room's cycles, the erasing tiles not at rest) are
// taken as one, which keeps a room of a painting to a few seconds on one core. The search is
// cheapest first: least damage taken, then the earliest arrival.
//
// Techniques are tried from the smallest set up (running and jumping only, then with the dash, with
// wall kicks...), within what the painting allows; each target reports the smallest set that
// reaches it, the damage on the cheapest route with that set, and the route as an input script
// checked by replaying it from a freshly built room. A target that no allowed set reaches reports
// the reached cells nearest to it, where the search got stuck.

#include <string>
#include <vector>

#include "game/core/input_script.h"
#include "game/devtools/route/route_room.h"
#include "game/devtools/route/route_techniques.h"
#include "game/levels/level_room.h"

namespace kelvo {

class RouteWorld;

struct RouteResult {
    RouteTarget target;
    bool reached = false;
    // The smallest set of techniques that reaches it.
    Techniques techniques;
    // Health lost on the cheapest route with that set.
    int damage = 0;
    // From the room's first frame (the settling frames included) to the frame it is touched.
    InputScript script;
    // A fresh replay of the script touches it too.
    bool replayed = false;
    // Not reached: the cells (room-local) the hero reached nearest to it, nearest first.
    std::vector<Cell> furthest;
};

struct RouteReport {
    std::string room;
    Techniques allowed;
    std::vector<RouteResult> results;
    // The room has an entry to start from.
    bool has_entry = true;
    // States the searches expanded, and the search's wall-clock time.
    long states = 0;
    double seconds = 0.0;

    bool all_reached() const;
    // Spanish, one line for the room and one per target.
    std::string to_text() const;
};

class RouteFinder {
public:
    // Fixed steps per search step: one input held for that long.
    static constexpr int STEP_FRAMES = 4;
    // Cells named for a target that was not reached.
    static constexpr int FURTHEST_CELLS = 3;

    struct Limits {
        // States expanded per search before it gives up.
        long max_states = 600000;
        // The longest route, in fixed steps (90 s of play).
        int max_frames = 60 * 90;
    };

    explicit RouteFinder(RouteWorld& world) : world_(world) {}
    RouteFinder(RouteWorld& world, Limits limits) : world_(world), limits_(limits) {}

    // Every target of the room, with techniques from `allowed`.
    RouteReport find(const RouteRoom& room, Techniques allowed);

private:
    struct Search;
    RouteWorld& world_;
    Limits limits_;
};

}  // namespace kelvo
