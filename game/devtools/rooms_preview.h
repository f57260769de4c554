#pragma once
// A painting's rooms (the workshop's unless told another) played in the level the player gets: the
// real level scene, with its post-process, backdrop, hero and overlays, started in the room asked
// for ("--sala=<n>", from 1). A player plays it and leaves it as any level.
//
// "--salas-shots=<folder>" runs it unattended: the hero plays the route the room keeps in the tree
// (tests/game/levels/route/scripts/; the route finder searches one when there is none) to
// the first room's exit, and the canvas is saved as sala_a.png (first room), paso.png (during the
// pan) and sala_b.png (second room), then the game quits (exit code 1 when no route was found or
// the second room was not reached in time).
//
// "--rutas=<folder>" replays the route finder's scripts instead: the hero, driven by a scripted
// input, plays <folder>/taller_sala_NN.txt in each room from the step it may move there. With
// "--salas-shots" each room is saved as the hero reaches its exit (sala_NN.png), the last one once
// its script has played; the game quits with 0 at the end of the last room's script, or with 1 when
// a script is missing or a room is not left in time.
//
// "--teclado" with "--rutas" plays the same scripts through the keyboard instead: each press and
// release becomes the key event of the first key the player's controls bind to that action, fed
// to the game's input service between two steps as a keyboard would, so the route goes through the
// real bindings and the hero's live input, each press read on the step the route has it (after a
// find's banner has held the game, one step later: a key fed while the game is held would be seen
// only by the held step).
//
// "--cuadro=<id>" plays that painting's rooms instead of the workshop's (<folder>/<id>_sala_NN.txt).
//
// Routes are found, and so played, without enemies: unattended runs take them out of every room.
//
// A run that reaches the level as the player does (card_run.h) makes no level of its own: it says
// so with `follow_only`, and hands over the level the game built with follow() once it stands.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace kelvo {

class CuadroLevel;
class Input;
class InputScript;
class LevelRunner;
class ScriptedInput;

class RoomsPreview : public Node {
public:
    // Unattended runs give up after this many frames.
    static constexpr int SHOT_TIMEOUT_FRAMES = 60 * 40;

    struct Options {
        std::string cuadro_id = "taller";
        // The room to start in, from 0.
        int start_room = 0;
        std::string shots_dir;
        std::string routes_dir;
        // The routes go through the keyboard's bindings rather than a scripted input.
        bool keyboard = false;
        // The level is built elsewhere and handed over by follow(); ready() makes none.
        bool follow_only = false;
        // Called with the exit code instead of quitting the game, when set.
        std::function<void(int)> finished;
    };

    explicit RoomsPreview(Options options);
    ~RoomsPreview() override;

    const Options& options() const { return options_; }
    CuadroLevel* level() const { return level_.get(); }
    LevelRunner* runner() const;
    // Plays the routes in a level built elsewhere, from the level's next step (a keyboard replay or
    // a plain look: nothing else has an input to drive). Once only.
    void follow(CuadroLevel& level);
    // Feeds one key event of the first key the controls bind to `action`; false when none is bound.
    static bool press_bound_key(Input& keyboard, const std::string& action, bool down);

    void ready() override;
    void process(double dt) override;
    void physics_process(double dt) override;

private:
    bool unattended() const { return !options_.shots_dir.empty() || !options_.routes_dir.empty(); }
    bool keyboard_replay() const { return options_.keyboard && !options_.routes_dir.empty(); }
    bool find_first_route();
    void shot(const std::string& name);
    void play_room(int index, bool moves_now);
    void replay_step();
    // Between two steps: the key events that take the keyboard from what it holds to what the
    // route holds on the frame the next step reads.
    void key_step();
    void watch_replay();
    void watch_shots();
    std::string room_shot_name(int index) const;
    // Hooks the runner's pans and starts the level's first room.
    void wire_level();
    void end(int code);

    Options options_;
    WeakRef<CuadroLevel> level_;
    ScriptedInput* input_ = nullptr;
    int frame_ = 0;
    int pan_frame_ = -1;
    int arrived_frame_ = -1;
    int shots_taken_ = 0;
    // The script of the room being played, its frame, and whether the hero may move.
    std::unique_ptr<InputScript> script_;
    int script_frame_ = 0;
    bool moving_ = false;
    // The actions the keyboard holds down now, in a keyboard replay, and whether the game ran the
    // step just ended (it holds still while a find's banner shows).
    std::vector<std::string> keys_held_;
    bool stepped_ = false;
    // The shots' route to the first room's exit, found before the level starts.
    std::unique_ptr<InputScript> first_route_;
};

}  // namespace kelvo
