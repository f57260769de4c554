#pragma once
// FightWorld: one boss fight played headless for the fight finder: the route finder's world (its
// scene tree, packaged data, the real room and the real hero) with the boss's arena built as the
// game builds it, boss, encounter, door and all, and the hero owning the pigments it would own at
// that point of the game. The hero starts at the arena room's entry with full life and walks in; the
// encounter starts the fight at its trigger with no introduction (the introduction only waits).
//
// Nothing here rewinds: a boss and its shots are not saved on a tape, so a fight is replayed from a
// freshly built arena, which is also what makes a found fight replay exactly in a test or a window.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/core/input_script.h"
#include "game/devtools/route/route_room.h"
#include "game/devtools/route/route_world.h"
#include "game/records/cuadro_registry.h"

namespace kelvo {

class BossBase;
class ClassRegistry;
class Player;

// One fight to find: which boss, and with what in the hero's hands.
struct FightSetup {
    // The hand follows the boss's weakness as it turns (Difuso's): whatever pigment it is weak to now.
    static constexpr const char* FOLLOW_WEAKNESS = "*";

    // The painting whose arena it is ("taller" for the workshop's boss), or the id of a fight its
    // level opens by itself ("revancha_acuarela", "difuso").
    std::string id;
    // The painting; for a fight its level opens by itself, that level's painting (the gallery).
    CuadroRegistry::DefPtr def;
    // Set for a fight the painting's level opens by itself rather than from its last room.
    bool own_arena = false;
    // Owned besides "base", in the order they were won.
    std::vector<std::string> pigments;
    // The pigment the hero fights with ("base", one of `pigments`, or FOLLOW_WEAKNESS); the script
    // selects it.
    std::string weapon = "base";
};

// What a played fight came to.
struct FightOutcome {
    bool won = false;
    bool died = false;
    // Frames from the arena's build to the boss's defeat (or to the end of what was played).
    int frames = 0;
    // Frames from the fight's start (the encounter shutting the door) to its end.
    int fight_frames = 0;
    int hits = 0;
    int life = 0;
    int max_life = 0;
    int boss_health = 0;
    int boss_max = 0;
    // Hits that came with no step in between in which the hero could act (out of its hurt state and
    // free to move): an attack that strikes again before the hero can answer.
    int hits_without_answer = 0;
};

class FightWorld {
public:
    // The longest fight worth playing: a boss still standing after this is not beaten.
    static constexpr int MAX_FRAMES = 60 * 240;

    FightWorld(const ClassRegistry& classes, const std::string& packaged_root);
    ~FightWorld();
    FightWorld(const FightWorld&) = delete;
    FightWorld& operator=(const FightWorld&) = delete;

    // Builds the arena afresh (the painting's last room, or the arena its level opens for the fight)
    // with the hero at its entry. False (logged) when the painting has no arena or no boss.
    bool build(const FightSetup& setup);
    void step(uint8_t held);

    // Plays `script` from a fresh build; stops at the win, the hero's death or the script's end.
    FightOutcome replay(const FightSetup& setup, const InputScript& script);

    int frame() const { return world_.frame(); }
    bool fighting() const;
    bool won() const;
    // The hero died: the fight is lost (a fall into a hole is not, it costs life and goes on).
    bool lost() const { return dead_; }
    // Frame at which the fight started (the door shut), -1 before.
    int fight_start() const { return fight_start_; }
    FightOutcome outcome() const;

    Player& hero() const { return world_.hero(); }
    BossBase* boss() const;
    // The pigment the boss is weakest to, by its own table ("" when it is weak to none).
    std::string weakness() const;
    RouteWorld& route_world() { return world_; }
    const std::vector<int>& hit_frames() const { return hit_frames_; }

private:
    bool build_last_room(const FightSetup& setup);
    bool build_own_arena(const FightSetup& setup);

    RouteWorld world_;
    std::optional<RouteRoom> room_;
    std::string room_of_;
    int fight_start_ = -1;
    int hits_ = 0;
    int unanswered_ = 0;
    bool could_act_ = true;
    bool dead_ = false;
    std::vector<int> hit_frames_;
    // Looked up once per build.
    WeakRef<BossBase> boss_;
};

}  // namespace kelvo
