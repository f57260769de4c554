#pragma once
// The application shell: an SDL2 window with a GL 3.3 core context (GLES 3.0 where that is what the
// platform has), the 640x360 logical screen letterboxed into the window, and the main loop:
// events -> fixed steps -> frame step -> draw -> present. No SDL or GL type appears here, so game
// code can include it.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/command_line.h"
#include "engine/core/color.h"
#include "engine/core/event_sink.h"
#include "engine/core/math.h"
#include "engine/core/screen.h"
#include "engine/core/signal.h"
#include "engine/scene/frame_renderer.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/window_view.h"

namespace kelvo {

struct AppConfig {
    std::string title = "KELVO";
    int window_scale = 2;  // initial window size in logical screens
    bool vsync = true;
    bool fullscreen = false;
    bool resizable = true;
    // Each frame one fixed step of game time (see App::set_fixed_step).
    bool fixed_step = false;
};

class App : public WindowView {
public:
    App(CommandLine cmd, AppConfig config = {});
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Opens the window and GL context. False (with a Spanish log line) when that is impossible.
    bool open_window();
    bool has_window() const override;
    // A window on a real display: false without one and under the offscreen or dummy video drivers.
    bool has_display() const override;

    SceneTree& tree() { return tree_; }
    const CommandLine& command_line() const { return cmd_; }

    void set_renderer(std::unique_ptr<FrameRenderer> r);
    FrameRenderer* renderer() const { return renderer_.get(); }
    void set_event_sink(std::unique_ptr<EventSink> s);
    EventSink* event_sink() const { return event_sink_.get(); }

    // Runs until the tree asks to quit or the window closes; returns the exit code.
    int run();
    // Every frame of `run` advances one fixed step of game time, however long it took to draw, and the
    // tree's clock follows the frames: a scripted run shows the same frames on any machine, and takes
    // the time its frames need, not the time they stand for. AppConfig::fixed_step asks for it.
    void set_fixed_step(bool on);
    bool fixed_step() const { return fixed_step_; }
    // One frame of the loop with a given delta (tests drive the loop with fixed frame times).
    void run_frame(double real_dt);
    void quit(int exit_code = 0) { tree_.quit(exit_code); }

    // --- window ---
    // Asks the display to pace the frames; where it cannot, vsync() reads false and the loop
    // sleeps to the display's rate instead.
    void set_vsync(bool on) override;
    bool vsync() const override { return vsync_; }
    // Before the window opens, decides how it opens.
    void set_fullscreen(bool on);
    bool is_fullscreen() const { return fullscreen_; }
    // What F11 does.
    void toggle_fullscreen() { set_fullscreen(!fullscreen_); }
    const Viewport& viewport() const override { return viewport_; }
    float pixels_per_logical_pixel() const { return viewport_.scale; }
    bool has_focus() const { return focused_; }
    // Frames shown in the last whole second.
    float fps() const override { return fps_; }
    // Times each frame's update and swap (for probes; the renderer times its own stages).
    void set_frame_timing(bool on) override { frame_timing_ = on; }
    // Milliseconds the last frame spent in the tree's steps and in the swap; 0 while not timing.
    double last_update_ms() const override { return last_update_ms_; }
    double last_swap_ms() const override { return last_swap_ms_; }
    // The colour shown where nothing is drawn.
    void set_clear_color(Color c) { clear_color_ = c; }

    // Logical-screen point from a window pixel (for touch and mouse).
    Vec2 window_to_logical(Vec2 window_px) const;

    Signal<bool> focus_changed;
    Signal<bool>& focus_signal() override { return focus_changed; }
    // Full screen was switched on or off (F11, or set_fullscreen with a new state).
    Signal<bool> fullscreen_changed;
    // The window's close button (or a quit signal from the system). With no slot connected, the
    // app quits; a connected slot decides (a confirmation screen, say).
    Signal<> close_requested;
    Signal<const Viewport&> resized;

private:
    void update_viewport();
    void pump_events();
    void draw_frame();
    // Shows the frame drawn last, if it waits, and readies the window for this one's drawing.
    void begin_window();
    void show_waiting_frame();
    static double elapsed_ms(uint64_t since);

    struct Window;
    CommandLine cmd_;
    AppConfig config_;
    SceneTree tree_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<FrameRenderer> renderer_;
    std::unique_ptr<EventSink> event_sink_;
    Viewport viewport_;
    Color clear_color_ = Color::from_rgba8(0xe9, 0xdf, 0xc8);
    bool vsync_ = true;
    bool fixed_step_ = false;
    double frame_cap_ = 0.0;  // seconds per frame when vsync was asked for and refused
    bool fullscreen_ = false;
    bool focused_ = true;
    float fps_ = 0.0f;
    int fps_frames_ = 0;
    double fps_time_ = 0.0;
    uint64_t last_counter_ = 0;
    bool frame_timing_ = false;
    double last_update_ms_ = 0.0;
    double last_swap_ms_ = 0.0;
    bool window_begun_ = false;   // this frame's drawing to the window has begun
    bool frame_waiting_ = false;  // drawn, not yet shown (see draw_frame)
};

}  // namespace kelvo
