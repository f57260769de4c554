#pragma once
// RouteWorld: one room played headless for the route finder: a scene tree of its own (no window, no
// renderer, no sound) with the packaged game data, the real LevelRoom built from the room's text, and
// the real Player with the packaged tuning, driven one fixed step at a time by a ScriptedInput.
//
// The room is the game's, less what a search cannot rewind or should not meet: enemies, the boss and
// its encounter are taken out, and the sketch and easel no longer see the hero (touching them is a
// target, tested by the route's own checks). Timed props run their real cycles. The hero has no
// drawing or sound nodes. Its whole state (hero, props, clock, damage) is saved and put back with
// save and restore, which lets the search try one future after another from the same moment.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_tree.h"
#include "game/core/input_script.h"
#include "game/devtools/route/route_room.h"
#include "game/devtools/route/route_techniques.h"
#include "game/levels/rewindable.h"

namespace kelvo {

class ClassRegistry;
class ErasingTile;
class GameData;
class LevelRoom;
class Node2D;
class Player;
class ScriptedInput;

// The held inputs of one fixed step, as bits.
struct RouteInput {
    static constexpr uint8_t LEFT = 1;
    static constexpr uint8_t RIGHT = 2;
    static constexpr uint8_t JUMP = 4;
    static constexpr uint8_t DASH = 8;
    // The fight finder's: the paint gun and the spatula, and the pigment switch.
    static constexpr uint8_t SHOOT = 16;
    static constexpr uint8_t MELEE = 32;
    static constexpr uint8_t WEAPON_NEXT = 64;
    static constexpr uint8_t WEAPON_PREV = 128;
    // The action names of a bit set, sorted.
    static std::vector<std::string> actions(uint8_t held);
    // The bits of a list of action names; other actions are ignored.
    static uint8_t from_actions(const std::vector<std::string>& actions);
};

// Everything a room's next steps depend on.
struct RouteSnapshot {
    RewindTape tape;
    int frame = 0;
    int damage = 0;
    bool lost = false;
    uint8_t held = 0;
};

class RouteWorld {
public:
    // Frames the hero stands still at the entry before a route's first input, in the search and in a
    // replay alike: whatever the hero brings from the room before (a dash's cooldown, a buffered jump)
    // runs out, and it stands.
    static constexpr int SETTLE_FRAMES = 30;

    // Reads the packaged data under `packaged_root`, making classes through `classes` (which must
    // outlive the world).
    RouteWorld(const ClassRegistry& classes, const std::string& packaged_root);
    ~RouteWorld();
    RouteWorld(const RouteWorld&) = delete;
    RouteWorld& operator=(const RouteWorld&) = delete;

    const GameData& game() const { return *game_; }
    // What it was made with, so a second world can be made alike.
    const ClassRegistry& classes() const { return classes_; }
    const std::string& packaged_root() const { return root_; }

    // Builds the room afresh with a hero who may use `techniques` (the air dash needs its capa piece,
    // which the hero gets when it is asked for), puts the hero at the entry and runs the settling
    // frames (`settle_frames` of them: a search that wants the world a little before the end of the
    // settling runs the rest itself). False when the room has no entry.
    bool build(const RouteRoom& room, Techniques techniques, int settle_frames = SETTLE_FRAMES);
    // What a fight keeps of the room: its enemies, its boss and encounter, and the pigments the hero
    // owns (full, "base" current). A world built this way cannot be saved and put back (the foes do
    // not rewind); the fight finder replays from a fresh build instead.
    // Its steps are whole frames, as the game's window runs them on the fixed step: the fixed step,
    // then the frame step with its timers and the deferred calls (weapons that spawn their shots at
    // the end of the frame need them).
    struct Cast {
        bool keep_foes = false;
        std::vector<std::string> pigments;
    };
    bool build(const RouteRoom& room, Techniques techniques, int settle_frames, const Cast& cast);
    // The same for an arena that a painting's level opens by itself rather than from its list of
    // rooms: `open` builds its room under `level`, places the hero and begins the fight. The hero is in
    // the level before the arena, as the level adds its arena after its hero, so each step moves the
    // hero first, as in the game. False when `open` makes no room.
    using ArenaOpener = std::function<LevelRoom*(Node2D& level, Player& hero)>;
    bool build_arena(const ArenaOpener& open, int settle_frames, const std::vector<std::string>& pigments);
    // The places to reach, worked out when the room was built.
    const std::vector<RouteTarget>& targets() const { return targets_; }

    // The room as the game builds it, enemies and all, with the hero at its entry, entered into the
    // tree (so every enemy is set up) and not stepped: for checks of where things stand.
    LevelRoom& build_still(const RouteRoom& room);

    // One fixed step with these inputs held (RouteInput bits).
    void step(uint8_t held);
    // Fixed steps since the room was built, the settling frames included.
    int frame() const { return frame_; }
    // Health lost since the room was built.
    int damage() const { return damage_; }
    // The hero died or fell into a pit: the route is over.
    bool lost() const { return lost_; }
    // The inputs held in the last step.
    uint8_t held() const { return held_; }

    void save(RouteSnapshot& out) const;
    void restore(const RouteSnapshot& in);

    Player& hero() const { return *hero_; }
    LevelRoom& room() const { return *room_; }
    // A timed prop of the room: the length of its cycle in fixed steps, how finely a search tells its
    // phases apart (in fixed steps), and where it acts, in level coordinates.
    struct Timed {
        int cycle_frames = 0;
        int phase_step = 1;
        Rect2 area;
    };
    // The room's timed props (fire jets, construction lines, water, a painting's platforms that tell
    // their own cycle) and its erasing tiles: what a search must tell apart besides the hero.
    const std::vector<Timed>& timed() const { return timed_; }
    const std::vector<ErasingTile*>& erasing_tiles() const { return erasing_; }
    // The room's rewindable props, whose search keys say what the hero changed in them.
    const std::vector<const Rewindable*>& room_rewindables() const { return room_rewindables_; }

    // Plays a script from a freshly built room (its settling frames are the script's first frames);
    // stops early once `stop` answers true after a step. Returns the frames played.
    template <class Stop>
    int play(const InputScript& script, Stop stop);

private:
    void clear();
    // The hero as every build makes it: scripted, without drawing or sound nodes.
    std::unique_ptr<Player> make_hero(Techniques techniques, const std::vector<std::string>& pigments);
    // What every build does once its room and hero are in the level: follows the hero's damage and
    // loss, collects what rewinds, and runs the settling frames.
    void settle(int settle_frames);
    void hold(uint8_t held);
    void collect_rewindables(Node& from);
    uint8_t script_bits(const InputScript& script, int frame) const;

    const ClassRegistry& classes_;
    std::string root_;
    SceneTree tree_;
    GameData* game_ = nullptr;
    Node2D* level_ = nullptr;
    LevelRoom* room_ = nullptr;
    Player* hero_ = nullptr;
    ScriptedInput* input_ = nullptr;
    std::vector<Rewindable*> rewindables_;
    std::vector<ErasingTile*> erasing_;
    std::vector<Timed> timed_;
    std::vector<const Rewindable*> room_rewindables_;
    std::vector<RouteTarget> targets_;
    bool room_waits_ = false;
    bool whole_frames_ = false;
    int frame_ = 0;
    int damage_ = 0;
    bool lost_ = false;
    uint8_t held_ = 0;
};

template <class Stop>
int RouteWorld::play(const InputScript& script, Stop stop) {
    const int total = script.frame_count();
    for (int f = frame_; f < total; ++f) {
        step(script_bits(script, f));
        if (stop()) return f + 1;
    }
    return total;
}

}  // namespace kelvo
