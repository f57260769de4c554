/*
 * Plays a scripted demo in the test room, and can also measure frame rate, open a pause page or
 * save a picture. The command line is read first, since ready uses its values to place the hero
 * and start a probe. Each fixed step then writes the script's inputs into the ScriptedInput that
 * the room received, and frame counts those steps. A finished probe or a failed picture ends the
 * program through the tree's quit, a saved picture only when quit_after_shot_ is set.
 */
#include "game/devtools/test_room/demo_autoplay.h"

#include <cstdio>
#include <cstdlib>

#include "engine/app/class_registry.h"
#include "engine/app/command_line.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame_capture.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/window_view.h"
#include "game/core/game_data.h"
#include "game/core/scripted_input.h"
#include "game/devtools/test_room/test_room.h"
#include "game/player/player.h"
#include "game/screens/pause_menu.h"
#include "game/ui/fps_counter.h"

namespace kelvo {

namespace {

constexpr float FLOOR_STAND_Y = 20.0f * DemoAutoplay::TILE - 20.0f;

// Leaves rest alone when the prefix does not match. Searching backwards from position 0 tests the
// start of the string and nothing further.
bool starts_with(const std::string& s, const char* prefix, std::string& rest) {
    const std::string p(prefix);
    if (s.rfind(p, 0) != 0) return false;
    rest = s.substr(p.size());
    return true;
}

}  // namespace

DemoAutoplay::DemoAutoplay() : Node("DemoAutoplay"), owned_inp_(std::make_unique<ScriptedInput>()) {
    // The raw pointer stays in use after ready hands the object to the room, so inp is good only
    // while its new owner keeps it.
    inp = owned_inp_.get();
    set_process_mode(ProcessMode::Always);
    set_process_priority(-100);
}

DemoAutoplay::~DemoAutoplay() = default;

// Arguments apply in order and the last one wins: "--probe=" switches the demo to "patrol", but a
// "--demo=" after it changes it again. Unknown arguments are passed over.
void DemoAutoplay::read_args(const CommandLine& cmd) {
    for (const std::string& arg : cmd.args()) {
        std::string v;
        if (starts_with(arg, "--demo=", v)) {
            demo = v;
        } else if (starts_with(arg, "--probe=", v)) {
            probe_seconds = std::atof(v.c_str());
            demo = "patrol";
        } else if (starts_with(arg, "--probe-etapas=", v)) {
            probe_timed_every = std::atoi(v.c_str());
        } else if (starts_with(arg, "--open=", v)) {
            page_ = v;
        } else if (starts_with(arg, "--shot=", v)) {
            shot_step_ = std::atoi(v.c_str());
            char name[64];
            std::snprintf(name, sizeof name, SHOT_FORMAT, shot_step_);
            shot_path_ = name;
        }
    }
}

Vec2 DemoAutoplay::start_point(const std::string& demo) {
    // An unknown demo name, and "running", start at 4 tiles.
    float x = 4.0f * TILE;
    if (demo == "climb") x = 66.0f * TILE;
    if (demo == "charge") x = 92.0f * TILE;
    if (demo == "combo") x = 19.9f * TILE;
    if (demo == "patrol") x = 8.0f * TILE;
    return {x, FLOOR_STAND_Y};
}

void DemoAutoplay::ready() {
    const WindowView* window = tree() ? tree()->window() : nullptr;

    std::unique_ptr<TestRoom> made;
    // A TestRoom made through the class registry is preferred; without game data, or when the
    // registry gives none, a plain one is made.
    if (const GameData* game = GameData::of(this)) made = game->classes().create_as<TestRoom>(TestRoom::SCENE_ID);
    if (!made) made = std::make_unique<TestRoom>();
    // The room and everything in it stop while the game is paused; only this runner steps on.
    made->set_process_mode(ProcessMode::Pausable);
    // From here owned_inp_ is empty. The input, start point and switches are all set before
    // add_child, so the room has them when it enters the tree.
    made->scripted_input = std::move(owned_inp_);
    made->start_override = start_point(demo);
    made->switches = level_switches;
    room = add_child(std::move(made));

    if (probe_seconds > 0.0 && room->fps) {
        probing_ = true;
        room->fps->start_probe(probe_seconds, 2.0, probe_timed_every);
        const int w = window ? window->viewport().window_width : 0;
        const int h = window ? window->viewport().window_height : 0;
        std::printf("%s\n", FpsCounter::probe_start_line(FpsCounter::window_text(w, h), room->oil_mode,
                                                         std::to_string(window && window->vsync() ? 1 : 0))
                                .c_str());
        std::fflush(stdout);
    }
}

void DemoAutoplay::physics_process(double /*dt*/) {
    // This step runs no script and does not count in frame, so taking the picture does not shift
    // the demo.
    if (shot_ready_) return take_shot();
    // frame passes PAGE_STEP once, so the page is opened a single time and an unknown page name
    // opens none.
    if (!page_.empty() && frame == PAGE_STEP && room && room->pause_menu) {
        if (page_ == "pause") room->pause_menu->open_page(PauseMenu::Page::MAIN);
        if (page_ == "options") room->pause_menu->open_page(PauseMenu::Page::OPTIONS);
        if (page_ == "controls") room->pause_menu->open_page(PauseMenu::Page::CONTROLS);
    }
    run_script();
    // Comes after the script so that this step's holds, taps and releases are part of the frame it
    // begins.
    inp->begin_frame();
    ++frame;
    // Compared after the count goes up: "--shot=100" marks the picture once script frames 0 to 99
    // have run.
    if (frame == shot_step_) shot_marked_ = true;
    if (probing_ && room && room->fps && room->fps->probe_done()) {
        // Cleared first, so the result is printed once even if further steps run before the
        // program ends.
        probing_ = false;
        const WindowView* window = tree() ? tree()->window() : nullptr;
        const int w = window ? window->viewport().window_width : 0;
        const int h = window ? window->viewport().window_height : 0;
        std::printf("%s\n", FpsCounter::probe_result_line(room->oil_mode, window && window->vsync() ? 1 : 0,
                                                          FpsCounter::window_text(w, h), room->fps->probe_report())
                                .c_str());
        std::fflush(stdout);
        // The drawing load and where the time went: on the error stream, since the result line's
        // format is fixed.
        const FrameCostMeter& costs = room->fps->probe_costs();
        std::fprintf(stderr, "%s\n%s\n%s\n", costs.quads_line().c_str(), costs.passes_line().c_str(), costs.worst_line().c_str());
        if (tree()) tree()->quit(0);
    }
}

// The picture takes two stages. A fixed step marks it, process in the same frame makes it ready,
// and the frame is then drawn. In the next frame whichever comes first, a fixed step or process,
// saves it before a later step can change the scene.
void DemoAutoplay::process(double /*dt*/) {
    // The step is drawn at the end of this frame; the next frame saves what was drawn.
    if (shot_ready_) return take_shot();
    if (shot_marked_) {
        shot_marked_ = false;
        shot_ready_ = true;
    }
}

void DemoAutoplay::take_shot() {
    // Cleared at once, so the other callback of the same frame does not save a second time.
    shot_ready_ = false;
    const std::string path = shot_root.empty() ? GameData::packaged_path(this, shot_path_) : files::join(shot_root, shot_path_);
    files::make_dirs(files::parent_dir(path));
    FrameCapture* capture = tree() ? tree()->frame_capture() : nullptr;
    const bool saved = capture && capture->save_canvas_png(path);
    // Reading the file back shows that it can be decoded and gives the size for the line printed
    // below. A file that was saved but cannot be loaded counts as a failure.
    std::optional<Image> img = saved ? Image::load_png(path) : std::nullopt;
    if (!saved || !img) {
        log_error("No se pudo guardar la captura en «%s».", path.c_str());
        if (tree()) tree()->quit(1);
        return;
    }
    std::printf("shot saved: %s (%d, %d)\n", path.c_str(), img->width(), img->height());
    std::fflush(stdout);
    if (quit_after_shot_ && tree()) tree()->quit(0);
}

// The tests are for exact frame numbers, so each input fires once and lasts until it is released.
// In "running" the first jump is held for 22 steps, 70 to 92, and the second for 10; "charge"
// holds the shot for 90.
void DemoAutoplay::run_script() {
    const int f = frame;
    if (demo == "running") {
        if (f == 10) inp->hold("move_right");
        if (f == 70) inp->hold("jump");
        if (f == 92) inp->release("jump");
        if (f == 130) inp->tap("dash");
        if (f == 190) inp->hold("jump");
        if (f == 200) inp->release("jump");
        if (f == 260) inp->release_all();
    } else if (demo == "charge") {
        if (f == 6) inp->hold("move_right");
        if (f == 10) {
            inp->release("move_right");
            inp->hold("shoot");
        }
        if (f == 100) inp->release("shoot");
    } else if (demo == "combo") {
        if (f == 40 || f == 49 || f == 66) inp->tap("melee");
    } else if (demo == "climb") {
        climb();
    } else if (demo == "patrol") {
        patrol();
    }
}

// Reacts to where the hero is instead of following fixed frames. It jumps from the floor near the
// wall, then kicks off each wall it touches in the air.
void DemoAutoplay::climb() {
    if (frame == 5) inp->hold("move_right");
    // Counts down even in steps that return early. After a kick sets it to 8, the next jump can
    // come 8 steps later, so one touch of a wall does not give a jump in every step.
    --cooldown_;
    if (frame <= 5 || cooldown_ > 0 || !room || !room->player) return;
    const Player& hero = *room->player;
    if (hero.on_floor() && hero.global_position().x > 66.0f * TILE + 8.0f && side_ == 1) {
        inp->tap("jump");
        cooldown_ = 10;
    } else if (!hero.on_floor() && hero.touching_wall()) {
        // Steers away from the wall: with wall_side() at 1, side_ becomes -1, so left is held and
        // right released before the jump is tapped.
        side_ = -hero.wall_side();
        inp->hold(side_ == 1 ? "move_right" : "move_left");
        inp->release(side_ == 1 ? "move_left" : "move_right");
        inp->tap("jump");
        cooldown_ = 8;
    }
}

// Walks back and forth between 7 and 27 tiles. Between those limits heading_ keeps its value, so
// the hero turns only past an end.
void DemoAutoplay::patrol() {
    if (room && room->player) {
        const float x = room->player->global_position().x;
        if (x > 27.0f * TILE) heading_ = -1;
        if (x < 7.0f * TILE) heading_ = 1;
    }
    inp->hold("move_right", heading_ == 1);
    inp->hold("move_left", heading_ == -1);
    // The actions repeat every 240 steps, whatever the hero's place: the shot pressed at 80 is
    // held for 80 steps and released at 160, before the melee taps at 170 and 180.
    switch (frame % 240) {
        case 20:
            inp->tap("jump");
            break;
        case 50:
            inp->tap("shoot");
            break;
        case 80:
            inp->hold("shoot");
            break;
        case 160:
            inp->release("shoot");
            break;
        case 170:
        case 180:
            inp->tap("melee");
            break;
        case 200:
            inp->tap("dash");
            break;
        default:
            break;
    }
}

}  // namespace kelvo
