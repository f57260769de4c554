/*
 * Measures the frame rate in real time and, during a probe, what the stages of sampled frames
 * cost. FpsMeter keeps the running counts, FrameCostMeter sums the costs, and FpsCounter feeds
 * both from process and owns the readout that F3 toggles. During a probe, process first counts the
 * frame just drawn, using the timing flag set one call earlier, and then decides whether the
 * coming frame is timed; swapping the two would pair costs with the wrong frame. The PROBE lines
 * are returned as text; nothing here prints them.
 */
#include "game/ui/fps_counter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/input/input_events.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/window_view.h"
#include "engine/ui/label.h"
#include "game/core/draw_order.h"
#include "game/ui/ui_text.h"

namespace kelvo {

namespace {
// The readout's distance from the top edge, in px.
constexpr float TOP = 4.0f;
}  // namespace

void FpsMeter::reset_window() {
    frames = 0;
    elapsed = 0.0;
    second_frames = 0;
    second_time = 0.0;
    // Infinity stands for no full slice yet; report and readout both test for it.
    lowest_slice = std::numeric_limits<double>::infinity();
    worst_ms = 0.0;
}

void FpsMeter::start_probe(double seconds, double warmup_seconds) {
    probe_seconds = seconds;
    warmup = warmup_seconds;
    probe_done = false;
    reset_window();
}

bool FpsMeter::step(double dt) {
    // Warm-up frames are left out whole, also the one that crosses zero: 0.05 s at 0.02 s a frame
    // drops three frames and counts from the fourth.
    if (warmup > 0.0) {
        warmup -= dt;
        return false;
    }
    ++frames;
    ++second_frames;
    elapsed += dt;
    second_time += dt;
    worst_ms = std::max(worst_ms, dt * 1000.0);
    // A slice closes on the first frame that reaches one second and is divided by its true length:
    // four frames of 0.3 s give 4 / 1.2 = 3.3 fps. A slice still open doesn't touch the minimum.
    if (second_time >= 1.0) {
        lowest_slice = std::min(lowest_slice, second_frames / second_time);
        second_frames = 0;
        second_time = 0.0;
    }
    if (probe_seconds > 0.0 && !probe_done && elapsed >= probe_seconds) probe_done = true;
    return true;
}

// The floor on the time makes the average 0, not a division by zero, before the first frame.
double FpsMeter::average() const { return frames / std::max(elapsed, 0.001); }

FpsReport FpsMeter::report() const {
    FpsReport r;
    r.seconds = elapsed;
    r.frames = frames;
    r.avg_fps = average();
    // A run shorter than one slice has no minimum of its own and reports its average.
    r.min_fps_1s_window = std::isinf(lowest_slice) ? r.avg_fps : lowest_slice;
    r.worst_frame_ms = worst_ms;
    r.min_fps_single_frame = 1000.0 / std::max(worst_ms, 0.001);
    return r;
}

std::string FpsMeter::readout(int platform_fps) const {
    char low[32];
    if (std::isinf(lowest_slice)) {
        std::snprintf(low, sizeof low, "\u2014");
    } else {
        // The platform counts its own second, ending now: the lowest rate seen includes it, so the
        // minimum never reads above the figure beside it.
        const double lowest = platform_fps > 0 ? std::min(lowest_slice, static_cast<double>(platform_fps)) : lowest_slice;
        // Rounded down, so 59.7 reads 59 and a dip isn't hidden; the small addition keeps a 60
        // that came out a hair under from reading 59.
        std::snprintf(low, sizeof low, "%.0f", std::floor(lowest + 1e-6));
    }
    char buf[160];
    std::snprintf(buf, sizeof buf, "FPS %d   m\u00edn %s   media %.0f   peor cuadro %.1f ms", platform_fps, low, average(),
                  worst_ms);
    return buf;
}

void FrameCostMeter::add(const FrameCost& c) {
    ++frames;
    for (int i = 0; i < FRAME_STAGE_COUNT; ++i) sum.stage_ms[i] += c.stage_ms[i];
    sum.update_ms += c.update_ms;
    sum.frame_ms += c.frame_ms;
    sum.quads += c.quads;
    sum.pixels += c.pixels;
    sum.draw_calls += c.draw_calls;
    // The whole frame is kept, so the stages in worst_line belong to one frame. The first frame is
    // always taken, and on a tie the earlier one stays.
    if (frames == 1 || c.frame_ms > worst.frame_ms) worst = c;
}

namespace {

// `format` goes to snprintf as it is, so it must take a name and then a double, and bring its own
// leading space to part the fields.
std::string stage_fields(const FrameCost& c, double divisor, const char* format) {
    std::string out;
    char buf[64];
    for (int i = 0; i < FRAME_STAGE_COUNT; ++i) {
        std::snprintf(buf, sizeof buf, format, FRAME_STAGE_NAMES[i], c.stage_ms[i] / divisor);
        out += buf;
    }
    std::snprintf(buf, sizeof buf, format, "update", c.update_ms / divisor);
    return out + buf;
}

}  // namespace

std::string FrameCostMeter::passes_line() const {
    const double n = std::max(frames, 1);
    char head[64];
    std::snprintf(head, sizeof head, "PROBE passes: frames=%d", frames);
    return head + stage_fields(sum, n, " %s_ms=%.2f");
}

std::string FrameCostMeter::worst_line() const {
    char head[64];
    std::snprintf(head, sizeof head, "PROBE worst: frame_ms=%.1f", worst.frame_ms);
    return head + stage_fields(worst, 1.0, " %s_ms=%.1f");
}

std::string FrameCostMeter::quads_line() const {
    const double n = std::max(frames, 1);
    char buf[160];
    std::snprintf(buf, sizeof buf, "PROBE quads: quads_per_frame=%.0f pixels_per_frame=%.0f draw_calls_per_frame=%.1f frames=%d",
                  sum.quads / n, sum.pixels / n, sum.draw_calls / n, frames);
    return buf;
}

FpsCounter::FpsCounter() : CanvasLayer(NAME, draw_order::canvas::FPS_COUNTER) {}

void FpsCounter::enter_tree() {
    if (label_) return;
    // Centred along the top edge: the HUD holds the top-left corner, the touch pills and the
    // hold-to-skip hint the top-right one.
    auto label = std::make_unique<Label>("", "Readout");
    // Both side anchors are in the middle with no width between them: the label grows both ways
    // from there and stays centred as its text changes length.
    label->set_anchor(Side::Left, 0.5f);
    label->set_anchor(Side::Right, 0.5f);
    label->set_anchor(Side::Top, 0.0f);
    label->set_anchor(Side::Bottom, 0.0f);
    label->set_offsets(0.0f, TOP, 0.0f, TOP);
    label->set_grow(GrowDirection::Both, GrowDirection::End);
    label->set_align(TextAlign::Center);
    label->set_font_size_override(12);
    label->set_color_override("font_color", UiText::CREAM);
    label->set_color_override("font_outline_color", UiText::INK);
    label->set_constant_override("outline_size", UiText::OUTLINE_PX);
    label->set_mouse_filter(MouseFilter::Ignore);
    label->set_visible(false);
    label_ = add_child(std::move(label));
}

void FpsCounter::start_probe(double seconds, double warmup, int timed_every) {
    meter.start_probe(seconds, warmup);
    costs_ = {};
    timed_every_ = timed_every > 0 ? timed_every : TIMED_EVERY;
    // Zero lets the call below time the very next frame.
    untimed_left_ = 0;
    if (label_) label_->set_visible(true);
    // The shell's clocks only read the time: they run every frame.
    if (WindowView* window = tree() ? tree()->window() : nullptr) window->set_frame_timing(true);
    time_next_frame();
}

void FpsCounter::time_next_frame() {
    bool timed = false;
    // Counts down to below zero and starts over: with timed_every_ at 4, one frame is timed and
    // the next three aren't. The probe tests come first, so the count rests once the probe is
    // done.
    if (meter.probe_seconds > 0.0 && !meter.probe_done && --untimed_left_ < 0) {
        timed = true;
        untimed_left_ = timed_every_ - 1;
    }
    timed_last_ = timed;
    if (auto* r = dynamic_cast<Renderer*>(tree() ? tree()->frame_capture() : nullptr)) r->set_timing(timed);
}

// The frame that `dt` measured is the one drawn last: its stages are what the renderer and the
// shell hold now, before this frame draws.
void FpsCounter::count_cost(double dt) {
    const WindowView* window = tree() ? tree()->window() : nullptr;
    const auto* r = dynamic_cast<const Renderer*>(tree() ? tree()->frame_capture() : nullptr);
    if (!window || !r) return;
    FrameCost c;
    const FrameStats& st = r->stats();
    for (int i = 0; i < FRAME_STAGE_COUNT; ++i) c.stage_ms[i] = st.timing.ms[i];
    // The swap is clocked by the window, apart from the renderer's stages, so it is added to
    // Present here.
    c.stage_ms[static_cast<int>(FrameStage::Present)] += window->last_swap_ms();
    c.update_ms = window->last_update_ms();
    c.frame_ms = dt * 1000.0;
    // Six indices to a quad, as two triangles: 120 indices are 20 quads.
    c.quads = static_cast<double>(st.indices) / 6.0;
    c.pixels = st.pixels;
    c.draw_calls = st.draw_calls;
    costs_.add(c);
}

bool FpsCounter::readout_visible() const { return label_ && label_->is_visible(); }

std::string FpsCounter::readout_text() const { return label_ ? label_->text() : std::string(); }

void FpsCounter::toggle_readout() {
    if (label_) label_->set_visible(!label_->is_visible());
    // The counts start over at each toggle, so a readout just opened doesn't carry the minimum and
    // worst frame from while it was hidden.
    meter.reset_window();
}

void FpsCounter::process(double dt) {
    // Frames are counted against real time: a hit stop or the slow aid shrinks the game's step,
    // which would read as a rate far above what the screen shows.
    const double real = tree() ? tree()->real_delta(dt) : dt;
    const bool counted = meter.step(real);
    if (meter.probe_seconds > 0.0) {
        // Only a frame drawn with the renderer's timing on is added; the frame that completes the
        // probe counts in the meter but not in the costs.
        if (counted && !meter.probe_done && timed_last_) count_cost(real);
        time_next_frame();
    }
    if (!counted) return;
    if (readout_visible()) {
        const WindowView* window = tree() ? tree()->window() : nullptr;
        label_->set_text(meter.readout(window ? static_cast<int>(std::lround(window->fps())) : 0));
    }
}

void FpsCounter::unhandled_input(InputEvent& event) {
    if (!can_process()) return;
    const auto* key = event_as<InputEventKey>(event);
    // Echoes are skipped, so holding F3 down toggles once.
    if (!key || !key->pressed || key->echo || key->key != Key::F3) return;
    toggle_readout();
    event.handled = true;
}

std::string FpsCounter::window_text(int width, int height) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%d, %d)", width, height);
    return buf;
}

std::string FpsCounter::probe_start_line(const std::string& window, const std::string& oil, const std::string& vsync) {
    return "PROBE start: window=" + window + " oil=" + oil + " vsync=" + vsync;
}

std::string FpsCounter::probe_result_line(const std::string& oil, int vsync, const std::string& window, const FpsReport& r) {
    // The line is cut at 319 characters, and the texts passed in count toward that.
    char buf[320];
    std::snprintf(buf, sizeof buf,
                  "PROBE result: oil=%s vsync=%d window=%s seconds=%.1f frames=%d avg_fps=%.1f min_fps_1s_window=%.1f "
                  "worst_frame_ms=%.1f min_fps_single_frame=%.1f",
                  oil.c_str(), vsync, window.c_str(), r.seconds, r.frames, r.avg_fps, r.min_fps_1s_window, r.worst_frame_ms,
                  r.min_fps_single_frame);
    return buf;
}

}  // namespace kelvo
