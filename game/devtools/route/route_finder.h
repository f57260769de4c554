#pragma once
// RouteFinder: proves a room playable with the real hero, by routes a person can follow. From the
// entry it searches over the hero's inputs, in steps of a few frames: run left, right or not at all,
// jump held or not (so a jump is held for as many steps as the route wants), a dash, and their
// combinations, for a route to every target of the room (route_room.h). Timed props run their real
// cycles during the search, so a route that has to wait for a jet or a line is found as such.
// Enemies are left out.
//
// A route counts only when it keeps working with any one of its presses or releases (its input
// edges, input_margin.h) two frames early or late. The search carries, beside each state, the worlds
// in which one of the route's recent edges came that early or late; a step that kills one of them,
// hurts it more or leaves it stranded is not taken, and a world is let go once it has come back
// beside the route. Every route found is then checked edge by edge from a freshly built room, and a
// route that fails there is searched again without the step that broke it.
//
// States that differ only a little (position on a grid of a few px, speed in coarse steps, the
// hero's state and the timers that matter, the phase of the room's cycles, the erasing tiles not at
// rest) are taken as one. The search is cheapest first: least damage taken, then the earliest
// arrival.
//
// Each target reports the fastest such route with the fewest moves that reaches it (a newcomer's
// route), the moves that route uses, the moves the target needs (those without which no such route
// is found), its margin and the damage taken. What no frame-exact route reaches is out of reach
// without carrying shifted worlds at all, which keeps the proofs of what a target needs cheap. A target no route reaches reports
// the reached cells nearest to it, where the search got stuck.

#include <memory>
#include <string>
#include <vector>

#include "game/core/input_script.h"
#include "game/devtools/route/route_room.h"
#include "game/devtools/route/route_techniques.h"
#include "game/levels/level_room.h"

namespace kelvo {

class RouteWorld;

// A place the hero passes on a known route, and the frames the route still took from there.
struct RouteGuidePoint {
    Vec2 at;
    int frames_left = 0;
};

struct RouteResult {
    RouteTarget target;
    bool reached = false;
    // The smallest set of moves with which it was reached (the route's hero had these), the moves
    // the route uses, and those the target cannot be reached without.
    Techniques found_with;
    Techniques used;
    Techniques needs;
    // Only asked with pieces left out (RouteFinder::Options): no route reaches it without them.
    bool pieces_asked = false;
    bool needs_pieces = false;
    // Health lost on the route.
    int damage = 0;
    // From the room's first frame (the settling frames included) to the frame it is touched.
    InputScript script;
    // A fresh replay of the script touches it too.
    bool replayed = false;
    // The largest shift, in frames, every input edge of the route survives (up to MAX_MARGIN).
    int margin = 0;
    // Not reached: the cells (room-local) the hero reached nearest to it, nearest first.
    std::vector<Cell> furthest;

    // Reached, replayed and with the margin a person needs.
    bool proven() const;
    double seconds() const;
};

struct RouteReport {
    std::string room;
    Techniques allowed;
    std::vector<RouteResult> results;
    // The markers left out to ask whether the exits need them (empty: not asked).
    std::u32string pieces;
    // The room has an entry to start from.
    bool has_entry = true;
    // States the searches expanded, and the whole study's wall-clock time.
    long states = 0;
    double seconds = 0.0;

    bool all_reached() const;
    // The room's exit, or the arena's trigger in a boss room: the target its level leaves by.
    const RouteResult* exit() const;
    // Spanish, one line for the room and one per target.
    std::string to_text() const;
};

class RouteFinder {
public:
    // Fixed steps per search step: one input held for that long.
    static constexpr int STEP_FRAMES = 4;
    // The margin a route needs to count, and the largest one measured for the report.
    static constexpr int MIN_MARGIN = 2;
    static constexpr int MAX_MARGIN = 4;
    // Cells named for a target that was not reached.
    static constexpr int FURTHEST_CELLS = 3;
    // Frames a shifted replay may go on past its script's end, holding its last inputs, to touch the
    // target it reached a little later.
    static constexpr int REPLAY_SLACK_FRAMES = 12;

    struct Limits {
        // States expanded per search before it gives up: a frame-exact search, and one that carries
        // shifted worlds (which, when a route exists at all, finds one it can follow long before
        // this, and otherwise would fill a far larger space than the frame-exact one proved).
        long max_states = 600000;
        long max_robust_states = 150000;
        // The first try of that search, along the frame-exact routes found.
        long max_guided_states = 40000;
        // The longest route, in fixed steps (90 s of play).
        int max_frames = 60 * 90;
        // Routes to one target whose check from a fresh room may fail before the search gives it up.
        int max_rejected = 200;
    };

    struct Options {
        // Ask which techniques each target needs (a search with each one withheld).
        bool needs = true;
        // Markers left out of the room (cells made empty) to ask whether its exits need them.
        std::u32string pieces;
    };

    explicit RouteFinder(RouteWorld& world);
    RouteFinder(RouteWorld& world, Limits limits);
    ~RouteFinder();

    // Every target of the room, with techniques from `allowed`.
    RouteReport find(const RouteRoom& room, Techniques allowed);
    RouteReport find(const RouteRoom& room, Techniques allowed, const Options& options);

    // Whether `script`, played from a freshly built room with `techniques`, touches `target` (within
    // REPLAY_SLACK_FRAMES past its end, holding its last inputs) without the hero being lost or
    // losing more than `damage` health.
    bool replay_reaches(const RouteRoom& room, Techniques techniques, const RouteTarget& target, const InputScript& script,
                        int damage);

private:
    struct Found;
    // Routes to the `wanted` targets with `tech`: frame-exact ones, or (robust) ones each checked to
    // MIN_MARGIN from a fresh room.
    Found search(const RouteRoom& room, Techniques tech, const std::vector<bool>& wanted, long& states, bool robust,
                 const Found* guide = nullptr);
    // A known route as the places the hero passes, for a search to head along.
    std::vector<RouteGuidePoint> guide_of(const RouteRoom& room, Techniques tech, const InputScript& script);
    // Robust routes, asked only for the targets a frame-exact search reaches.
    Found robust(const RouteRoom& room, Techniques tech, const std::vector<bool>& wanted, long& states);

    RouteWorld& world_;
    // Where routes are played again from a fresh room, apart from the world the search rewinds.
    std::unique_ptr<RouteWorld> check_world_;
    Limits limits_;
};

}  // namespace kelvo
