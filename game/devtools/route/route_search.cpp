#include "game/devtools/route/route_search.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <queue>
#include <unordered_map>
#include <unordered_set>

#include "engine/scene/scene_tree.h"
#include "game/devtools/route/route_world.h"
#include "game/player/player.h"
#include "game/props/erasing_tile.h"

namespace kelvo {

namespace {

// The grid states are told apart on: position in px, speeds in px/s, timers in fixed steps.
constexpr float POSITION_STEP = 8.0f;
constexpr float RUN_SPEED_STEP = 50.0f;
constexpr float FALL_SPEED_STEP = 80.0f;
// A timed prop's phase is part of a state while the hero is this close to where it acts.
constexpr float TIMED_NEAR_X = 160.0f;
constexpr float TIMED_NEAR_Y = 128.0f;
constexpr int TILE_TIMER_STEP = 8;
// Invulnerability after a hit, in quarters of a second.
constexpr float IFRAME_STEP = 0.25f;
// A dash counts as this many frames in the search's order, so that of the routes that arrive about as
// soon, the one that dashes less (a newcomer's) is found first, and each dash a route makes is one it
// asks for. Wall kicks cost nothing more: nobody kicks off a wall but to climb.
constexpr int MOVE_COST_FRAMES = 30;
// The hero's run, for the search's guess of the frames to a target.
constexpr float RUN_PX_PER_FRAME = 2.5f;

// A world in which one edge came early or late is let go once the hero stands on the floor this
// close to where the route has it (or slides down the same wall as it does), with the same state,
// contacts and timers that matter. In the air a frame's difference in timing is only a few px, yet
// it lasts until the landing: there two worlds are never taken as one.
constexpr float CONVERGED_X = 12.0f;
constexpr float CONVERGED_Y = 2.0f;
constexpr float CONVERGED_WALL_Y = 8.0f;
constexpr float CONVERGED_VX = 10.0f;
constexpr float CONVERGED_VY = 30.0f;
constexpr int CONVERGED_TILE_FRAMES = 4;
// One that has not come back within this many frames, or has strayed this far from the route, has
// gone another way: the route is not one a person can follow.
constexpr int VARIANT_MAX_AGE = 180;
constexpr float VARIANT_STRAY = 32.0f;
// An offset world this close to the route has been caught up by a wall or a ledge. One is made a
// little further off than the world it stands for: what it leaves out (a speed a few px/s off, a
// timer a frame apart) should cost it, not the route.
constexpr float OFFSET_GONE = 1.0f;
constexpr float OFFSET_SLACK = 0.5f;
// The shifts the search carries worlds for (the check of a route found tries every shift), and the
// most worlds carried beside one state: past that, those nearest the route are let go first.
constexpr int SEARCH_SHIFTS[] = {-2, 2};
constexpr size_t MAX_VARIANTS = 12;
// Two carried worlds this alike are carried as one.
constexpr float SAME_PX = 1.0f;
constexpr float SAME_SPEED = 10.0f;
// How much a route carrying shifted worlds is worse off than another at the same state: each world
// still apart from it counts as this many px, besides how far the offset ones stand off it. A state
// reached again carrying less, by this much, is searched again from there.
constexpr float APART_PX = 8.0f;
constexpr float SPREAD_STEP = 3.0f;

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

// What two worlds are compared on to let a shifted one go.
struct Pose {
    Vec2 pos;
    Vec2 vel;
    int state = 0;
    bool floor = false;
    bool wall = false;
    int air_dashes = 0;
    bool momentum = false;
    bool dash_ready = true;
    bool invulnerable = false;
    int damage = 0;
    std::vector<int> tile_states;
    std::vector<int> tile_frames;
    std::vector<int64_t> keys;

