#include "game/devtools/route/route_finder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <queue>
#include <unordered_map>
#include <unordered_set>

#include "engine/scene/scene_tree.h"
#include "game/devtools/decimal_text.h"
#include "game/devtools/route/route_world.h"
#include "game/player/player.h"
#include "game/props/erasing_tile.h"

namespace kelvo {

namespace {

// The grid states are told apart on: position in px, speeds in px/s, timers in fixed steps.
constexpr float POSITION_STEP = 8.0f;
constexpr float RUN_SPEED_STEP = 50.0f;
constexpr float FALL_SPEED_STEP = 80.0f;
constexpr int CYCLE_STEP = 8;
// The tide moves slowly: a coarser phase is enough.
constexpr int TIDE_STEP = 24;
constexpr int TILE_TIMER_STEP = 8;
// Invulnerability after a hit, in quarters of a second.
constexpr float IFRAME_STEP = 0.25f;
// The hero's run, for the search's guess of the frames to a target.
constexpr float RUN_PX_PER_FRAME = 2.5f;

class KeyHash {
public:
    void mix(int64_t v) {
        h_ ^= static_cast<uint64_t>(v) + 0x9e3779b97f4a7c15ull + (h_ << 6) + (h_ >> 2);
        h_ *= 0x100000001b3ull;
    }
    uint64_t value() const { return h_ ^ (h_ >> 29); }

private:
    uint64_t h_ = 0xcbf29ce484222325ull;
};

int64_t bucket(float v, float step) { return static_cast<int64_t>(std::floor(v / step)); }

RouteResult result_for(const RouteTarget& target) {
    RouteResult r;
    r.target = target;
    return r;
}

}  // namespace

struct RouteFinder::Search {
    struct Node {
        int parent = -1;
        uint8_t action = 0;
        int damage = 0;
        // The techniques the route to this node has used.
        unsigned used = 0;
        uint64_t key = 0;
        // The hero's place, for the search's guess of what is left.
        Vec2 at;
        RouteSnapshot snap;
    };
    struct Hit {
        bool found = false;
        int node = -1;
        uint8_t action = 0;
        int frames = 0;
        int damage = 0;
        int frame = 0;
        unsigned used = 0;
    };

    RouteWorld& world;
    Techniques tech;
    Limits limits;
    std::vector<bool> wanted;
    std::vector<Node> nodes;
    std::unordered_map<uint64_t, int> best;
    // Open nodes, least damage first, then the best guess of frames to the nearest target still
    // missing (frames so far plus twice the straight run to it).
    struct Open {
        int damage;
        float score;
        int index;
        bool operator<(const Open& o) const { return damage != o.damage ? damage > o.damage : score > o.score; }
    };
    std::priority_queue<Open> open;
    std::vector<Hit> hits;
    std::unordered_set<uint64_t> cells;
    long expanded = 0;
    int kicks = 0;
    // A target was found for the first time since the open nodes were scored.
    bool fresh = false;

    Search(RouteWorld& w, Techniques t, Limits l, std::vector<bool> want)
        : world(w), tech(t), limits(l), wanted(std::move(want)), hits(wanted.size()) {}

    uint64_t key() const {
        const Player& h = world.hero();
        KeyHash k;
        const Vec2 p = h.global_position();
        const Vec2 v = h.velocity();
        k.mix(bucket(p.x, POSITION_STEP));
        k.mix(bucket(p.y, POSITION_STEP));
        k.mix(std::lround(v.x / RUN_SPEED_STEP));
        k.mix(std::lround(v.y / FALL_SPEED_STEP));
        k.mix(static_cast<int>(h.state));
        // The short timers (coyote time, jump buffer, wall lock) and the facing are left out: two
        // states told apart by them alone lead to the same places often enough.
        k.mix((h.on_floor() ? 1 : 0) | (h.touching_wall() ? 2 : 0) | (h.dash_cooldown_left() > 0.0f ? 8 : 0) |
              (h.dash_momentum ? 16 : 0) | ((world.held() & RouteInput::JUMP) ? 128 : 0));
        k.mix(h.air_dashes_left);
        k.mix(bucket(h.iframes, IFRAME_STEP));
        const int f = world.frame();
        if (world.jet_cycle_frames() > 0) k.mix((f % world.jet_cycle_frames()) / CYCLE_STEP);
        if (world.line_cycle_frames() > 0) k.mix((f % world.line_cycle_frames()) / CYCLE_STEP);
        if (world.water_cycle_frames() > 0) k.mix((f % world.water_cycle_frames()) / TIDE_STEP);
        for (int cycle : world.other_cycle_frames()) k.mix((f % cycle) / CYCLE_STEP);
        for (size_t i = 0; i < world.room_rewindables().size(); ++i)
            if (const int64_t s = world.room_rewindables()[i]->search_key(); s != 0) k.mix(static_cast<int64_t>(i) * 1000003 + s);
        const std::vector<ErasingTile*>& tiles = world.erasing_tiles();
        for (size_t i = 0; i < tiles.size(); ++i) {
            if (tiles[i]->state() == ErasingTile::State::SOLID) continue;
            k.mix(static_cast<int64_t>(i) * 8 + static_cast<int>(tiles[i]->state()));
            k.mix(std::lround(tiles[i]->stage_time() * SceneTree::PHYSICS_TICKS_PER_SECOND) / TILE_TIMER_STEP);
        }
        return k.value();
    }

