#pragma once
// FpsCounter: the frame-rate line centred along the top edge, clear of the HUD, toggled by F3, and
// the timed measurement scripted runs use as a performance probe. The measurement itself is
// FpsMeter, a plain value that counts the frames it is given; the layer feeds it the frame's real
// time step. The layer keeps
// the default pause behaviour: while the game is paused it neither measures nor answers F3.

#include <limits>
#include <string>

#include "engine/core/math.h"
#include "engine/render/frame.h"
#include "engine/scene/canvas_layer.h"

namespace kelvo {

class Label;

struct FpsReport {
    double seconds = 0.0;
    int frames = 0;
    double avg_fps = 0.0;
    double min_fps_1s_window = 0.0;
    double worst_frame_ms = 0.0;
    double min_fps_single_frame = 0.0;
};

struct FpsMeter {
    int frames = 0;
    double elapsed = 0.0;
    int second_frames = 0;
    double second_time = 0.0;
    // The lowest rate of a completed one-second slice; infinite while none has completed.
    double lowest_slice = std::numeric_limits<double>::infinity();
    double worst_ms = 0.0;
    double warmup = 0.0;
    double probe_seconds = 0.0;
    bool probe_done = false;

    void reset_window();
    void start_probe(double seconds, double warmup_seconds = 2.0);
    // One frame of `dt` seconds; false while the warm-up swallowed it.
    bool step(double dt);
    double average() const;
    FpsReport report() const;
    // "FPS %d   mín %s   media %.0f   peor cuadro %.1f ms".
    std::string readout(int platform_fps) const;
};

// What one drawn frame cost, stage by stage, as the renderer and the window shell timed it.
struct FrameCost {
    double stage_ms[FRAME_STAGE_COUNT] = {};  // present includes the swap
    double update_ms = 0.0;                   // the tree's steps, on the main thread
    double frame_ms = 0.0;                    // the whole frame, start to start
    double quads = 0.0;                       // triangles / 2
    double pixels = 0.0;
    int draw_calls = 0;
};

// Sums the probe's frames' costs and keeps the costliest frame, for the lines scripts read.
struct FrameCostMeter {
    int frames = 0;
    FrameCost sum;
    FrameCost worst;

    void add(const FrameCost& c);
    // "PROBE passes: frames=%d world_ms=%.2f ... update_ms=%.2f": the mean per frame of each stage
    // (frames: how many were added, the probe's timed ones).
    std::string passes_line() const;
    // "PROBE worst: frame_ms=%.1f world_ms=%.1f ...": where the longest frame's time went.
    std::string worst_line() const;
    // "PROBE quads: quads_per_frame=%.0f pixels_per_frame=%.0f draw_calls_per_frame=%.1f frames=%d".
    std::string quads_line() const;
};

class FpsCounter : public CanvasLayer {
public:
    static constexpr const char* NAME = "FpsCounter";

    FpsCounter();

    FpsMeter meter;

    void reset_window() { meter.reset_window(); }
    // The probe times the stages of one frame in this many. Timing a frame finishes the GL work
    // around each of its passes, which keeps the renderer from running ahead of the rasterizer:
    // timed every frame, the software renderer lost about half a millisecond a frame, and the
    // rate the probe reports fell with it (137-145 fps against 131-133 in the test room). An odd
    // count: work done every other frame (the backdrop's flowing paint) then falls in half the
    // timed frames, as in all of them, where one frame in eight timed it always or never.
    static constexpr int TIMED_EVERY = 9;

    // Measures the rate over every frame from the warm-up's end on and has the renderer time the
    // stages of one frame in `timed_every` (1: all of them; 0 or less: TIMED_EVERY), so the
    // probe's costs can be read.
    void start_probe(double seconds, double warmup = 2.0, int timed_every = TIMED_EVERY);
    const FrameCostMeter& probe_costs() const { return costs_; }
    bool probe_done() const { return meter.probe_done; }
    FpsReport probe_report() const { return meter.report(); }
    bool readout_visible() const;
    std::string readout_text() const;
    // What F3 does.
    void toggle_readout();

    // "PROBE start: window=%s oil=%s vsync=%s" and the result line of the test room's runs.
    static std::string window_text(int width, int height);
    static std::string probe_start_line(const std::string& window, const std::string& oil, const std::string& vsync);
    static std::string probe_result_line(const std::string& oil, int vsync, const std::string& window, const FpsReport& r);

    void enter_tree() override;
    void process(double dt) override;
    void unhandled_input(InputEvent& event) override;

private:
    void count_cost(double dt);
    // Whether the renderer times the frame about to be drawn.
    void time_next_frame();

    Label* label_ = nullptr;
    FrameCostMeter costs_;
    int timed_every_ = TIMED_EVERY;
    int untimed_left_ = 0;
    bool timed_last_ = false;
};

}  // namespace kelvo