    static Pose of(const RouteWorld& world) {
        Pose p;
        const Player& h = world.hero();
        p.pos = h.global_position();
        p.vel = h.velocity();
        p.state = static_cast<int>(h.state);
        p.floor = h.on_floor();
        p.wall = h.touching_wall();
        p.air_dashes = h.air_dashes_left;
        p.momentum = h.dash_momentum;
        p.dash_ready = h.dash_cooldown_left() <= 0.0f;
        p.invulnerable = h.iframes > 0.0f;
        p.damage = world.damage();
        for (const ErasingTile* t : world.erasing_tiles()) {
            p.tile_states.push_back(static_cast<int>(t->state()));
            p.tile_frames.push_back(static_cast<int>(std::lround(t->stage_time() * SceneTree::PHYSICS_TICKS_PER_SECOND)));
        }
        for (const Rewindable* r : world.room_rewindables()) p.keys.push_back(r->search_key());
        return p;
    }

    bool beside(const Pose& o) const {
        if (state != o.state || floor != o.floor || wall != o.wall || air_dashes != o.air_dashes || momentum != o.momentum ||
            dash_ready != o.dash_ready || invulnerable != o.invulnerable || damage != o.damage || keys != o.keys ||
            tile_states != o.tile_states)
            return false;
        for (size_t i = 0; i < tile_frames.size(); ++i)
            if (std::abs(tile_frames[i] - o.tile_frames[i]) > CONVERGED_TILE_FRAMES) return false;
        const Vec2 d = pos - o.pos;
        const Vec2 dv = vel - o.vel;
        // A dash, a hurt or a wall kick runs on its own timer: two worlds in one part way through it
        // are not yet alike.
        if (floor)
            return state == static_cast<int>(Player::State::GROUND) && std::abs(d.x) <= CONVERGED_X &&
                   std::abs(d.y) <= CONVERGED_Y && std::abs(dv.x) <= CONVERGED_VX;
        const bool sliding = state == static_cast<int>(Player::State::WALL_SLIDE);
        return sliding && std::abs(d.x) <= 1.0f && std::abs(d.y) <= CONVERGED_WALL_Y && std::abs(dv.y) <= CONVERGED_VY;
    }
};

}  // namespace

struct RouteSearch::Impl {
    // A world in which one edge of the route came early or late, carried beside the route until it
    // comes back to it.
    struct Variant {
        RouteSnapshot snap;
        int born = 0;
        // Targets it has touched (bit per target).
        uint64_t touched = 0;
        // A world that came back to the floor beside the route, a few px ahead or behind, stands for
        // every such world from then on: the hero at the route's state, moved by that much. It lasts
        // until a wall or a ledge takes the difference away.
        bool offset = false;
        // The hero in it, when it was saved.
        float x = 0.0f;
        float y = 0.0f;
        Vec2 vel;
        int state = 0;
        // The route's x when it was saved, to tell how far an offset world stands from it.
        float route_x = 0.0f;
    };
    struct Node {
        int parent = -1;
        uint8_t action = 0;
        int damage = 0;
        // The techniques the route to this node has used.
        unsigned used = 0;
        // Dashes made on the way.
        int moves = 0;
        uint64_t key = 0;
        // The hero's place, for the search's guess of what is left.
        Vec2 at;
        RouteSnapshot snap;
        // The route's world two frames before the end of this node's step: where an edge that
        // comes early at the next step starts from.
        RouteSnapshot mid;
        std::vector<Variant> variants;
        // The spread of the shifted worlds it was reached with.
        float spread = 0.0f;
        // A route through it broke when checked: nothing below it is tried any more.
        bool dead = false;
        // The number of kills when it was last found alive.
        int alive_at = 0;
    };
    using Hit = RouteSearch::Hit;
    using Verify = RouteSearch::Verify;

    RouteWorld& world;
    Techniques tech;
    RouteFinder::Limits limits;
    std::vector<bool> wanted;
    Verify verify;
    const bool robust;
    // Per target, a known route to head along (empty: the straight way is the guess).
    std::vector<RouteSearch::Guide> guides;
    // Steps (a state's key and the action taken from it) that broke a route when it was checked.
    std::unordered_set<uint64_t> banned;
    // Routes to each target the check turned down, and nodes killed so far.
    std::vector<int> rejected;
    int kills = 0;
    std::vector<Node> nodes;
    // Per state, the least damage it was reached with, and then the least spread of shifted worlds.
    struct Best {
        int damage = 0;
        float spread = 0.0f;
    };
    std::unordered_map<uint64_t, Best> best;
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