    std::vector<uint8_t> actions() const {
        const Player& h = world.hero();
        // Falling free in the air (no wall, no coyote time), a press only fills the jump buffer, which
        // pressing on landing does as well.
        const bool free_fall = !h.on_floor() && h.velocity().y >= 0.0f && !h.touching_wall() && h.coyote_left() <= 0.0f;
        std::vector<uint8_t> out;
        const uint8_t jumps[2] = {0, RouteInput::JUMP};
        const int jump_options = free_fall ? 1 : 2;
        for (uint8_t dir : {uint8_t{0}, RouteInput::LEFT, RouteInput::RIGHT})
            for (int j = 0; j < jump_options; ++j) out.push_back(static_cast<uint8_t>(dir | jumps[j]));
        const bool dash_ready = h.dash_cooldown_left() <= 0.0f && h.state != Player::State::DASH && !h.swing_active &&
                                (h.on_floor() || (h.can_air_dash() && h.air_dashes_left > 0));
        if (tech.has(Techniques::DASH) && dash_ready)
            for (uint8_t dir : {RouteInput::LEFT, RouteInput::RIGHT})
                for (int j = 0; j < jump_options; ++j) out.push_back(static_cast<uint8_t>(dir | jumps[j] | RouteInput::DASH));
        return out;
    }

    void note_targets(int node, uint8_t action, int frames, unsigned used) {
        const std::vector<RouteTarget>& targets = world.targets();
        for (size_t t = 0; t < targets.size(); ++t) {
            if (!wanted[t]) continue;
            Hit& hit = hits[t];
            if (hit.found && hit.damage <= world.damage()) continue;
            if (!targets[t].touched_by(world.hero())) continue;
            fresh = fresh || !hit.found;
            hit = Hit{true, node, action, frames, world.damage(), world.frame(), used};
        }
    }

    void note_cell() {
        const Cell c = world.room().cell_of_px(world.hero().global_position());
        cells.insert((static_cast<uint64_t>(static_cast<uint32_t>(c.col)) << 32) | static_cast<uint32_t>(c.row));
    }

    // Every wanted target found, and nothing still open could reach one with less damage.
    bool settled() const {
        int worst = 0;
        for (size_t t = 0; t < hits.size(); ++t) {
            if (!wanted[t]) continue;
            if (!hits[t].found) return false;
            worst = std::max(worst, hits[t].damage);
        }
        return open.empty() || open.top().damage >= worst;
    }

    // Frames so far plus twice the frames a straight run at full speed takes to the nearest target
    // still missing: the search heads for what it has not found, and still fills the room when it
    // must.
    float score(const Node& node) const {
        const std::vector<RouteTarget>& targets = world.targets();
        float nearest = 0.0f;
        bool any = false;
        for (size_t t = 0; t < targets.size(); ++t) {
            if (!wanted[t] || hits[t].found) continue;
            float d = 0.0f;
            if (targets[t].areas.empty()) {
                d = std::max(0.0f, targets[t].trigger_x - node.at.x);
            } else {
                d = INFINITY;
                for (const Rect2& a : targets[t].areas) {
                    const float dx = std::max({a.left() - node.at.x, 0.0f, node.at.x - a.right()});
                    const float dy = std::max({a.top() - node.at.y, 0.0f, node.at.y - a.bottom()});
                    d = std::min(d, std::sqrt(dx * dx + dy * dy));
                }
            }
            nearest = any ? std::min(nearest, d) : d;
            any = true;
        }
        return static_cast<float>(node.snap.frame) + 2.0f * nearest / RUN_PX_PER_FRAME;
    }

