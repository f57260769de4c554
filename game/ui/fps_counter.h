#pragma once
// FpsCounter: the frame-rate line centred along the top edge, clear of the HUD, toggled by F3, and
// the timed measurement scripted runs use as a performance probe. The measurement itself is
// FpsMeter, a plain value that counts the frames it is given; the layer feeds it the frame's real
// time step. The layer keeps
// the default pause behaviour: while the game is paused it neither measures nor answers F3.

#include <limits>
#include <string>

#include "engine/core/math.h"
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

class FpsCounter : public CanvasLayer {
public:
    static constexpr const char* NAME = "FpsCounter";

    FpsCounter();

    FpsMeter meter;

    void reset_window() { meter.reset_window(); }
    void start_probe(double seconds, double warmup = 2.0);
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
    Label* label_ = nullptr;
};

}  // namespace kelvo
