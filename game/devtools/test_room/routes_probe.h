#pragma once
// RoutesProbe: the frame-rate probe of a painting level. It plays the painting's real level scene
// (post-process, backdrop, rooms, overlays) with the hero replaying the route finder's proven
// routes, room after room, and measures the frame rate with the level's counter, printing
// "PROBE start:" and "PROBE result:" lines as the test room's probe does. The routes were found
// without enemies, so the rooms are played without them, and the hero takes no harm; as in the
// search, the sketch and the easel do not see the hero, and each room starts with the hero standing.
//
// Switches: "--probe-cuadro=<id>" (the painting), "--rutas=<folder>" (the scripts kelvo_rutas
// writes with --guiones: <id>_<room file>.txt), "--probe=<seconds>", and "--shot=<step>" (after
// that many fixed steps the view is saved as movie/shot_<id>_<step>.png in the project folder, and
// the probe goes on). Start-up reads them once (read_args) before the probe enters the tree;
// "--vsync=off" is the window's, and the level takes "--oil=" and "--no-hud" from the run's
// switches. Its step runs before every other fixed step, also while the game is paused.

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/node.h"

namespace kelvo {

class CommandLine;
class CuadroLevel;
struct LevelSwitches;
class InputScript;
class ScriptedInput;

class RoutesProbe : public Node {
public:
    static constexpr const char* SCENE_ID = "game/devtools/test_room/routes_probe";

    RoutesProbe();
    ~RoutesProbe() override;

    std::string cuadro_id;
    std::string routes_dir;
    double probe_seconds = 10.0;
    // "--probe-etapas=N": the probe times the stages of one frame in N (0: its usual share).
    int probe_timed_every = 0;
    // The level switches handed to the level; the run's own (RunSwitches) when null.
    const LevelSwitches* level_switches = nullptr;

    // Applies the switches to the fields.
    void read_args(const CommandLine& cmd);

    // The script of room `index` of the level (from 0): "<id>_<room file's stem>.txt".
    std::string script_path(int index) const;

    void ready() override;
    void physics_process(double dt) override;

private:
    void replay_room(int index, bool moves_now);
    void replay_step();

    void take_shot();

    WeakRef<CuadroLevel> level_;
    int steps_ = 0;
    int shot_step_ = -1;
    ScriptedInput* input_ = nullptr;
    std::unique_ptr<InputScript> script_;
    int script_frame_ = 0;
    bool moving_ = false;
    bool probing_ = false;
};

}  // namespace kelvo
