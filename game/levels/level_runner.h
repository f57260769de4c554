#pragma once
// LevelRunner: runs the rooms of one level. Lays them side by side from x = 0, keeps the current
// room and the next one built (only the current one runs), watches the current room's exits, pans
// the camera to the next room, rebuilds rooms when the hero dies, and turns a cleared boss
// encounter into the level's completion with its reward and records. Rooms are its children.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/scene/node2d.h"
#include "game/core/units.h"
#include "game/levels/level_services.h"
#include "game/levels/room_encounter.h"
#include "game/levels/room_text.h"
#include "game/records/cuadro_registry.h"

namespace kelvo {

class GameData;
class LevelHero;
class LevelRoom;
class RoomCamera;

// One room of a level: a packaged room file, or rows handed over directly.
struct RoomSource {
    std::string path;
    RoomRows rows;
    bool from_file = false;

    static RoomSource file(std::string p) { return RoomSource{std::move(p), {}, true}; }
    static RoomSource text(RoomRows r) { return RoomSource{{}, std::move(r), false}; }
};

class LevelRunner : public Node2D {
public:
    static constexpr float PAN_TIME = 0.45f;
    static constexpr int TILE = units::TILE;
    static constexpr Vec2 VIEW = units::VIEW;
    // The hero's box as exits test it: 2 px inside its edges, so brushing an exit's corner is not enough.
    static constexpr float EXIT_INSET = 2.0f;
    // How long a boss's shake request lasts.
    static constexpr float BOSS_SHAKE_TIME = 0.2f;

    LevelRunner();
    ~LevelRunner() override;

    // The room files of a painting, in playing order.
    static std::vector<RoomSource> sources_of(const CuadroDef& def);

    // Reads and checks every room and lays them out; logs every problem in room order and returns
    // false (connecting nothing) when any room is missing, empty or holds a stray character.
    bool configure(std::vector<RoomSource> sources, LevelHero* hero, RoomCamera* camera);
    int room_count() const { return static_cast<int>(rows_.size()); }
    LevelRoom* room_at(int index) const;
    LevelRoom* current_room() const { return room_at(current); }
    std::vector<int> loaded_indices() const;
    // Level x of a room's origin.
    float room_origin_x(int index) const;
    // Begins the level in a room: built fresh, the hero at its entry with its checkpoint there.
    void start(int index = 0);
    // Takes every room out of the level (nothing of them collides or answers queries any more),
    // hides the runner and stops its processing; deaths are ignored until `start` ends it.
    void suspend();
    bool suspended() const { return suspended_; }
    // Pans to a room; ignored during a pan, before start, or for an index outside the level.
    void begin_transition(int index);
    bool panning() const { return panning_; }

    // Where the camera stands to show a point of a room: kept half a screen inside the room.
    Vec2 camera_point(Vec2 p, int index) const;

    void physics_process(double dt) override;

    Signal<int> room_changed;
    Signal<int, int> transition_started;
    Signal<int> transition_finished;
    Signal<Node*> boss_started;
    Signal<> boss_reset;
    Signal<double, int> level_completed;
    Signal<std::string> reward_granted;

    int current = -1;
    double elapsed = 0.0;
    bool completed = false;
    std::vector<std::string> errors;
    std::string tile_texture_path;
    CuadroRegistry::DefPtr cuadro_def;
    std::string last_reward;
    int mancha_level = 0;
    // Handed to each boss encounter: the introduction shown before the fight.
    RoomEncounter::IntroHook boss_intro_hook;
    // What the level asks of the game, handed to the hero, the camera and every room; the tree's own
    // services when none was set before configure.
    LevelServicesPtr services;
    // The packaged data and class registry its rooms are built from; the tree's when none was set
    // before configure.
    GameData* game = nullptr;

private:
    LevelRoom* build_room(int index);
    void unload_room(int index);
    void enter_room(int index, bool fresh);
    void snap_camera();
    void set_camera_region(Rect2 region);
    void advance_pan(double dt);
    void respawn_step();
    void complete();
    Rect2 room_rect(int index) const;

    // The boss record of the fight under way, taken when it starts.
    struct FightRecord {
        std::string boss_id;
        std::string reward_pigment;
        bool known = false;
    };
    FightRecord fight_;

    std::vector<RoomSource> sources_;
    std::vector<RoomRows> rows_;
    std::vector<float> origins_;
    std::map<int, LevelRoom*> built_;
    WeakRef<LevelHero> hero_;
    WeakRef<RoomCamera> camera_;
    std::vector<Connection> hero_links_;
    bool panning_ = false;
    double pan_time_ = 0.0;
    Vec2 pan_from_;
    Vec2 pan_to_;
    int pan_target_ = -1;
    bool died_ = false;
    bool suspended_ = false;
};

}  // namespace kelvo
