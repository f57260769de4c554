/*
 * Plays one boss fight a frame at a time and keeps its score. A build clears the tallies, raises
 * the arena by one of two routes, finds the boss and connects handlers to the hero's signals. From
 * then on each step advances the world, the handlers count hits and death, and the outcome
 * combines those counts with the current state of hero and boss. A build must succeed before
 * stepping or asking for an outcome, since both read the hero it provides.
 */
#include "game/devtools/fight/fight_world.h"

#include <algorithm>

#include "engine/app/class_registry.h"
#include "engine/core/log.h"
#include "game/bosses/boss_base.h"
#include "game/levels/level_room.h"
#include "game/levels/room_encounter.h"
#include "game/player/player.h"
#include "game/screens/extra_arenas.h"

namespace kelvo {

FightWorld::FightWorld(const ClassRegistry& classes, const std::string& packaged_root) : world_(classes, packaged_root) {}

FightWorld::~FightWorld() = default;

bool FightWorld::build(const FightSetup& setup) {
    fight_start_ = -1;
    hits_ = unanswered_ = 0;
    could_act_ = true;
    hit_frames_.clear();
    boss_ = {};
    if (setup.own_arena) {
        if (!build_own_arena(setup)) return false;
    } else if (!build_last_room(setup)) {
        return false;
    }
    // A node that is not a BossBase casts to null and fails the build just as an empty slot does.
    boss_ = WeakRef<BossBase>(dynamic_cast<BossBase*>(world_.room().boss.get()));
    if (!boss()) {
        log_error("Peleas: %s: la sala del jefe de «%s» no tiene jefe.", world_.room().source.c_str(), setup.id.c_str());
        return false;
    }
    dead_ = false;
    // A fall into a hole only costs life and puts the hero back at the arena's entry; the fight goes on.
    world_.hero().died.connect([this] { dead_ = true; });
    // A hit is unanswered when could_act_ is still false from the one before. With a hit at frame
    // 100 and the hero hurt until 130, another at 120 makes two hits, one unanswered; at 140 it
    // would leave none unanswered.
    world_.hero().hurt_taken.connect([this](int) {
        ++hits_;
        if (!could_act_) ++unanswered_;
        could_act_ = false;
        hit_frames_.push_back(world_.frame());
    });
    return true;
}

bool FightWorld::build_own_arena(const FightSetup& setup) {
    const ClassRegistry& classes = world_.classes();
    const std::function<extra_arenas::OpenFight>* open =
        setup.def ? classes.hook<extra_arenas::OpenFight>(setup.def->scene_path, extra_arenas::OPEN_FIGHT_HOOK) : nullptr;
    if (!open) {
        log_error("Peleas: el cuadro «%s» no abre la pelea «%s».", setup.def ? setup.def->id.c_str() : "?", setup.id.c_str());
        return false;
    }
    const std::string id = setup.id;
    const bool built = world_.build_arena([open, id](Node2D& level, Player& hero) { return (*open)(level, hero, id); },
                                          RouteWorld::SETTLE_FRAMES, setup.pigments);
    if (!built) log_error("Peleas: la arena de «%s» no se pudo abrir.", setup.id.c_str());
    return built;
}

bool FightWorld::build_last_room(const FightSetup& setup) {
    if (!setup.def || setup.def->rooms.empty()) {
        log_error("Peleas: el cuadro «%s» no tiene salas con arena.", setup.id.c_str());
        return false;
    }
    // The arena is read once per painting; every later build of the same fight reuses it.
    if (!room_ || room_of_ != setup.id) {
        // Rooms count from 0, so five rooms put the arena at index 4; the check for no rooms above
        // keeps this from becoming -1.
        room_ = RouteRoom::of_painting(setup.def, static_cast<int>(setup.def->rooms.size()) - 1, world_.packaged_root());
        // Stored even when the reading gave nothing: the test on room_ then makes the next build
        // read again.
        room_of_ = setup.id;
        if (room_) {
            room_->last = true;
            // Played as a level started in its arena, as the game's window replays it: no pan into it.
            room_->entered_by_pan = false;
        }
    }
    if (!room_) return false;
    RouteWorld::Cast cast;
    cast.keep_foes = true;
    cast.pigments = setup.pigments;
    return world_.build(*room_, Techniques(Techniques::BASE_HERO), RouteWorld::SETTLE_FRAMES, cast);
}

void FightWorld::step(uint8_t held) {
    world_.step(held);
    const Player& h = world_.hero();
    // Checked after the world has moved, so a hit taken in this step is judged by the hero's state
    // at the end of an earlier one.
    if (h.state != Player::State::HURT && !h.frozen) could_act_ = true;
    if (fight_start_ < 0 && fighting()) fight_start_ = world_.frame();
}

BossBase* FightWorld::boss() const { return boss_.get(); }

bool FightWorld::fighting() const {
    const RoomEncounter* enc = world_.room().encounter_contract;
    return enc && world_.room().encounter.get() && enc->is_active();
}

bool FightWorld::won() const {
    // A boss that has been freed leaves the weak reference null, which counts as beaten.
    const BossBase* b = boss();
    return !b || b->mode == BossBase::Mode::DEFEATED;
}

std::string FightWorld::weakness() const {
    const BossBase* b = boss();
    if (!b) return {};
    std::string best;
    // Starting at 1 leaves out pigments of ordinary or reduced effect: factors 1.0, 1.5 and 2.0
    // give the last, and 1.0 alone gives an empty string. On a tie the first one met stays.
    float most = 1.0f;
    for (const auto& [pigment, factor] : b->weakness)
        if (factor > most) {
            most = factor;
            best = pigment;
        }
    return best;
}

FightOutcome FightWorld::outcome() const {
    FightOutcome out;
    // If both fall, the fight counts as lost.
    out.won = won() && !lost();
    out.died = dead_;
    out.frames = world_.frame();
    out.fight_frames = fight_start_ < 0 ? 0 : world_.frame() - fight_start_;
    out.hits = hits_;
    out.life = world_.hero().health;
    out.max_life = world_.hero().max_health();
    if (const BossBase* b = boss()) {
        out.boss_health = std::max(0, b->health);
        out.boss_max = b->max_health;
    }
    out.hits_without_answer = unanswered_;
    return out;
}

FightOutcome FightWorld::replay(const FightSetup& setup, const InputScript& script) {
    if (!build(setup)) return {};
    const int total = script.frame_count();
    // Begins at the frame the build left the world on, so earlier script frames are skipped and
    // the rest keep their numbering.
    for (int f = frame(); f < total && !won() && !lost(); ++f) step(RouteInput::from_actions(script.held_at(f)));
    return outcome();
}

}  // namespace kelvo
