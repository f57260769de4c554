/*
 * Turns a script into its edges, moves one edge at a time and asks the caller's check whether the
 * moved variant still passes. measure() takes the edges once and builds each variant from the
 * untouched script with shifted(), so shifts never add up. Shifting works on a frame-by-frame
 * copy, where an index is a frame number, and packs the copy back into a script.
 */
#include "game/devtools/route/input_margin.h"

#include <algorithm>
#include <set>

namespace kelvo {

namespace {

using Frames = std::vector<std::vector<std::string>>;

Frames frames_of(const InputScript& script) {
    Frames out;
    out.reserve(static_cast<size_t>(script.frame_count()));
    for (const InputScript::Run& r : script.runs())
        for (int i = 0; i < r.frames; ++i) out.push_back(r.held);
    return out;
}

InputScript script_of(const Frames& frames) {
    InputScript out;
    for (const std::vector<std::string>& held : frames) out.add(1, held);
    return out;
}

bool holds(const std::vector<std::string>& held, const std::string& action) {
    return std::find(held.begin(), held.end(), action) != held.end();
}

void set_held(std::vector<std::string>& held, const std::string& action, bool down) {
    auto it = std::find(held.begin(), held.end(), action);
    if (down && it == held.end()) held.push_back(action);
    if (!down && it != held.end()) held.erase(it);
}

}  // namespace

std::vector<InputEdge> InputMargin::edges(const InputScript& script) {
    std::set<std::string> actions;
    for (const InputScript::Run& r : script.runs()) actions.insert(r.held.begin(), r.held.end());
    std::vector<InputEdge> out;
    int frame = 0;
    // Null until the first run is done, so an action held from frame 0 counts as a press there.
    // The last run has no successor to be compared with, so what it holds gives no release.
    const std::vector<std::string>* before = nullptr;
    for (const InputScript::Run& r : script.runs()) {
        for (const std::string& a : actions) {
            const bool was = before && holds(*before, a);
            const bool is = holds(r.held, a);
            if (was != is) out.push_back(InputEdge{frame, a, is});
        }
        before = &r.held;
        frame += r.frames;
    }
    std::stable_sort(out.begin(), out.end(), [](const InputEdge& a, const InputEdge& b) {
        if (a.frame != b.frame) return a.frame < b.frame;
        if (a.press != b.press) return a.press;
        return a.action < b.action;
    });
    return out;
}

InputScript InputMargin::shifted(const InputScript& script, const InputEdge& edge, int shift) {
    Frames frames = frames_of(script);
    // A press at frame 10 moved by -2 puts the action down on frames 8 and 9. An edge at frame 0
    // has nothing before it, so its early variants equal the script.
    if (shift < 0) {
        // The new state comes in early: the frames before the edge take it.
        for (int f = std::max(0, edge.frame + shift); f < edge.frame && f < static_cast<int>(frames.size()); ++f)
            set_held(frames[static_cast<size_t>(f)], edge.action, edge.press);
    } else if (shift > 0) {
        // The old state lingers: the first frames after the edge keep it.
        const int end = edge.frame + shift;
        // Added frames start with nothing held, so a late release is the one action down past the
        // old end: a release at 10 in an 11-frame script, moved by 3, needs 13 frames.
        if (static_cast<int>(frames.size()) < end) frames.resize(static_cast<size_t>(end));
        for (int f = edge.frame; f < end; ++f) set_held(frames[static_cast<size_t>(f)], edge.action, !edge.press);
    }
    return script_of(frames);
}

InputMargin::Result InputMargin::measure(const InputScript& script, int most, const Check& passes) {
    Result result;
    const std::vector<InputEdge> all = edges(script);
    for (int shift = 1; shift <= most; ++shift) {
        for (const InputEdge& e : all) {
            for (int s : {-shift, shift}) {
                ++result.checks;
                if (passes(shifted(script, e, s))) continue;
                result.failed_edge = e;
                result.failed_shift = s;
                return result;
            }
        }
        // Set once each edge has passed both ways at this shift, so a failure at 3 frames leaves a
        // margin of 2.
        result.margin = shift;
    }
    return result;
}

}  // namespace kelvo
