/*
 * Finds a route to each target of a room, then works out which moves and pieces it needs and how
 * much mistiming it bears. find() leads: robust() runs up to three searches per set of moves, and
 * each candidate of a robust search must pass margin checks before it counts. Searches use world_,
 * while replays use check_world_, so a check made during a search does not disturb the state being
 * explored. Results, wanted flags and found routes are all indexed by the target's place in
 * world_.targets(), and that order must stay the same throughout.
 */
#include "game/devtools/route/route_finder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

#include "engine/scene/scene_tree.h"
#include "game/devtools/decimal_text.h"
#include "game/devtools/route/input_margin.h"
#include "game/devtools/route/route_search.h"
#include "game/devtools/route/route_world.h"
#include "game/player/player.h"
#include "game/props/erasing_tile.h"

namespace kelvo {

namespace {

// A known route is handed to a search as the hero's place every this many frames.
constexpr int GUIDE_STEP_FRAMES = 8;

RouteResult result_for(const RouteTarget& target) {
    RouteResult r;
    r.target = target;
    return r;
}

// Per frame, the held inputs of a script as RouteInput bits.
std::vector<uint8_t> bits_of(const InputScript& script) {
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(script.frame_count()));
    for (const InputScript::Run& r : script.runs())
        out.insert(out.end(), static_cast<size_t>(r.frames), RouteInput::from_actions(r.held));
    return out;
}

}  // namespace

// The plain replay is asked for separately because the margin tests shifted variants alone, and a
// script without edges gets the full margin without a single check.
bool RouteResult::proven() const { return reached && replayed && margin >= RouteFinder::MIN_MARGIN; }

double RouteResult::seconds() const { return script.frame_count() / static_cast<double>(SceneTree::PHYSICS_TICKS_PER_SECOND); }

// What one search brought back, with one entry per target in both lists. Targets that were not
// asked for keep an empty entry, so callers must look at their own wanted flags before reading
// "not found" as out of reach.
struct RouteFinder::Found {
    struct Route {
        bool found = false;
        InputScript script;
        int damage = 0;
        unsigned used = 0;
    };
    std::vector<Route> routes;
    // The cells nearest to each target the first search reached, for targets it did not.
    std::vector<std::vector<Cell>> furthest;
};

RouteFinder::RouteFinder(RouteWorld& world) : RouteFinder(world, Limits{}) {}

// The second world is made from the same classes and packaged root, so that a replay meets the
// same room as the search.
RouteFinder::RouteFinder(RouteWorld& world, Limits limits)
    : world_(world), check_world_(std::make_unique<RouteWorld>(world.classes(), world.packaged_root())), limits_(limits) {}

RouteFinder::~RouteFinder() = default;

// Plays a script in a freshly built room and tells whether the hero touches the target without
// being lost or taking more than `damage`. A variant that gets there hurt worse than the route it
// came from is a failure.
bool RouteFinder::replay_reaches(const RouteRoom& room, Techniques techniques, const RouteTarget& target,
                                 const InputScript& script, int damage) {
    RouteWorld& w = *check_world_;
    w.build(room, techniques);
    // Entry f is the input of frame f. Stepping starts at the frame the built world stands on, so
    // entries before that are not played.
    const std::vector<uint8_t> bits = bits_of(script);
    const int total = static_cast<int>(bits.size());
    // Covers a script with no frame left to play whose target the hero touches from the start;
    // otherwise the first look at the target would come after a step.
    if (total <= w.frame() && target.touched_by(w.hero())) return true;
    const uint8_t last = bits.empty() ? uint8_t{0} : bits.back();
    // The last input stays held for the slack frames, so a variant that arrives a little late
    // still has time to touch the target.
    for (int f = w.frame(); f < total + REPLAY_SLACK_FRAMES; ++f) {
        w.step(f < total ? bits[static_cast<size_t>(f)] : last);
        // Tested before the touch, so reaching the target on the very frame the hero is lost or
        // hurt too much does not count.
        if (w.lost() || w.damage() > damage) return false;
        if (target.touched_by(w.hero())) return true;
    }
    return false;
}