    // A target was found: the guesses of the open nodes change.
    void rescore() {
        std::vector<Open> all;
        all.reserve(open.size());
        while (!open.empty()) {
            Open o = open.top();
            open.pop();
            o.score = score(nodes[static_cast<size_t>(o.index)]);
            all.push_back(o);
        }
        open = std::priority_queue<Open>(std::less<Open>(), std::move(all));
    }

    void push(Node node) {
        const int index = static_cast<int>(nodes.size());
        open.push(Open{node.damage, score(node), index});
        nodes.push_back(std::move(node));
    }

    void run() {
        Node root;
        world.save(root.snap);
        root.key = key();
        root.at = world.hero().global_position();
        note_cell();
        note_targets(-1, 0, 0, 0);
        best[root.key] = 0;
        push(std::move(root));
        while (!open.empty() && expanded < limits.max_states && !settled()) {
            const int index = open.top().index;
            open.pop();
            if (best[nodes[static_cast<size_t>(index)].key] < nodes[static_cast<size_t>(index)].damage) continue;
            expand(index);
            if (fresh) {
                fresh = false;
                rescore();
            }
        }
    }

    void expand(int index) {
        ++expanded;
        world.restore(nodes[static_cast<size_t>(index)].snap);
        const std::vector<uint8_t> choices = actions();
        RouteSnapshot from = std::move(nodes[static_cast<size_t>(index)].snap);
        nodes[static_cast<size_t>(index)].snap = RouteSnapshot{};
        const unsigned used_before = nodes[static_cast<size_t>(index)].used;
        const bool grounded = world.hero().on_floor();
        bool first = true;
        for (uint8_t action : choices) {
            if (!first) world.restore(from);
            first = false;
            const int kicks_before = kicks;
            unsigned used = used_before;
            if (action & RouteInput::DASH) used |= grounded ? Techniques::DASH : (Techniques::DASH | Techniques::AIR_DASH);
            bool pruned = false;
            for (int f = 0; f < STEP_FRAMES; ++f) {
                world.step(f == 0 ? action : static_cast<uint8_t>(action & ~RouteInput::DASH));
                if (world.lost() || (!tech.has(Techniques::WALL_KICK) && kicks != kicks_before)) {
                    pruned = true;
                    break;
                }
                if (kicks != kicks_before) used |= Techniques::WALL_KICK;
                note_cell();
                note_targets(index, action, f + 1, used);
            }
            if (pruned || world.frame() > limits.max_frames) continue;
            const uint64_t k = key();
            auto it = best.find(k);
            if (it != best.end() && it->second <= world.damage()) continue;
            best[k] = world.damage();
            Node child;
            child.parent = index;
            child.action = action;
            child.damage = world.damage();
            child.used = used;
            child.key = k;
            child.at = world.hero().global_position();
            world.save(child.snap);
            push(std::move(child));
        }
    }

    static void add_step(InputScript& script, uint8_t action, int frames) {
        script.add(1, RouteInput::actions(action));
        script.add(frames - 1, RouteInput::actions(static_cast<uint8_t>(action & ~RouteInput::DASH)));
    }

    InputScript script_for(size_t t) const {
        std::vector<uint8_t> path;
        for (int n = hits[t].node; n > 0; n = nodes[static_cast<size_t>(n)].parent)
            path.push_back(nodes[static_cast<size_t>(n)].action);
        std::reverse(path.begin(), path.end());
        InputScript script;
        script.add(RouteWorld::SETTLE_FRAMES, {});
        for (uint8_t a : path) add_step(script, a, STEP_FRAMES);
        if (hits[t].node >= 0) add_step(script, hits[t].action, hits[t].frames);
        return script;
    }

