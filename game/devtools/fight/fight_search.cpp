#include "game/devtools/fight/fight_search.h"

#include <algorithm>
#include <cmath>

#include "game/bosses/arena_boss.h"
#include "game/bosses/boss_base.h"
#include "game/levels/level_hero.h"
#include "game/player/player.h"
#include "game/records/pigment_data.h"

namespace kelvo {

namespace {

using In = RouteInput;

// Frames between two presses of the paint gun: fast enough to keep three drops in the air at a fair
// distance, slow enough for a thumb. A pigment weapon costs paint and is fired a little less often.
constexpr int GUN_EVERY = 8;
constexpr int WEAPON_EVERY = 10;
// Every press of the hand is held this long, so that one moved two frames still happens.
constexpr int PRESS_FRAMES = 3;
// Frames the hand keeps firing after the boss's fall.
constexpr int TAIL_FRAMES = 120;
// The drops fly level: the boss is in reach while its centre is within its half height and this.
constexpr float AIM_SLACK = 20.0f;
// A boss this far above the hero's centre is reached by jumping.
constexpr float HIGH_ABOVE = 48.0f;
// How near counts as the same place (px, px/s).
constexpr float SAME_PLACE = 0.5f;
constexpr float SAME_SPEED = 1.0f;

// How far each pigment's weapon reaches from the hero's centre, px, as its class has it: the paint gun
// flies 340 px/s for 1.2 s, the wash wave runs 10 tiles, the charcoal stroke travels 6 tiles and is 4
// long, the glass shards fly 108 px, the plaster disc is thrown 8 tiles, the flame dash bursts 420 px/s
// for 0.22 s, the seeking dots fly 245 px/s for 1.65 s and the gold leaf goes out 176 px. The hero
// fires within nine tenths of it and stands off within eight.
float reach_of(const std::string& pigment) {
    static const std::pair<const char*, float> REACH[] = {
        {"base", 408.0f},       {"lavado", 160.0f},       {"trazo_carbon", 160.0f},  {"esquirla_vitral", 108.0f},
        {"revoque", 128.0f},    {"llama_salvaje", 92.0f}, {"lluvia_puntos", 400.0f}, {"hoja_oro", 176.0f},
        {"sombra_gris", 120.0f}};
    for (const auto& [id, reach] : REACH)
        if (pigment == id) return reach;
    return 120.0f;
}
constexpr float FIRE_WITHIN = 0.9f;
// How near the arena's wall counts as backed against it (px between the hero's side and the wall).
constexpr float WALL_NEAR = 8.0f;

// The pigment held to fight: the chosen one while it has paint for a shot, else the paint gun.
std::string wanted_pigment(const Player& hero, const std::string& weapon) {
    if (weapon.empty() || weapon == Player::BASE_PIGMENT || !hero.has_pigment(weapon)) return Player::BASE_PIGMENT;
    const auto data = hero.pigment_data(weapon);
    const int cost = data ? hero.effective_paint_cost(data.get()) : 0;
    return hero.paint_of(weapon) >= std::max(1, cost) ? weapon : std::string(Player::BASE_PIGMENT);
}

// Frames at the end of `frames` holding `bit`, and frames since it was last held.
int held_run(const std::vector<uint8_t>& frames, uint8_t bit) {
    int n = 0;
    while (n < static_cast<int>(frames.size()) && (frames[frames.size() - 1 - static_cast<size_t>(n)] & bit)) ++n;
    return n;
}
int since(const std::vector<uint8_t>& frames, uint8_t bit, int most) {
    for (int back = 1; back <= most && back <= static_cast<int>(frames.size()); ++back)
        if (frames[frames.size() - static_cast<size_t>(back)] & bit) return back - 1;
    return most;
}

bool near(Vec2 a, Vec2 b, float d) { return std::abs(a.x - b.x) <= d && std::abs(a.y - b.y) <= d; }

// Whether two fights stand at the same place: the hero, the boss and what each has taken.
bool same_place(FightWorld& a, FightWorld& b) {
    const Player& ha = a.hero();
    const Player& hb = b.hero();
    if (!near(ha.global_position(), hb.global_position(), SAME_PLACE) || !near(ha.velocity(), hb.velocity(), SAME_SPEED) ||
        ha.state != hb.state || ha.health != hb.health || ha.facing != hb.facing || ha.current_pigment != hb.current_pigment ||
        ha.charging != hb.charging || a.won() != b.won() || a.outcome().hits != b.outcome().hits)
        return false;
    // The hero alike to the last timer and drop of paint (its taped state), or the two part later.
    RewindTape ta;
    RewindTape tb;
    ha.save_state(ta);
    hb.save_state(tb);
    if (!ta.same_values(tb)) return false;
    const BossBase* ba = a.boss();
    const BossBase* bb = b.boss();
    if (!ba || !bb) return ba == bb;
    // What the boss will do next rests on its pattern dice and, for a boss whose weakness turns, on
    // the pigment it is weak to now: two fights that differ there part again later.
    return ba->health == bb->health && near(ba->global_position(), bb->global_position(), SAME_PLACE) && ba->mode == bb->mode &&
           ba->phase_index == bb->phase_index && ba->last_pattern_id == bb->last_pattern_id &&
           ba->repeat_count == bb->repeat_count && ba->is_stunned() == bb->is_stunned() &&
           ba->pattern_rng.state() == bb->pattern_rng.state() && ba->weakness == bb->weakness;
}

}  // namespace

struct FightSearch::Variant {
    // The edge moved: its frame, the action's bit, a press or a release, and by how much.
    size_t edge = 0;
    uint8_t bit = 0;
    bool press = true;
    int shift = 0;
    // Let go at this frame (it stood where the fight stands, or its boss fell); -1 while followed.
    long dropped_at = -1;
    int same = 0;
    int hits = 0;
    bool dead = false;
    std::unique_ptr<FightWorld> world;
};

FightSearch::FightSearch(FightWorld& world, FightSetup setup, Limits limits)
    : world_(world), setup_(std::move(setup)), limits_(limits) {}

FightSearch::~FightSearch() = default;

InputScript FightSearch::script_of(const std::vector<uint8_t>& frames) {
    InputScript out;
    for (uint8_t bits : frames) out.add(1, RouteInput::actions(bits));
    return out;
}

std::unique_ptr<FightWorld> FightSearch::take_world() {
    if (!spare_.empty()) {
        std::unique_ptr<FightWorld> w = std::move(spare_.back());
        spare_.pop_back();
        return w;
    }
    return std::make_unique<FightWorld>(world_.route_world().classes(), world_.route_world().packaged_root());
}

void FightSearch::give_back(std::unique_ptr<FightWorld> w) {
    if (w) spare_.push_back(std::move(w));
}

FightWorld& FightSearch::lead() {
    if (!world_.won()) return world_;
    for (Variant& v : variants_)
        if (v.world && v.dropped_at < 0 && !v.world->won() && !v.world->lost()) return *v.world;
    return world_;
}

bool FightSearch::finished() {
    if (world_.lost()) return true;
    if (!world_.won()) return false;
    for (const Variant& v : variants_)
        if (v.world && v.dropped_at < 0 && !v.world->won() && !v.world->lost()) return false;
    return true;
}

uint8_t FightSearch::mistimed(const std::vector<uint8_t>& frames, size_t edge, uint8_t bit, bool press, int shift, size_t frame) {
    const uint8_t b = frame < frames.size() ? frames[frame] : 0;
    const long f = static_cast<long>(frame);
    const long e = static_cast<long>(edge);
    bool down = false;
    if (shift < 0 && f >= e + shift && f < e)
        down = press;
    else if (shift > 0 && f >= e && f < e + shift)
        down = !press;
    else
        return b;
    return static_cast<uint8_t>(down ? (b | bit) : (b & ~bit));
}

uint8_t FightSearch::bits_for(const Variant& v, size_t frame) const {
    return mistimed(frames_, v.edge, v.bit, v.press, v.shift, frame);
}

std::string FightSearch::weapon_in(FightWorld& w) const {
    if (setup_.weapon != FightSetup::FOLLOW_WEAKNESS) return setup_.weapon;
    const std::string weak = w.weakness();
    // The grey cloud only slows: doubled, it still deals nothing, so the gun fights on meanwhile.
    return weak.empty() || weak == "sombra_gris" ? std::string(Player::BASE_PIGMENT) : weak;
}

uint8_t FightSearch::hand_bits(FightWorld& w) const {
    const BossBase* boss = w.boss();
    if (!boss || !w.fighting()) return 0;
    const Player& hero = w.hero();
    const bool follow = setup_.weapon == FightSetup::FOLLOW_WEAKNESS;
    const int next_run = held_run(frames_, In::WEAPON_NEXT);
    if (next_run > 0 && next_run < PRESS_FRAMES) return In::WEAPON_NEXT;
    const int prev_run = held_run(frames_, In::WEAPON_PREV);
    if (prev_run > 0 && prev_run < PRESS_FRAMES) return In::WEAPON_PREV;
    const int shoot_run = held_run(frames_, In::SHOOT);
    if (shoot_run > 0 && shoot_run < PRESS_FRAMES) return In::SHOOT;
    const std::string want = wanted_pigment(hero, weapon_in(w));
    if (hero.current_pigment != want) {
        if (next_run > 0 || prev_run > 0 || since(frames_, In::WEAPON_NEXT, PRESS_FRAMES) < PRESS_FRAMES ||
            since(frames_, In::WEAPON_PREV, PRESS_FRAMES) < PRESS_FRAMES)
            return 0;
        if (!follow) return In::WEAPON_NEXT;
        // A weakness that turns is followed the short way round the hero's pigments.
        const auto& owned = hero.pigments;
        const long n = static_cast<long>(owned.size());
        const long at = std::find(owned.begin(), owned.end(), hero.current_pigment) - owned.begin();
        const long to = std::find(owned.begin(), owned.end(), want) - owned.begin();
        const long ahead = ((to - at) % n + n) % n;
        return ahead <= n - ahead ? In::WEAPON_NEXT : In::WEAPON_PREV;
    }
    if (shoot_run > 0) return 0;
    const int every = want == Player::BASE_PIGMENT ? GUN_EVERY : WEAPON_EVERY;
    if (since(frames_, In::SHOOT, every) < every - PRESS_FRAMES) return 0;
    const Vec2 d = boss->global_position() - hero.global_position();
    const bool faces = (d.x > 0.0f ? 1 : -1) == hero.facing;
    const bool level = std::abs(d.y) <= boss->size.y / 2.0f + AIM_SLACK;
    const bool within = std::abs(d.x) <= reach_of(want) * FIRE_WITHIN;
    return faces && level && within && boss->can_be_hurt() ? In::SHOOT : 0;
}

std::vector<uint8_t> FightSearch::order(FightWorld& w) const {
    const BossBase* boss = w.boss();
    const Player& hero = w.hero();
    const float dx = boss ? boss->global_position().x - hero.global_position().x : 1.0f;
    const uint8_t toward = dx > 0.0f ? In::RIGHT : In::LEFT;
    const uint8_t away = dx > 0.0f ? In::LEFT : In::RIGHT;
    if (!w.fighting() && w.fight_start() < 0) return {toward};
    uint8_t first = 0;
    const bool waiting = w.fight_start() >= 0 && w.frame() - w.fight_start() < limits_.wait_at_entry;
    const float dist = std::abs(dx);
    // A weapon of short reach is fought closer in.
    const float reach = reach_of(wanted_pigment(hero, weapon_in(w))) * limits_.stand_within;
    const float too_far = std::min(limits_.too_far, reach);
    const float too_close = std::min(limits_.too_close, reach * limits_.close_within);
    // Backed against the arena's wall there is no further off to go: the hero turns and fights.
    const auto* arena = dynamic_cast<const ArenaBoss*>(boss);
    const float hx = hero.global_position().x;
    const bool cornered =
        limits_.turn_at_wall && arena &&
        (away == In::LEFT ? hx - arena->arena_left : arena->arena_right - hx) < LevelHero::SIZE.x / 2.0f + WALL_NEAR;
    if (waiting)
        first = 0;
    else if (dist < too_close && !cornered)
        first = away;
    else if ((dx > 0.0f ? 1 : -1) != hero.facing || dist > too_far)
        first = toward;
    else if (boss && hero.global_position().y - boss->global_position().y > HIGH_ABOVE)
        first = In::JUMP;
    // Then from the calm moves to the hurried ones, away before toward.
    const uint8_t rest[] = {0,
                            In::JUMP,
                            static_cast<uint8_t>(away | In::JUMP),
                            away,
                            static_cast<uint8_t>(toward | In::JUMP),
                            toward,
                            static_cast<uint8_t>(away | In::DASH),
                            static_cast<uint8_t>(away | In::DASH | In::JUMP),
                            static_cast<uint8_t>(toward | In::DASH),
                            static_cast<uint8_t>(toward | In::DASH | In::JUMP),
                            In::DASH,
                            static_cast<uint8_t>(In::DASH | In::JUMP)};
    std::vector<uint8_t> out{first};
    for (uint8_t m : rest) {
        if (!limits_.dash_with_jump && (m & In::DASH) && (m & In::JUMP)) continue;
        if (std::find(out.begin(), out.end(), m) == out.end()) out.push_back(m);
    }
    return out;
}

void FightSearch::spawn(uint8_t bit, bool press, size_t frame) {
    if (!limits_.variants) return;
    for (int s : {-SHIFT, -1, 1, SHIFT}) {
        const long alive = std::count_if(variants_.begin(), variants_.end(), [](const Variant& v) { return v.dropped_at < 0; });
        if (alive >= limits_.most_variants) {
            ++unfollowed_;
            return;
        }
        Variant v;
        v.edge = frame;
        v.bit = bit;
        v.press = press;
        v.shift = s;
        v.world = take_world();
        v.world->build(setup_);
        ++replays_;
        for (size_t f = static_cast<size_t>(v.world->frame()); f < frame; ++f) {
            v.world->step(bits_for(v, f));
            ++steps_;
        }
        v.hits = v.world->outcome().hits;
        v.dead = v.world->lost();
        variants_.push_back(std::move(v));
    }
}

void FightSearch::step_frame(size_t frame, bool all) {
    const int hits = world_.outcome().hits;
    const bool dead = world_.lost();
    world_.step(frames_[frame]);
    ++steps_;
    events_ += world_.outcome().hits - hits + ((world_.lost() && !dead) ? 1 : 0);
    if (!all) return;
    for (Variant& v : variants_) {
        if (v.dropped_at >= 0 || !v.world) continue;
        v.world->step(bits_for(v, frame));
        ++steps_;
        const int h = v.world->outcome().hits;
        events_ += h - v.hits + ((v.world->lost() && !v.dead) ? 1 : 0);
        v.hits = h;
        v.dead = v.world->lost();
        const bool past = static_cast<long>(frame) >= static_cast<long>(v.edge) + std::max(0, v.shift);
        v.same = past && same_place(*v.world, world_) ? v.same + 1 : 0;
        if (v.same >= limits_.same_frames || (v.world->won() && !v.world->lost())) {
            v.dropped_at = static_cast<long>(frame) + 1;
            give_back(std::move(v.world));
        }
    }
}

void FightSearch::play_move(uint8_t move, bool all) {
    move_start_.push_back(frames_.size());
    moves_.push_back(move);
    for (int i = 0; i < SEGMENT; ++i) {
        if (all ? finished() : (world_.won() || world_.lost())) return;
        const uint8_t bits = static_cast<uint8_t>(move | hand_bits(all ? lead() : world_));
        frames_.push_back(bits);
        const size_t t = frames_.size() - 1;
        if (all && t > 0) {
            const uint8_t changed = static_cast<uint8_t>(frames_[t] ^ frames_[t - 1]);
            for (int b = 0; b < 8; ++b) {
                const uint8_t bit = static_cast<uint8_t>(1u << b);
                if (changed & bit) spawn(bit, (frames_[t] & bit) != 0, t);
            }
        }
        step_frame(t, all);
    }
}

void FightSearch::rebuild(size_t frames, bool all) {
    frames_.resize(std::min(frames, frames_.size()));
    ++replays_;
    world_.build(setup_);
    for (size_t f = static_cast<size_t>(world_.frame()); f < frames_.size(); ++f) {
        world_.step(frames_[f]);
        ++steps_;
    }
    if (!all) return;
    for (Variant& v : variants_)
        if (v.edge >= frames_.size()) give_back(std::move(v.world));
    std::erase_if(variants_, [&](const Variant& v) { return v.edge >= frames_.size(); });
    for (Variant& v : variants_) {
        if (v.dropped_at >= 0 && v.dropped_at <= static_cast<long>(frames_.size())) continue;
        if (!v.world) v.world = take_world();
        v.world->build(setup_);
        ++replays_;
        for (size_t f = static_cast<size_t>(v.world->frame()); f < frames_.size(); ++f) {
            v.world->step(bits_for(v, f));
            ++steps_;
        }
        v.dropped_at = -1;
        v.same = 0;
        v.hits = v.world->outcome().hits;
        v.dead = v.world->lost();
    }
}

bool FightSearch::dodge(size_t hit_move) {
    const std::vector<uint8_t> frames = frames_;
    const std::vector<uint8_t> moves = moves_;
    const std::vector<size_t> starts = move_start_;
    // The move just before the hit first: most blows are dodged by a jump or a step started a
    // little earlier than the one that was hit.
    std::vector<int> backs{1, 2, 0};
    for (int b = 3; b <= limits_.back; ++b) backs.push_back(b);
    auto cut_to = [&](size_t j) {
        frames_.assign(frames.begin(), frames.begin() + static_cast<long>(starts[j]));
        moves_.assign(moves.begin(), moves.begin() + static_cast<long>(j));
        move_start_.assign(starts.begin(), starts.begin() + static_cast<long>(j));
    };
    // Plays `alt` for `length` moves from move j and the first choices after it, through a few moves
    // past the hit.
    auto unhurt = [&](size_t j, uint8_t alt, int length, bool all) {
        const long before = events_;
        for (size_t k = j; k <= hit_move + static_cast<size_t>(limits_.look); ++k) {
            if ((all ? finished() : (world_.won() || world_.lost())) || events_ > before) break;
            play_move(k < j + static_cast<size_t>(length) ? alt : order(all ? lead() : world_).front(), all);
        }
        return events_ == before && !world_.lost();
    };
    size_t earliest = frames.size();
    for (int b : backs) {
        if (static_cast<size_t>(b) > hit_move) continue;
        const size_t j = hit_move - static_cast<size_t>(b);
        if (j < floor_ || j <= fight_move_) continue;
        earliest = std::min(earliest, starts[j]);
        // A short change first; a beam or a charge is left only by running on for a while.
        for (int length : {1, 3, 6}) {
            std::vector<uint8_t> tried;
            if (length == 1) tried.push_back(moves[j]);
            while (steps_ < limits_.max_steps) {
                cut_to(j);
                rebuild(starts[j], false);
                uint8_t alt = 0;
                bool any = false;
                for (uint8_t m : order(world_))
                    if (std::find(tried.begin(), tried.end(), m) == tried.end()) {
                        alt = m;
                        any = true;
                        break;
                    }
                if (!any) break;
                tried.push_back(alt);
                // The fight alone first, which is cheap; then with every mistimed fight beside it.
                if (!unhurt(j, alt, length, false)) continue;
                cut_to(j);
                rebuild(starts[j], true);
                if (unhurt(j, alt, length, true)) return true;
            }
        }
    }
    // No change passes it: the hit is kept, and nothing before it changes again.
    frames_.assign(frames.begin(), frames.begin() + static_cast<long>(earliest));
    rebuild(earliest, true);
    moves_ = moves;
    move_start_ = starts;
    // The presses and releases after that point are followed again.
    for (size_t t = earliest; t < frames.size(); ++t) {
        frames_.push_back(frames[t]);
        const uint8_t changed = t > 0 ? static_cast<uint8_t>(frames_[t] ^ frames_[t - 1]) : 0;
        for (int b = 0; b < 8; ++b) {
            const uint8_t bit = static_cast<uint8_t>(1u << b);
            if (changed & bit) spawn(bit, (frames_[t] & bit) != 0, t);
        }
        step_frame(t, true);
    }
    floor_ = hit_move + 1;
    return false;
}

FightSearch::Result FightSearch::run() {
    frames_.clear();
    moves_.clear();
    move_start_.clear();
    variants_.clear();
    floor_ = fight_move_ = 0;
    steps_ = 0;
    replays_ = 1;
    unfollowed_ = 0;
    Result result;
    if (!world_.build(setup_)) return result;
    frames_.assign(static_cast<size_t>(world_.frame()), 0);
    while (!finished() && frames_.size() < static_cast<size_t>(FightWorld::MAX_FRAMES) && steps_ < limits_.max_steps) {
        const size_t move = moves_.size();
        const long before = events_;
        play_move(order(lead()).front(), true);
        if (fight_move_ == 0 && world_.fight_start() >= 0) fight_move_ = move;
        if (events_ > before && world_.fight_start() >= 0) dodge(move);
    }
    // The hand goes on tapping the trigger a little past the boss's fall: a fight one press early or
    // late may need a shot or two more, and a replay stops at the fall anyway.
    if (world_.won() && !world_.lost())
        for (int k = 0; k < TAIL_FRAMES; ++k) frames_.push_back(k % GUN_EVERY < PRESS_FRAMES ? In::SHOOT : 0);
    // The fight itself, replayed: what it came to.
    result.script = script_of(frames_);
    result.outcome = world_.replay(setup_, result.script);
    result.won = result.outcome.won;
    result.steps = steps_;
    result.replays = replays_;
    result.unfollowed = unfollowed_;
    for (Variant& v : variants_) give_back(std::move(v.world));
    variants_.clear();
    return result;
}

}  // namespace kelvo