// Runs one search for all the wanted targets together and adds the states it expanded to `states`.
// With `robust`, a route must also keep MIN_MARGIN; with `guide`, the routes found there are given
// to the search as places to follow.
RouteFinder::Found RouteFinder::search(const RouteRoom& room, Techniques tech, const std::vector<bool>& wanted, long& states,
                                       bool robust, const Found* guide) {
    Found out;
    out.routes.resize(wanted.size());
    out.furthest.resize(wanted.size());
    // The lists are already sized here, so callers can index the result even when nothing was
    // searched.
    if (std::none_of(wanted.begin(), wanted.end(), [](bool b) { return b; })) return out;
    const std::vector<RouteTarget> targets = world_.targets();
    RouteSearch::Verify verify;
    if (robust)
        verify = [&](const InputScript& script, size_t t, int damage) {
            return InputMargin::measure(script, MIN_MARGIN,
                                        [&](const InputScript& v) { return replay_reaches(room, tech, targets[t], v, damage); });
        };
    std::vector<RouteSearch::Guide> guides(wanted.size());
    if (guide)
        for (size_t t = 0; t < wanted.size(); ++t)
            if (wanted[t] && guide->routes[t].found) guides[t] = guide_of(room, tech, guide->routes[t].script);
    RouteSearch s(world_, tech, limits_, wanted, verify, std::move(guides));
    s.run(room);
    states += s.expanded();
    for (size_t t = 0; t < wanted.size(); ++t) {
        if (!wanted[t]) continue;
        const RouteSearch::Hit& hit = s.hits()[t];
        if (!hit.found) {
            out.furthest[t] = s.furthest(targets[t], FURTHEST_CELLS);
            continue;
        }
        out.routes[t] = Found::Route{true, hit.script, hit.damage, hit.used};
    }
    return out;
}

// Replays a route to learn where the hero was, each place paired with the frames left to the end.
// The last frame is added even when it is off the step: 20 frames played from frame 0 give points
// at 0, 8, 16 and 19, with 19, 11, 3 and 0 frames left.
std::vector<RouteGuidePoint> RouteFinder::guide_of(const RouteRoom& room, Techniques tech, const InputScript& script) {
    std::vector<RouteGuidePoint> out;
    RouteWorld& w = *check_world_;
    w.build(room, tech);
    const std::vector<uint8_t> bits = bits_of(script);
    const int total = static_cast<int>(bits.size());
    for (int f = w.frame(); f < total; ++f) {
        w.step(bits[static_cast<size_t>(f)]);
        if (f % GUIDE_STEP_FRAMES == 0 || f + 1 == total)
            out.push_back(RouteGuidePoint{w.hero().global_position(), total - f - 1});
    }
    return out;
}

RouteFinder::Found RouteFinder::robust(const RouteRoom& room, Techniques tech, const std::vector<bool>& wanted, long& states) {
    // A frame-exact search first: what no route reaches, no route a person can follow reaches, and
    // it is far cheaper to prove.
    const Found plain = search(room, tech, wanted, states, false);
    std::vector<bool> reachable(wanted.size(), false);
    for (size_t t = 0; t < wanted.size(); ++t) reachable[t] = wanted[t] && plain.routes[t].found;
    // Along the frame-exact routes first, which is quick when a route a person can follow lies near
    // them; then the whole room for what that did not find.
    Limits guided = limits_;
    guided.max_robust_states = limits_.max_guided_states;
    // search() reads limits_, so the guided budget is swapped in for this one call. The swap after
    // it must follow before anything else searches, or the whole-room search would run on the
    // guided budget too.
    std::swap(limits_, guided);
    Found out = search(room, tech, reachable, states, true, &plain);
    std::swap(limits_, guided);
    std::vector<bool> left(wanted.size(), false);
    // Reached frame by frame but not yet by a robust route; these targets alone pay for the
    // unguided search.
    for (size_t t = 0; t < wanted.size(); ++t) left[t] = reachable[t] && !out.routes[t].found;
    if (std::any_of(left.begin(), left.end(), [](bool b) { return b; })) {
        const Found rest = search(room, tech, left, states, true);
        for (size_t t = 0; t < wanted.size(); ++t)
            if (left[t]) {
                out.routes[t] = rest.routes[t];
                out.furthest[t] = rest.furthest[t];
            }
    }
    // The robust searches were never asked about these targets, so their furthest cells come from
    // the frame-exact one. Targets that failed only the robust test keep the cells of the last
    // robust search.
    for (size_t t = 0; t < wanted.size(); ++t)
        if (wanted[t] && !plain.routes[t].found) out.furthest[t] = plain.furthest[t];
    return out;
}

RouteReport RouteFinder::find(const RouteRoom& room, Techniques allowed) { return find(room, allowed, Options{}); }