    // Without a check the search carries no shifted worlds: it finds frame-exact routes, which is what
    // proving a target out of reach needs (no route at all means no route a person can follow).
    Impl(RouteWorld& w, Techniques t, RouteFinder::Limits l, std::vector<bool> want, Verify check)
        : world(w),
          tech(t),
          limits(l),
          wanted(std::move(want)),
          verify(std::move(check)),
          robust(static_cast<bool>(verify)),
          rejected(wanted.size(), 0),
          hits(wanted.size()) {}

    static uint64_t step_id(uint64_t key, uint8_t action) { return key * 31 + action + 1; }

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
        // The phase of a timed prop matters to a hero near it. Far away, two states at different
        // phases are taken as one: the hero can still wait for the phase it wants once there.
        const int f = world.frame();
        int seen[8];
        int kinds = 0;
        for (const RouteWorld::Timed& t : world.timed()) {
            if (t.cycle_frames <= 0 || std::find(seen, seen + kinds, t.cycle_frames) != seen + kinds) continue;
            const float dx = std::max({t.area.left() - p.x, 0.0f, p.x - t.area.right()});
            const float dy = std::max({t.area.top() - p.y, 0.0f, p.y - t.area.bottom()});
            if (dx > TIMED_NEAR_X || dy > TIMED_NEAR_Y) continue;
            if (kinds < 8) seen[kinds++] = t.cycle_frames;
            k.mix(static_cast<int64_t>(t.cycle_frames) * 4096 + (f % t.cycle_frames) / t.phase_step);
        }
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

