// The result screen (its time format, the ways it is dismissed and when) and the frame-rate
// counter (its measurement, the probe and its lines, F3).

#include <gtest/gtest.h>

#include "engine/input/input_events.h"
#include "engine/render/renderer.h"
#include "game/ui/fps_counter.h"
#include "game/ui/hud.h"
#include "game/ui/restored_screen.h"
#include "tests/game/ui/screen_fixture.h"

namespace kelvo {
namespace {

using test::ScreenTest;

// The cases pin the rounding to whole seconds before the split into minutes: 59.5 s becomes 60 s
// and reads "01:00", while 0.49 s stays at "00:00". Minutes are never carried into hours, so 6000
// s reads "100:00", and the text may grow past five characters.
TEST(RestoredScreenFormat, TimeAsMinutesAndSeconds) {
    struct Case {
        double seconds;
        const char* text;
    };
    for (const Case c : {Case{0.0, "00:00"}, Case{59.5, "01:00"}, Case{61.2, "01:01"}, Case{3600.0, "60:00"},
                         Case{6000.0, "100:00"}, Case{0.49, "00:00"}})
        EXPECT_EQ(RestoredScreen::format_time(c.seconds), c.text) << c.seconds;
}

// Holds one result screen in a bare level and records what a listener sees at the moment
// `finished` is emitted, which the tests can't read afterwards from the screen's final state
// alone.
class RestoredTest : public ScreenTest {
protected:
    RestoredScreen* open_screen() {
        start();
        auto level = std::make_unique<Node>("Nivel");
        screen = level->add<RestoredScreen>();
        tree.change_scene(std::move(level));
        tree.flush_scene_change();
        frame();
        // The pause and the open state are sampled inside the handler, so the checks on them
        // depend on the order in which the screen closes, unpauses and emits.
        screen->finished.connect([this] {
            ++finished;
            paused_at_finish = tree.is_paused();
            open_at_finish = screen->is_open();
        });
        return screen;
    }
    void touch_at(Vec2 p) {
        InputEventTouch t;
        // The release copies the press, keeping its finger and position so that the two form one
        // tap. Both are parsed before the single frame that follows.
        t.finger = 0;
        t.pressed = true;
        t.position = p;
        input->parse_event(t);
        InputEventTouch up = t;
        up.pressed = false;
        input->parse_event(up);
        frame();
    }
    RestoredScreen* screen = nullptr;
    int finished = 0;
    // Both flags start at the value the tests reject, so a signal that never arrives can't pass
    // for a correct one.
    bool paused_at_finish = true;
    bool open_at_finish = true;
};

TEST_F(RestoredTest, ShowsTheResultAndPauses) {
    open_screen();
    EXPECT_FALSE(screen->is_open());
    screen->show_result(61.2, 3);
    EXPECT_TRUE(screen->is_open());
    EXPECT_TRUE(tree.is_paused());
    EXPECT_EQ(screen->result_text(), "Tiempo: 01:01    Muertes: 3");
    EXPECT_EQ(screen->button_text(), "Volver al selector");
    EXPECT_FALSE(screen->reward_label()->is_visible());
    // Closes the first result so that the second starts from a closed screen. The first call gave
    // no reward text and its label stayed hidden; the second gives one and must show it.
    screen->press_continue();
    screen->show_result(10.0, 0, "Pigmento obtenido: Lavado");
    EXPECT_TRUE(screen->reward_label()->is_visible());
    EXPECT_EQ(screen->reward_text(), "Pigmento obtenido: Lavado");
}

TEST_F(RestoredTest, TapsCountOnlyAfterTheDelayInRealTime) {
    open_screen();
    struct Case {
        double scale;
        double wait;
        bool dismissed;
    };
    // The waits bracket the delay: 0.2 s (12 frames) is too early and 0.4 s (24 frames) is enough.
    // At scale 0.8 those 24 frames are only 0.32 s of game time, yet the outcome must be the same
    // as at full speed.
    for (const Case c : {Case{1.0, 0.2, false}, Case{1.0, 0.4, true}, Case{0.8, 0.2, false}, Case{0.8, 0.4, true}}) {
        finished = 0;
        tree.set_time_scale(c.scale);
        screen->show_result(5.0, 0);
        run_for(c.wait);
        touch_at({320.0f, 40.0f});
        EXPECT_EQ(!screen->is_open(), c.dismissed) << c.scale << " " << c.wait;
        EXPECT_EQ(finished, c.dismissed ? 1 : 0);
        // A refused tap leaves the screen open, so it is closed here for the next case. The
        // `finished` this emits is wiped by the reset at the top of the loop.
        if (screen->is_open()) screen->press_continue();
    }
}

TEST_F(RestoredTest, ButtonAndBackDismissOnceAndUnpause) {
    open_screen();
    screen->show_result(5.0, 1);
    frame();
    // Accept on the focused button works at once.
    EXPECT_TRUE(screen->button()->has_focus());
    tap("ui_accept");
    EXPECT_FALSE(screen->is_open());
    EXPECT_EQ(finished, 1);
    // By the time the signal goes out the screen is closed and the tree runs again, so a listener
    // may act on the tree without undoing the pause itself.
    EXPECT_FALSE(paused_at_finish);
    EXPECT_FALSE(open_at_finish);
    EXPECT_FALSE(tree.is_paused());
    tap("ui_accept");
    EXPECT_EQ(finished, 1);

    // Unlike accept on the button, a back request obeys the same delay as a tap: the one sent
    // straight after showing is ignored, and the one sent 0.4 s later dismisses.
    screen->show_result(5.0, 1);
    back_request();
    EXPECT_TRUE(screen->is_open());
    run_for(0.4);
    back_request();
    EXPECT_FALSE(screen->is_open());
    EXPECT_EQ(finished, 2);
}

TEST(FpsMeter, WarmUpSlicesAndProbe) {
    FpsMeter m;
    // Nothing counted yet.
    FpsReport r = m.report();
    EXPECT_EQ(r.frames, 0);
    EXPECT_DOUBLE_EQ(r.seconds, 0.0);
    EXPECT_DOUBLE_EQ(r.avg_fps, 0.0);
    EXPECT_DOUBLE_EQ(r.min_fps_1s_window, 0.0);
    // With no frame measured this figure is a very large finite number, not zero like the
    // averages, so code reading it must look at `frames` first.
    EXPECT_DOUBLE_EQ(r.min_fps_single_frame, 1000000.0);

    // One 50 ms frame.
    m.step(0.05);
    r = m.report();
    EXPECT_DOUBLE_EQ(r.worst_frame_ms, 50.0);
    EXPECT_DOUBLE_EQ(r.min_fps_single_frame, 20.0);
    // 0.05 s is far short of a full one-second slice, so the report falls back to the average for
    // the window minimum, while the readout shows a dash in its place.
    EXPECT_DOUBLE_EQ(r.min_fps_1s_window, r.avg_fps);
    EXPECT_EQ(m.readout(60), "FPS 60   m\u00edn \u2014   media 20   peor cuadro 50.0 ms");

    // A probe of 10 s: two seconds of warm-up count nothing, then ten counted seconds finish it.
    m.start_probe(10.0);
    // 1/32 is exact in binary, so 64 steps add up to exactly 2 s and 320 to exactly 10 s. A step
    // such as 1/60 could drift and move the end of the probe by a frame.
    const double dt = 1.0 / 32.0;
    for (int i = 0; i < 64; ++i) EXPECT_FALSE(m.step(dt));
    EXPECT_EQ(m.frames, 0);
    int n = 0;
    // The bound on `n` keeps a probe that never finishes from hanging the test; the count of 320
    // (10 s at 32 frames a second) then fails instead.
    while (!m.probe_done && n < 10000) {
        m.step(dt);
        ++n;
    }
    EXPECT_EQ(n, 320);
    r = m.report();
    EXPECT_NEAR(r.seconds, 10.0, 1e-6);
    EXPECT_NEAR(r.avg_fps, 32.0, 1e-6);
    EXPECT_NEAR(r.min_fps_1s_window, 32.0, 1e-6);
    // The worst frame is now 31.25 ms, printed as 31.2, and not the 50 ms measured earlier:
    // starting a probe drops what came before it.
    EXPECT_EQ(m.readout(0).rfind("FPS 0   m\u00edn 32   media 32   peor cuadro 31.2 ms", 0), 0u);
}

TEST(FpsMeter, ProbeLines) {
    FpsReport r;
    r.seconds = 10.04;
    r.frames = 600;
    r.avg_fps = 59.76;
    r.min_fps_1s_window = 58.0;
    // Exactly halfway between two tenths and exact in binary, so printing it to one decimal goes
    // to the even digit, 21.2. The other figures round plainly, as 59.76 to 59.8.
    r.worst_frame_ms = 21.25;
    r.min_fps_single_frame = 47.06;
    const std::string window = FpsCounter::window_text(1280, 720);
    EXPECT_EQ(window, "(1280, 720)");
    EXPECT_EQ(FpsCounter::probe_start_line(window, "on", "1"), "PROBE start: window=(1280, 720) oil=on vsync=1");
    EXPECT_EQ(FpsCounter::probe_result_line("fast", 0, window, r),
              "PROBE result: oil=fast vsync=0 window=(1280, 720) seconds=10.0 frames=600 avg_fps=59.8 "
              "min_fps_1s_window=58.0 worst_frame_ms=21.2 min_fps_single_frame=47.1");
}

class FpsTest : public ScreenTest {};

// The costs lines: per-frame means of each stage, and the single costliest frame's breakdown.
TEST(FrameCostMeter, MeansAndTheWorstFrame) {
    FrameCostMeter m;
    FrameCost quick;
    quick.stage_ms[static_cast<int>(FrameStage::World)] = 2.0;
    quick.stage_ms[static_cast<int>(FrameStage::Post)] = 3.0;
    quick.frame_ms = 6.0;
    quick.quads = 100;
    quick.pixels = 1000;
    quick.draw_calls = 10;
    // Copied from `quick`, so the stall differs only in the bake, the update and the frame total,
    // and the means of the quads, pixels and draw calls stay at the same values.
    FrameCost stall = quick;
    stall.stage_ms[static_cast<int>(FrameStage::Bake)] = 40.0;
    stall.update_ms = 4.0;
    stall.frame_ms = 50.0;
    m.add(quick);
    // The stall sits between two quick frames, so keeping merely the first or the last frame would
    // not pass for the worst. The means divide by all three: 40 / 3 gives 13.33 ms of bake and 4 /
    // 3 gives 1.33 ms of update.
    m.add(stall);
    m.add(quick);
    EXPECT_EQ(m.passes_line(),
              "PROBE passes: frames=3 world_ms=2.00 backdrop_ms=0.00 post_ms=3.00 overlays_ms=0.00 present_ms=0.00 "
              "bake_ms=13.33 update_ms=1.33");
    EXPECT_EQ(m.worst_line(),
              "PROBE worst: frame_ms=50.0 world_ms=2.0 backdrop_ms=0.0 post_ms=3.0 overlays_ms=0.0 present_ms=0.0 bake_ms=40.0 "
              "update_ms=4.0");
    EXPECT_EQ(m.quads_line(), "PROBE quads: quads_per_frame=100 pixels_per_frame=1000 draw_calls_per_frame=10.0 frames=3");
    // An empty meter must print zeros, not the result of dividing by no frames.
    EXPECT_EQ(FrameCostMeter{}.quads_line(),
              "PROBE quads: quads_per_frame=0 pixels_per_frame=0 draw_calls_per_frame=0.0 frames=0");
}

TEST_F(FpsTest, F3TogglesAndRestartsTheWindowButNotWhilePaused) {
    start();
    auto level = std::make_unique<Node>("Nivel");
    auto* fps = level->add<FpsCounter>();
    tree.change_scene(std::move(level));
    tree.flush_scene_change();
    frame();
    // Press and release are parsed without running a frame, so the checks right after a call see
    // the effect of the key alone, with no time added to the meter.
    auto f3 = [&] {
        InputEventKey k;
        k.key = Key::F3;
        k.physical = Scan::F3;
        k.pressed = true;
        input->parse_event(k);
        k.pressed = false;
        input->parse_event(k);
    };
    EXPECT_FALSE(fps->readout_visible());
    // The zero leaves out the warm-up, so measuring starts at once: after half a second over 0.4 s
    // is already counted. Starting a probe also shows the readout.
    fps->start_probe(1.0, 0.0);
    EXPECT_TRUE(fps->readout_visible());
    run_for(0.5);
    EXPECT_GT(fps->meter.elapsed, 0.4);
    f3();
    EXPECT_FALSE(fps->readout_visible());
    EXPECT_EQ(fps->meter.elapsed, 0.0);
    run_for(0.5);
    EXPECT_FALSE(fps->probe_done());
    f3();
    // The second F3 starts the window again, so 0.6 s is not yet the full second and 1.1 s is. Had
    // the half second before the key been kept, 0.5 + 0.6 would have finished the probe here.
    run_for(0.6);
    EXPECT_FALSE(fps->probe_done());
    run_for(0.5);
    EXPECT_TRUE(fps->probe_done());
    EXPECT_NE(fps->readout_text().find("media 60"), std::string::npos) << fps->readout_text();

    // Paused, it neither measures nor answers F3.
    tree.pause(tree.current_scene());
    const double before = fps->meter.elapsed;
    f3();
    run_for(0.2);
    EXPECT_TRUE(fps->readout_visible());
    EXPECT_EQ(fps->meter.elapsed, before);
    tree.unpause(tree.current_scene());
}

// Timing a frame's stages finishes the GL work around each pass, so the probe times only one
// frame in N: timed every frame, it would slow the rate it reports. Once it is done, none.
TEST_F(FpsTest, TheProbeTimesOneFrameInNAndStopsWhenDone) {
    start();
    auto renderer = Renderer::create_null(false);
    tree.set_frame_capture(renderer.get());
    auto level = std::make_unique<Node>("Nivel");
    auto* fps = level->add<FpsCounter>();
    tree.change_scene(std::move(level));
    tree.flush_scene_change();
    frame();
    struct Case {
        int every;
        int expected_timed;  // of the 60 frames after the start
    };
    // The start frame counts as timed, so N = 4 gives frames 0, 4, ... 56, which is 15 of 60. Zero
    // selects `TIMED_EVERY`; the integer division plus one is the right count only while that
    // constant does not divide 60.
    for (const Case c : {Case{4, 15}, Case{1, 60}, Case{0, 60 / FpsCounter::TIMED_EVERY + 1}}) {
        fps->start_probe(1.5, 0.0, c.every);
        // Timing is already decided when the probe starts, so the first sample is taken before any
        // frame runs and the loop adds the other 59. They last under a second, inside the probe's
        // 1.5 s, so its end can't cut the count short.
        std::string pattern = renderer->timing() ? "x" : ".";
        int timed = renderer->timing() ? 1 : 0;
        for (int i = 1; i < 60; ++i) {
            frame();
            pattern += renderer->timing() ? "x" : ".";
            timed += renderer->timing() ? 1 : 0;
        }
        EXPECT_EQ(timed, c.expected_timed) << "every " << c.every << ": " << pattern;
        if (c.every == 4) EXPECT_EQ(pattern.substr(0, 9), "x...x...x");
        // 59 + 36 frames come to about 1.58 s, just past the probe's end.
        run_for(0.6);
        EXPECT_TRUE(fps->probe_done());
        EXPECT_FALSE(renderer->timing());
    }
    // The renderer is local to the test and dies before the fixture's tree, so the tree has to
    // drop its pointer first.
    tree.set_frame_capture(nullptr);
}

TEST(FpsMeter, TheMinimumNeverReadsAboveTheFigureBesideIt) {
    // Slices at 61 frames a second while the platform's own second says 60.
    FpsMeter m;
    // 130 frames last about 2.1 s, enough to complete one-second slices. The stored minimum stays
    // at 61; only the readout lowers it to the figure passed in, so 60 shows 60 and 62 shows 61.
    for (int i = 0; i < 130; ++i) m.step(1.0 / 61.0);
    ASSERT_NEAR(m.lowest_slice, 61.0, 0.01);
    EXPECT_EQ(m.readout(60).rfind("FPS 60   m\u00edn 60   ", 0), 0u) << m.readout(60);
    EXPECT_EQ(m.readout(62).rfind("FPS 62   m\u00edn 61   ", 0), 0u) << m.readout(62);
}

TEST_F(FpsTest, TheReadoutStandsClearOfTheHudAndCountsRealTime) {
    start();
    auto level = std::make_unique<Node>("Nivel");
    auto* hud = level->add<Hud>();
    auto* fps = level->add<FpsCounter>();
    tree.change_scene(std::move(level));
    tree.flush_scene_change();
    frame();
    hud->health = hud->max_health = 8;
    fps->toggle_readout();
    // A hit stop holds the game's time nearly still; the screen still shows 60 frames a second.
    tree.set_time_scale(0.05);
    run_for(2.0);
    tree.set_time_scale(1.0);
    // The 120 frames carry only 0.1 s of game time at this scale. Measured on that clock the
    // average would come out near 1200 instead of 60.
    EXPECT_NEAR(fps->meter.elapsed, 2.0, 0.05);
    EXPECT_NEAR(fps->meter.average(), 60.0, 1.0);
    frame();
    const auto* readout = dynamic_cast<const Control*>(fps->find_child("Readout", true));
    const auto* column = dynamic_cast<const Control*>(hud->find_child("Column", true));
    ASSERT_TRUE(readout && column);
    ASSERT_FALSE(fps->readout_text().empty());
    EXPECT_FALSE(readout->global_rect().intersects(column->global_rect()))
        << readout->global_rect().position.x << "," << readout->global_rect().position.y;
    // A readout with no size would stay clear of the column without proving anything, so its width
    // is checked too.
    EXPECT_GT(readout->global_rect().size.x, 100.0f);
}

}  // namespace
}  // namespace kelvo