    std::vector<Cell> furthest(const RouteTarget& target, int count) const {
        const LevelRoom& room = world.room();
        const float tile = static_cast<float>(LevelRoom::TILE);
        // The arena has no area: its trigger line at the height of the door's lowest cell.
        const Vec2 goal = target.areas.empty()
                              ? Vec2{target.trigger_x, room.position().y + (static_cast<float>(target.cell.row) + 0.5f) * tile}
                              : target.areas.front().center();
        std::vector<std::pair<float, Cell>> ranked;
        for (uint64_t packed : cells) {
            const Cell c{static_cast<int>(static_cast<int32_t>(packed >> 32)),
                         static_cast<int>(static_cast<int32_t>(packed & 0xffffffffu))};
            const Vec2 centre =
                room.position() + Vec2{(static_cast<float>(c.col) + 0.5f) * tile, (static_cast<float>(c.row) + 0.5f) * tile};
            ranked.emplace_back((centre - goal).length(), c);
        }
        std::sort(ranked.begin(), ranked.end(),
                  [](const auto& a, const auto& b) { return a.first != b.first ? a.first < b.first : a.second < b.second; });
        std::vector<Cell> out;
        for (size_t i = 0; i < ranked.size() && static_cast<int>(i) < count; ++i) out.push_back(ranked[i].second);
        return out;
    }
};

RouteReport RouteFinder::find(const RouteRoom& room, Techniques allowed) {
    const auto start = std::chrono::steady_clock::now();
    RouteReport report;
    report.room = room.name();
    report.allowed = allowed;
    if (!world_.build(room, allowed)) {
        report.has_entry = false;
        for (const RouteTarget& t : world_.targets()) report.results.push_back(result_for(t));
        return report;
    }
    const std::vector<RouteTarget> targets = world_.targets();
    for (const RouteTarget& t : targets) report.results.push_back(result_for(t));

    auto search = [&](Techniques tech, const std::vector<bool>& wanted) {
        world_.build(room, tech);
        auto s = std::make_unique<Search>(world_, tech, limits_, wanted);
        world_.hero().wall_jumped.connect([raw = s.get()] { ++raw->kicks; });
        s->run();
        report.states += s->expanded;
        return s;
    };

    // The whole allowed set first: what it cannot reach, nothing smaller will, and its search is
    // where the author learns how far the hero got.
    std::vector<bool> wanted(targets.size(), true);
    const std::unique_ptr<Search> widest = search(allowed, wanted);
    for (size_t t = 0; t < targets.size(); ++t) {
        if (widest->hits[t].found) continue;
        wanted[t] = false;
        report.results[t].furthest = widest->furthest(targets[t], FURTHEST_CELLS);
    }
    // The widest search's route tells which techniques it used; only sets with fewer of them are
    // worth a search of their own, smallest first, and only for targets whose route used any.
    auto settle = [&](size_t t, Techniques tech, const Search& s) {
        RouteResult& r = report.results[t];
        r.reached = true;
        r.techniques = tech;
        r.damage = s.hits[t].damage;
        r.script = s.script_for(t);
    };
    std::vector<bool> settled(targets.size(), false);
    for (Techniques tech : Techniques::ladder(allowed)) {
        std::vector<bool> want(targets.size(), false);
        bool any = false;
        for (size_t t = 0; t < targets.size(); ++t) {
            want[t] = wanted[t] && !settled[t] && tech.count() < Techniques(widest->hits[t].used).count();
            any = any || want[t];
        }
        if (!any) continue;
        const std::unique_ptr<Search> own = search(tech, want);
        for (size_t t = 0; t < targets.size(); ++t) {
            if (!want[t] || !own->hits[t].found) continue;
            settled[t] = true;
            settle(t, tech, *own);
        }
    }
    for (size_t t = 0; t < targets.size(); ++t)
        if (wanted[t] && !settled[t]) settle(t, Techniques(widest->hits[t].used), *widest);
    // Each route played again from a fresh room: what the search saw is what the game will do.
    for (RouteResult& r : report.results) {
        if (!r.reached) continue;
        world_.build(room, r.techniques);
        bool touched = r.script.frame_count() <= world_.frame() && r.target.touched_by(world_.hero());
        if (!touched) world_.play(r.script, [&] { return touched = r.target.touched_by(world_.hero()); });
        r.replayed = touched && !world_.lost();
    }
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return report;
}

bool RouteReport::all_reached() const {
    if (!has_entry) return false;
    return std::all_of(results.begin(), results.end(), [](const RouteResult& r) { return r.reached && r.replayed; });
}

std::string RouteReport::to_text() const {
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s (permitido: %s): %s s, %ld estados\n", room.c_str(), allowed.names().c_str(),
                  decimal_text(seconds).c_str(), states);
    std::string out = buf;
    if (!has_entry) out += "  la sala no tiene entrada «S»: no hay de dónde partir\n";
    for (const RouteResult& r : results) {
        out += "  " + r.target.describe() + ": ";
        if (r.reached) {
            std::snprintf(buf, sizeof buf, "se alcanza con %s; daño %d; %s s de recorrido", r.techniques.names().c_str(),
                          r.damage, decimal_text(r.script.frame_count() / 60.0).c_str());
            out += buf;
            if (!r.replayed) out += "; LA REPETICIÓN NO LLEGA";
        } else {
            out += "NO se alcanza con " + allowed.names();
            if (!r.furthest.empty()) {
                out += "; lo más lejos:";
                for (size_t i = 0; i < r.furthest.size(); ++i) {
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