    uint64_t touched_now() const {
        uint64_t bits = 0;
        const std::vector<RouteTarget>& targets = world.targets();
        for (size_t t = 0; t < targets.size() && t < 64; ++t)
            if (wanted[t] && targets[t].touched_by(world.hero())) bits |= uint64_t{1} << t;
        return bits;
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
            if (!guides[t].empty()) {
                // Along the known route: the frames it still takes from its nearest place, plus the
                // way to that place.
                float frames = INFINITY;
                for (const RouteGuidePoint& g : guides[t])
                    frames =
                        std::min(frames, static_cast<float>(g.frames_left) + 2.0f * (g.at - node.at).length() / RUN_PX_PER_FRAME);
                nearest = any ? std::min(nearest, frames * RUN_PX_PER_FRAME / 2.0f) : frames * RUN_PX_PER_FRAME / 2.0f;
                any = true;
                continue;
            }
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
        return static_cast<float>(node.snap.frame + node.moves * MOVE_COST_FRAMES) + 2.0f * nearest / RUN_PX_PER_FRAME;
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

    void run(const RouteRoom& room) {
        world.build(room, tech, RouteWorld::SETTLE_FRAMES - RouteFinder::STEP_FRAMES / 2);
        world.hero().wall_jumped.connect([this] { ++kicks; });
        Node root;
        world.save(root.mid);
        for (int i = 0; i < RouteFinder::STEP_FRAMES / 2; ++i) world.step(0);
        world.save(root.snap);
        root.key = key();
        root.at = world.hero().global_position();
        note_cell();
        const uint64_t at_start = touched_now();
        for (size_t t = 0; t < hits.size() && t < 64; ++t)
            if (at_start & (uint64_t{1} << t)) {
                hits[t] = Hit{true, -1, 0, 0, 0, world.frame(), 0, {}};
                hits[t].script.add(RouteWorld::SETTLE_FRAMES, {});
            }
        best[root.key] = Best{0, 0.0f};
        push(std::move(root));
        const long most = robust ? limits.max_robust_states : limits.max_states;
        while (!open.empty() && expanded < most && !settled()) {
            const int index = open.top().index;
            open.pop();
            const Node& next = nodes[static_cast<size_t>(index)];
            const Best& b = best[next.key];
            if (b.damage < next.damage || (b.damage == next.damage && b.spread + SPREAD_STEP <= next.spread)) continue;
            if (doomed(index)) continue;
            expand(index);
            if (fresh) {
                fresh = false;
                rescore();
            }
        }
    }

    // The inputs of frame `i` of a step of `action` whose edge in `bit` comes `shift` frames late,
    // `before` being the action of the step before.
    static uint8_t late_bits(uint8_t action, uint8_t before, uint8_t bit, int shift, int i) {
        if (i >= shift) return action;
        return static_cast<uint8_t>((action & ~bit) | (before & bit));
    }

    // Plays `frames` fixed steps of `action` on the world as it stands, adding the targets touched to
    // `touched` (and, for the route itself, the frame of each first touch, counted from `offset`);
    // false when the hero is lost, or when the route itself kicks off a wall the search may not use
    // (a shifted world does whatever the game makes of its presses).
    bool play(uint8_t action, int frames, uint64_t& touched, int* first_touch = nullptr, int offset = 0) {
        for (int f = 0; f < frames; ++f) {
            const int kicks_before = kicks;
            world.step(action);
            if (world.lost() || (first_touch && !tech.has(Techniques::WALL_KICK) && kicks != kicks_before)) return false;
            const uint64_t now = touched_now();
            if (first_touch)
                for (size_t t = 0; t < 64 && (now & ~touched) >> t; ++t)
                    if ((now & ~touched) & (uint64_t{1} << t)) first_touch[t] = offset + f;
            touched |= now;
        }
        return true;
    }

    // A shifted world at the end of the child's step: false when it is lost, hurt more than the route
    // or gone its own way for too long; kept in `kept` unless it has come back beside the route.
    bool settle(const Variant& from, uint64_t touched, bool alive, const Pose& route, int route_damage,
                std::vector<Variant>& kept, float offsets[2]) {
        if (!alive || world.damage() > route_damage) return false;
        const Pose pose = Pose::of(world);
        const float dx = pose.pos.x - route.pos.x;
        if (from.offset) {
            if (pose.beside(route) && std::abs(dx) <= OFFSET_GONE) return true;
            if ((pose.pos - route.pos).length() > VARIANT_STRAY) return false;
        } else if (pose.beside(route)) {
            float& widest = offsets[dx < 0.0f ? 0 : 1];
            widest = std::max(widest, std::abs(dx) + OFFSET_SLACK);
            return true;
        } else if (world.frame() - from.born > VARIANT_MAX_AGE || (pose.pos - route.pos).length() > VARIANT_STRAY) {
            return false;
        }
        Variant v;
        v.born = from.born;
        v.offset = from.offset;
        v.touched = touched;
        v.route_x = route.pos.x;
        v.x = pose.pos.x;
        v.y = pose.pos.y;
        v.vel = pose.vel;
        v.state = pose.state;
        world.save(v.snap);
        kept.push_back(std::move(v));
        return true;
    }

    // Replaces the offset worlds of a side by the route's state moved `dx` along x, when that reaches
    // further than the one kept (as far as the room lets the hero stand).
    void widen_offsets(const RouteSnapshot& route, const Pose& route_pose, const float offsets[2], uint64_t touched,
                       std::vector<Variant>& kept) {
        for (int side = 0; side < 2; ++side) {
            if (offsets[side] <= OFFSET_GONE) continue;
            const float sign = side == 0 ? -1.0f : 1.0f;
            auto it = std::find_if(kept.begin(), kept.end(), [&](const Variant& v) {
                return v.offset && (side == 0) == (offset_of(v, route_pose) < 0.0f);
            });
            if (it != kept.end() && std::abs(offset_of(*it, route_pose)) >= offsets[side]) continue;
            world.restore(route);
            Player& h = world.hero();
            const MotionResult m = h.test_move(Vec2{sign * offsets[side], 0.0f});
            const float room = m.collided ? std::abs(m.travel.x) : offsets[side];
            if (room <= OFFSET_GONE) continue;
            h.place_at(h.global_position() + Vec2{sign * room, 0.0f});
            Variant v;
            v.born = route.frame;
            v.offset = true;
            v.touched = touched;
            v.route_x = route_pose.pos.x;
            v.x = h.global_position().x;
            v.y = h.global_position().y;
            v.vel = h.velocity();
            v.state = static_cast<int>(h.state);
            world.save(v.snap);
            if (it != kept.end())
                *it = std::move(v);
            else
                kept.push_back(std::move(v));
        }
    }

    float offset_of(const Variant& v, const Pose& route_pose) const { return v.x - route_pose.pos.x; }

    // Carries worlds that have become alike as one, and at most MAX_VARIANTS: the offset worlds and
    // those furthest from the route.
    static void thin(std::vector<Variant>& kept, const Pose& route) {
        std::vector<Variant> out;
        for (Variant& v : kept) {
            const bool twin = std::any_of(out.begin(), out.end(), [&](const Variant& o) {
                return o.offset == v.offset && std::abs(o.x - v.x) <= SAME_PX && std::abs(o.y - v.y) <= SAME_PX &&
                       (o.vel - v.vel).length() <= SAME_SPEED && o.state == v.state;
            });
            if (!twin) out.push_back(std::move(v));
        }
        if (out.size() > MAX_VARIANTS) {
            std::stable_sort(out.begin(), out.end(), [&](const Variant& a, const Variant& b) {
                if (a.offset != b.offset) return a.offset;
                return std::abs(a.x - route.pos.x) + std::abs(a.y - route.pos.y) >
                       std::abs(b.x - route.pos.x) + std::abs(b.y - route.pos.y);
            });
            out.resize(MAX_VARIANTS);
        }
        kept = std::move(out);
    }

    // How spread out the shifted worlds a route carries into a step are: the offset ones' distance
    // from the route, and APART_PX for each one still apart from it.
    static float spread_of(const std::vector<Variant>& carried) {
        float apart = 0.0f;
        float off = 0.0f;
        for (const Variant& v : carried) {
            if (v.offset)
                off = std::max(off, std::abs(v.x - v.route_x));
            else
                apart += APART_PX;
        }
        return apart + off;
    }

    // Whether a kept world touches target `t` within the slack, holding `action`.
    bool reaches_later(const Variant& v, size_t t, uint8_t action) {
        if (v.touched & (uint64_t{1} << t)) return true;
        world.restore(v.snap);
        for (int f = 0; f < RouteFinder::REPLAY_SLACK_FRAMES; ++f) {
            world.step(action);
            if (world.lost()) return false;
            if (world.targets()[t].touched_by(world.hero())) return true;
        }
        return false;
    }

    void expand(int index) {
        ++expanded;
        Node& node = nodes[static_cast<size_t>(index)];
        world.restore(node.snap);
        const std::vector<uint8_t> choices = actions();
        const RouteSnapshot from = std::move(node.snap);
        const RouteSnapshot from_mid = std::move(node.mid);
        const std::vector<Variant> inherited = std::move(node.variants);
        node.snap = RouteSnapshot{};
        node.mid = RouteSnapshot{};
        node.variants.clear();
        const unsigned used_before = node.used;
        const int moves_before = node.moves;
        const uint8_t before = node.action;
        const uint64_t parent_key = node.key;
        const bool grounded = world.hero().on_floor();
        const int frames_before = from.frame;
        bool first = true;
        for (uint8_t action : choices) {
            if (banned.count(step_id(parent_key, action))) continue;
            if (!first) world.restore(from);
            first = false;
            // The route itself.
            unsigned used = used_before;
            if (action & RouteInput::DASH) used |= grounded ? Techniques::DASH : (Techniques::DASH | Techniques::AIR_DASH);
            const int kicks_at_start = kicks;
            uint64_t route_touched = 0;
            int first_touch[64];
            std::fill(std::begin(first_touch), std::end(first_touch), -1);
            RouteSnapshot mid;
            if (!play(action, RouteFinder::STEP_FRAMES / 2, route_touched, first_touch, 0)) continue;
            world.save(mid);
            if (!play(action, RouteFinder::STEP_FRAMES - RouteFinder::STEP_FRAMES / 2, route_touched, first_touch,
                      RouteFinder::STEP_FRAMES / 2))
                continue;
            if (kicks != kicks_at_start) used |= Techniques::WALL_KICK;
            note_cell();
            if (world.frame() > limits.max_frames) continue;
            const int damage = world.damage();
            // Two routes to one state may carry different shifted worlds, and the one that came
            // first may be the one whose worlds die later: a state reached again carrying clearly
            // less is searched again.
            const uint64_t k = key();
            const float spread = robust ? spread_of(inherited) : 0.0f;
            auto it = best.find(k);
            const bool worth_keeping = it == best.end() || it->second.damage > damage ||
                                       (it->second.damage == damage && spread + SPREAD_STEP <= it->second.spread);
            if (!worth_keeping && !has_new_hit(route_touched, damage)) continue;
            Node child;
            child.parent = index;
            child.action = action;
            child.damage = damage;
            child.used = used;
            child.moves = moves_before + ((action & RouteInput::DASH) ? 1 : 0);
            child.key = k;
            child.at = world.hero().global_position();
            world.save(child.snap);
            child.mid = std::move(mid);
            const Pose route_pose = Pose::of(world);

            // The worlds in which one edge came early or late: those the route carried, then those
            // of the edges it makes now. Letting go of the dash changes nothing (the dash starts on
            // the press), so that edge is not carried.
            bool ok = true;
            std::vector<Variant> kept;
            float offsets[2] = {0.0f, 0.0f};
            for (const Variant& old : inherited) {
                world.restore(old.snap);
                uint64_t touched = old.touched;
                const bool alive = play(action, RouteFinder::STEP_FRAMES, touched);
                if (!settle(old, touched, alive, route_pose, damage, kept, offsets)) {
                    ok = false;
                    break;
                }
            }
            const uint8_t changed = static_cast<uint8_t>(action ^ before);
            for (uint8_t bit : {RouteInput::LEFT, RouteInput::RIGHT, RouteInput::JUMP, RouteInput::DASH}) {
                if (!robust || !ok || !(changed & bit) || (bit == RouteInput::DASH && !(action & RouteInput::DASH))) continue;
                for (int shift : SEARCH_SHIFTS) {
                    uint64_t touched = 0;
                    bool alive = true;
                    if (shift < 0) {
                        // Early: the last frames of the step before already hold the new state.
                        world.restore(from_mid);
                        const uint8_t early = static_cast<uint8_t>((before & ~bit) | (action & bit));
                        for (int i = 0; i < RouteFinder::STEP_FRAMES / 2 && alive; ++i)
                            alive = play(i >= RouteFinder::STEP_FRAMES / 2 + shift ? early : before, 1, touched);
                        alive = alive && play(action, RouteFinder::STEP_FRAMES, touched);
                    } else {
                        world.restore(from);
                        for (int i = 0; i < RouteFinder::STEP_FRAMES && alive; ++i)
                            alive = play(late_bits(action, before, bit, shift, i), 1, touched);
                    }
                    Variant fresh_edge;
                    fresh_edge.born = frames_before;
                    if (!settle(fresh_edge, touched, alive, route_pose, damage, kept, offsets)) {
                        ok = false;
                        break;
                    }
                }
            }
            if (ok) widen_offsets(child.snap, route_pose, offsets, route_touched, kept);
            if (ok) thin(kept, route_pose);

            // Targets the route touched in this step count when every kept world touches them too.
            for (size_t t = 0; t < wanted.size() && t < 64; ++t) {
                if (!wanted[t] || !(route_touched & (uint64_t{1} << t))) continue;
                Hit& hit = hits[t];
                if (hit.found && hit.damage <= damage) continue;
                bool all = true;
                for (const Variant& v : kept)
                    if (!reaches_later(v, t, action)) {
                        all = false;
                        break;
                    }
                if (getenv("RD") && (!all || !ok))
                    fprintf(stderr, "hitfail t=%zu f%d ok %d all %d kept %zu\n", t, frames_before, ok, all, kept.size());
                if (!all || !ok || rejected[t] > limits.max_rejected) continue;
                // What the search carried is a guide; the route counts once a fresh room agrees.
                InputScript script = script_to(index, action, first_touch[t] + 1);
                const InputMargin::Result m =
                    robust ? verify(script, t, damage) : InputMargin::Result{RouteFinder::MIN_MARGIN, {}, 0, 0};
                if (m.margin < RouteFinder::MIN_MARGIN) {
                    ++rejected[t];
                    if (getenv("RD"))
                        fprintf(stderr, "reject t=%zu len %d %s@%d %s %+d\n", t, script.frame_count(),
                                m.failed_edge->action.c_str(), m.failed_edge->frame, m.failed_edge->press ? "press" : "release",
                                m.failed_shift);
                    // The step whose edge broke is not taken again from where it was taken, and what
                    // the search found beyond it is dropped.
                    const std::vector<int> path = path_to(index);
                    const int step = (m.failed_edge->frame - RouteWorld::SETTLE_FRAMES) / RouteFinder::STEP_FRAMES;
                    if (step >= 0 && step + 1 < static_cast<int>(path.size())) {
                        const Node& broke = nodes[static_cast<size_t>(path[static_cast<size_t>(step) + 1])];
                        banned.insert(step_id(nodes[static_cast<size_t>(broke.parent)].key, broke.action));
                        kill(path[static_cast<size_t>(step) + 1]);
                        if (doomed(index)) {
                            ok = false;
                            break;
                        }
                    } else if (step + 1 == static_cast<int>(path.size())) {
                        banned.insert(step_id(parent_key, action));
                        ok = false;
                    }
                    continue;
                }
                fresh = fresh || !hit.found;
                hit = Hit{
                    true, index, action, first_touch[t] + 1, damage, frames_before + first_touch[t] + 1, used, std::move(script)};
            }
            if (!ok || !worth_keeping) continue;
            child.variants = std::move(kept);
            Best& b = best[k];
            if (it == best.end() || b.damage > damage)
                b = Best{damage, spread};
            else
                b.spread = std::min(b.spread, spread);
            child.spread = spread;
            push(std::move(child));
        }
    }

    bool has_new_hit(uint64_t touched, int damage) const {
        for (size_t t = 0; t < wanted.size() && t < 64; ++t)
            if (wanted[t] && (touched & (uint64_t{1} << t)) && (!hits[t].found || hits[t].damage > damage)) return true;
        return false;
    }

    // The nodes from the root to `index`.
    std::vector<int> path_to(int index) const {
        std::vector<int> out;
        for (int n = index; n >= 0; n = nodes[static_cast<size_t>(n)].parent) out.push_back(n);
        std::reverse(out.begin(), out.end());
        return out;
    }

    void kill(int index) {
        nodes[static_cast<size_t>(index)].dead = true;
        ++kills;
    }

    // Whether a node lies below one that was killed; what it learns on the way up it keeps.
    bool doomed(int index) {
        std::vector<int> seen;
        bool dead = false;
        for (int n = index; n >= 0; n = nodes[static_cast<size_t>(n)].parent) {
            Node& node = nodes[static_cast<size_t>(n)];
            if (node.dead) {
                dead = true;
                break;
            }
            if (node.alive_at == kills) break;
            seen.push_back(n);
        }
        for (int n : seen) {
            if (dead)
                nodes[static_cast<size_t>(n)].dead = true;
            else
                nodes[static_cast<size_t>(n)].alive_at = kills;
        }
        return dead;
    }

    // The script of the route to node `index`, then `frames` steps of `action`.
    InputScript script_to(int index, uint8_t action, int frames) const {
        InputScript script;
        script.add(RouteWorld::SETTLE_FRAMES, {});
        std::vector<uint8_t> path;
        for (int n = index; n > 0; n = nodes[static_cast<size_t>(n)].parent) path.push_back(nodes[static_cast<size_t>(n)].action);
        std::reverse(path.begin(), path.end());
        for (uint8_t a : path) script.add(RouteFinder::STEP_FRAMES, RouteInput::actions(a));
        script.add(frames, RouteInput::actions(action));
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

RouteSearch::RouteSearch(RouteWorld& world, Techniques tech, RouteFinder::Limits limits, std::vector<bool> wanted, Verify verify,
                         std::vector<Guide> guides)
    : impl_(std::make_unique<Impl>(world, tech, limits, std::move(wanted), std::move(verify))) {
    impl_->guides = std::move(guides);
    impl_->guides.resize(impl_->wanted.size());
}

RouteSearch::~RouteSearch() = default;

void RouteSearch::run(const RouteRoom& room) { impl_->run(room); }

const std::vector<RouteSearch::Hit>& RouteSearch::hits() const { return impl_->hits; }

long RouteSearch::expanded() const { return impl_->expanded; }

std::vector<Cell> RouteSearch::furthest(const RouteTarget& target, int count) const { return impl_->furthest(target, count); }

}  // namespace kelvo
