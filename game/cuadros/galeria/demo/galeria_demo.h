#pragma once
// GaleriaDemo: a development tool run as the first scene with "--galeria-demo". "--shots" walks
// thirteen late-game screens and saves a capture of each ("--out=" folder, inside the data folder
// when relative); "--probe=<seconds>" measures the frame rate in the first gallery room
// ("--probe-mode=sala1") or in the fight with Difuso. It plays on a saved progress of its own with
// every painting restored, so the player's save is never written, and deletes it at the end.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/node.h"

namespace kelvo {

class CommandLine;
class GaleriaLevel;

class GaleriaDemo : public Node {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/galeria/galeria_demo";
    static constexpr const char* SAVE_FILE = "demo_galeria_save.cfg";
    static constexpr const char* DEFAULT_OUT = "movie/fase-d/final";
    static constexpr int CAPTURE_STEP = 45;
    static constexpr int STAGES = 13;
    static constexpr int PROBE_STEP = 40;
    static constexpr int FORM_TWO_AFTER = 120;

    GaleriaDemo();
    ~GaleriaDemo() override;

    std::string out_dir = DEFAULT_OUT;
    bool do_shots = false;
    double probe_seconds = 0.0;
    std::string probe_mode = "borron";
    // "--probe-etapas=N": the probe times the stages of one frame in N (0: its usual share).
    int probe_timed_every = 0;
    int stage = 0;
    int steps = 0;
    WeakRef<Node> current;
    WeakRef<GaleriaLevel> level;
    bool probe_started = false;
    // What the tool exits with when it has run (tools and tests read it).
    int exit_code = -1;

    // The captures' names, in stage order.
    static const char* capture_name(int stage);
    // Its switches ("--shots", "--out=", "--probe=", "--probe-mode="), read once at start-up
    // before it enters the tree; "--vsync=off" is the window's.
    void read_switches(const CommandLine& cmd);
    static const std::vector<std::string>& switch_names();
    // The tool's save file, beside the player's in the user data folder; empty before it starts or
    // when the progress keeps no file.
    const std::string& save_path() const { return save_path_; }
    // Whether `packaged_root` is the game's source tree (the tool writes into the data folder).
    static bool in_source_tree(const std::string& packaged_root);

    void ready() override;
    void physics_process(double dt) override;

private:
    void prepare_progress();
    void start_stage(int index);
    void stage_step();
    void probe_step();
    void capture();
    GaleriaLevel* add_level(int room, bool unlock);
    // The hall of doors: the gallery's last room, however many come before it.
    int hub_room() const;
    void full_health();
    void stage_borron_form();
    void finish(int code);

    std::string save_path_;
};

}  // namespace kelvo