RouteReport RouteFinder::find(const RouteRoom& room, Techniques allowed, const Options& options) {
    const auto start = std::chrono::steady_clock::now();
    RouteReport report;
    report.room = room.name();
    report.allowed = allowed;
    report.pieces = options.pieces;
    // Without an entry there is nothing to search from: the targets are still listed, each
    // unreached, so that the report can name them.
    if (!world_.build(room, allowed)) {
        report.has_entry = false;
        for (const RouteTarget& t : world_.targets()) report.results.push_back(result_for(t));
        return report;
    }
    // A copy, because the searches below build world_ again while these targets are still being
    // read.
    const std::vector<RouteTarget> targets = world_.targets();
    for (const RouteTarget& t : targets) report.results.push_back(result_for(t));

    // Each target's route: a person's route with the fewest moves that reaches it, the fastest of
    // those. Sets of moves are tried from the smallest up; what each set reaches is kept, for the
    // question of what each target needs.
    std::map<unsigned, std::vector<int>> known;  // per set: per target, -1 not asked, 0 out of reach, 1 reached
    auto attempt = [&](Techniques tech, const std::vector<bool>& want) {
        Found f = robust(room, tech, want, report.states);
        // An entry already there is kept and just the targets asked for now are written, so a
        // later question about the same set does not erase earlier answers.
        std::vector<int>& k = known.try_emplace(tech.bits(), std::vector<int>(targets.size(), -1)).first->second;
        for (size_t t = 0; t < targets.size(); ++t)
            if (want[t]) k[t] = f.routes[t].found ? 1 : 0;
        return f;
    };
    std::vector<bool> settled(targets.size(), false);
    for (Techniques tech : Techniques::ladder(allowed)) {
        std::vector<bool> want(targets.size(), false);
        // A target leaves the search as soon as one set reaches it, which makes found_with the
        // first set on the ladder that did. Wider sets hold -1 for it in `known`.
        for (size_t t = 0; t < targets.size(); ++t) want[t] = !settled[t];
        if (std::none_of(want.begin(), want.end(), [](bool b) { return b; })) break;
        const Found f = attempt(tech, want);
        for (size_t t = 0; t < targets.size(); ++t) {
            if (!want[t]) continue;
            RouteResult& r = report.results[t];
            if (!f.routes[t].found) {
                // The last set tried is the widest: where it got stuck is what the author wants to know.
                r.furthest = f.furthest[t];
                continue;
            }
            settled[t] = true;
            r.reached = true;
            r.found_with = tech;
            r.script = f.routes[t].script;
            r.damage = f.routes[t].damage;
            r.used = Techniques(f.routes[t].used);
            // Cells kept from smaller sets that failed mean nothing once the target is reached.
            r.furthest.clear();
        }
    }

    // What each target needs: each move its route uses, withheld in turn (without the dash there is no
    // air dash either), is needed when nothing reaches the target without it.
    auto without = [&](unsigned bit) {
        // Taken from all the allowed moves, not from those the route used, so another move may
        // make up for the one withheld. With all three allowed, withholding the dash leaves the
        // wall kick alone.
        unsigned bits = allowed.bits() & ~bit;
        if (bit == Techniques::DASH) bits &= ~Techniques::AIR_DASH;
        return Techniques(bits);
    };
    constexpr unsigned MOVES[] = {Techniques::DASH, Techniques::WALL_KICK, Techniques::AIR_DASH};
    if (options.needs) {
        // Questions are grouped by set of moves, so targets that need the same set tried share one
        // robust() call instead of each paying for its own.
        std::map<unsigned, std::vector<bool>> pending;
        for (size_t t = 0; t < targets.size(); ++t)
            for (unsigned bit : MOVES) {
                if (!report.results[t].used.has(bit)) continue;
                const Techniques w = without(bit);
                auto it = known.find(w.bits());
                // The ladder may have answered this already: a target that failed with the wall
                // kick alone, and was then reached with the dash, needs no new search to show that
                // it needs the dash.
                if (it != known.end() && it->second[t] >= 0) continue;
                pending.try_emplace(w.bits(), std::vector<bool>(targets.size(), false)).first->second[t] = true;
            }
        for (const auto& [bits, want] : pending) attempt(Techniques(bits), want);
        for (size_t t = 0; t < targets.size(); ++t)
            for (unsigned bit : MOVES)
                if (report.results[t].used.has(bit) && known[without(bit).bits()][t] == 0)
                    report.results[t].needs = Techniques(report.results[t].needs.bits() | bit);
    }

    // Whether the exits need the pieces left out.
    if (!options.pieces.empty()) {
        RouteRoom bare = room;
        for (std::string& row : bare.rows) {
            std::string bare_row;
            // Goes by whole characters, as a marker may take several bytes. Each piece becomes an
            // empty cell rather than being removed, so the columns stay in place: with "x" as the
            // piece, "#x.#" becomes "#..#".
            for (char32_t c : room_text::decode(row))
                bare_row += room_text::encode(options.pieces.find(c) != std::u32string::npos ? U'.' : c);
            row = std::move(bare_row);
        }
        std::vector<bool> want(targets.size(), false);
        // An exit that was not reached even with its pieces is left out, since its failure without
        // them would say nothing about the pieces.
        for (size_t t = 0; t < targets.size(); ++t)
            want[t] = report.results[t].reached &&
                      (targets[t].kind == RouteTarget::Kind::EXIT || targets[t].kind == RouteTarget::Kind::ARENA);
        const Found bare_found = robust(bare, allowed, want, report.states);
        for (size_t t = 0; t < targets.size(); ++t) {
            if (!want[t]) continue;
            report.results[t].pieces_asked = true;
            // Judged by robust routes: an exit that can be reached without the pieces, but only
            // with less than MIN_MARGIN, still counts as needing them.
            report.results[t].needs_pieces = !bare_found.routes[t].found;
        }
    }

    // Each route played again from a fresh room, and its margin measured edge by edge.
    for (RouteResult& r : report.results) {
        if (!r.reached) continue;
        // Uses the moves the route was found with, not all the allowed ones, since the same inputs
        // could do something else with more moves at hand.
        r.replayed = replay_reaches(room, r.found_with, r.target, r.script, r.damage);
        // Measured up to MAX_MARGIN so that the report gives the route's own margin, not just that
        // it passed the minimum. The first failing variant ends it.
        const InputMargin::Result m = InputMargin::measure(r.script, MAX_MARGIN, [&](const InputScript& v) {
            return replay_reaches(room, r.found_with, r.target, v, r.damage);
        });
        r.margin = m.margin;
    }
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return report;
}

