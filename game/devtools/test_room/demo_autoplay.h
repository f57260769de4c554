#pragma once
// DemoAutoplay: the root of a scripted demo run. It builds the test room, drives the hero through a
// ScriptedInput, and can open a pause-menu page, save a screenshot after a given step and measure
// the frame rate, printing "PROBE start:" and "PROBE result:" lines for tools reading the output.
//
// Switches, read in order, a later one overriding an earlier one:
//   "--demo=<name>"   running (the default), climb, charge, combo or patrol;
//   "--probe=<s>"     a frame-rate probe of that many seconds, and the patrol demo;
//   "--open=<page>"   at step 5: pause (the main page), options or controls;
//   "--shot=<step>"   after that step, the view saved as movie/shot_<step>.png in the project
//                     folder, then the game quits (status 1 when the file cannot be written).
// Start-up reads them once (read_args) before the runner enters the tree; "--vsync=off" is the
// window's, and the level switches reach the test room through `level_switches`.
// Its step runs before every other fixed step and also while the game is paused.

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/node.h"

namespace kelvo {

class CommandLine;
struct LevelSwitches;
class ScriptedInput;
class TestRoom;

class DemoAutoplay : public Node {
public:
    static constexpr const char* SCENE_ID = "game/devtools/test_room/demo_autoplay";
    static constexpr const char* SHOT_FORMAT = "movie/shot_%d.png";
    static constexpr float TILE = 16.0f;
    static constexpr int PAGE_STEP = 5;

    DemoAutoplay();
    ~DemoAutoplay() override;

    std::string demo = "running";
    double probe_seconds = 0.0;
    // "--probe-etapas=N": the probe times the stages of one frame in N (0: its usual share).
    int probe_timed_every = 0;
    // The hero's input; the hero owns it once the room is built.
    ScriptedInput* inp = nullptr;
    TestRoom* room = nullptr;
    int frame = 0;
    // The level switches handed to the test room; the run's own (RunSwitches) when null.
    const LevelSwitches* level_switches = nullptr;
    // Where the screenshot goes; the project folder when empty.
    std::string shot_root;

    // Applies the switches to the fields and the private choices.
    void read_args(const CommandLine& cmd);
    // Where the hero starts in a demo.
    static Vec2 start_point(const std::string& demo);
    const std::string& page_to_open() const { return page_; }
    int shot_step() const { return shot_step_; }
    const std::string& shot_path() const { return shot_path_; }

    void ready() override;
    void physics_process(double dt) override;
    void process(double dt) override;

private:
    void run_script();
    void climb();
    void patrol();
    void take_shot();

    std::unique_ptr<ScriptedInput> owned_inp_;
    std::string page_;
    int shot_step_ = -1;
    std::string shot_path_;
    int side_ = 1;
    int cooldown_ = 0;
    int heading_ = 1;
    bool quit_after_shot_ = true;
    bool shot_marked_ = false;
    bool shot_ready_ = false;
    bool probing_ = false;
};

}  // namespace kelvo