// Asks for proven routes, so one target whose replay fails or whose margin is short makes this
// false. A room with an entry and no targets gives true.
bool RouteReport::all_reached() const {
    if (!has_entry) return false;
    return std::all_of(results.begin(), results.end(), [](const RouteResult& r) { return r.proven(); });
}

// The first exit or arena in target order, or null when the room has neither. The pointer goes
// into `results`, so it must not outlive the report or a change to that list.
const RouteResult* RouteReport::exit() const {
    for (const RouteResult& r : results)
        if (r.target.kind == RouteTarget::Kind::EXIT || r.target.kind == RouteTarget::Kind::ARENA) return &r;
    return nullptr;
}

std::string RouteReport::to_text() const {
    char buf[256];
    // snprintf cuts a line that is too long for the buffer instead of writing past it. The
    // decimal_text() strings live until the call ends, long enough for their c_str().
    std::snprintf(buf, sizeof buf, "%s (permitido: %s): %s s, %ld estados\n", room.c_str(), allowed.names().c_str(),
                  decimal_text(seconds).c_str(), states);
    std::string out = buf;
    if (!has_entry) out += "  la sala no tiene entrada «S»: no hay de dónde partir\n";
    for (const RouteResult& r : results) {
        out += "  " + r.target.describe() + ": ";
        if (r.reached) {
            std::snprintf(buf, sizeof buf, "se alcanza; usa %s; necesita %s", r.used.names().c_str(), r.needs.names().c_str());
            out += buf;
            if (r.pieces_asked) out += r.needs_pieces ? "; necesita sus piezas" : "; no necesita sus piezas";
            std::snprintf(buf, sizeof buf, "; daño %d; %s s de recorrido; margen %d fotogramas", r.damage,
                          decimal_text(r.seconds()).c_str(), r.margin);
            out += buf;
            if (!r.replayed) out += "; LA REPETICIÓN NO LLEGA";
            // This warning and the one above mirror the tests in proven(), so a reached route that
            // fails all_reached() shows why in its line.
            if (r.margin < RouteFinder::MIN_MARGIN) out += "; MARGEN INSUFICIENTE";
        } else {
            out += "NO se alcanza con " + allowed.names();
            if (!r.furthest.empty()) {
                out += "; lo más lejos:";
                for (size_t i = 0; i < r.furthest.size(); ++i) {
                    // Cells count from 0 and the text from 1, so row 4, column 11 reads "fila 5,
                    // columna 12".
                    std::snprintf(buf, sizeof buf, "%s fila %d, columna %d", i ? ";" : "", r.furthest[i].row + 1,
                                  r.furthest[i].col + 1);
                    out += buf;
                }
            }
        }
        out += '\n';
    }
    return out;
}

}  // namespace kelvo
