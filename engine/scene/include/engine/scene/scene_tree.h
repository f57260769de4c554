#pragma once
// SceneTree: the root, the services made before the first screen, groups, pause, the global time
// scale, deferred calls, and the main clock: a fixed 60 Hz step driven by an accumulator plus one
// frame step per frame, both in tree order.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/scene/node.h"

namespace kelvo {

class FrameCapture;
class SceneTreeTimer;
class WindowView;

class SceneTree : public DeferredQueue {
public:
    static constexpr int PHYSICS_TICKS_PER_SECOND = 60;
    static constexpr double FIXED_DT = 1.0 / PHYSICS_TICKS_PER_SECOND;
    // A frame that took longer than this many fixed steps drops the rest, so a stall cannot spiral.
    static constexpr int MAX_STEPS_PER_FRAME = 8;

    SceneTree();
    ~SceneTree() override;
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    Node* root() const { return root_.get(); }

    // --- services: children of the root, before the current scene, found by name from any node ---
    template <class T>
    T* add_service(std::unique_ptr<T> service) {
        T* raw = service.get();
        add_service_node(std::unique_ptr<Node>(std::move(service)));
        return raw;
    }
    void add_service_node(std::unique_ptr<Node> service);
    Node* service(std::string_view name) const;
    template <class T>
    T* service_as(std::string_view name) const {
        return dynamic_cast<T*>(service(name));
    }

    // --- current scene ---
    Node* current_scene() const { return current_scene_; }
    // Swaps the current scene at the end of the frame, freeing the previous one.
    void change_scene(std::unique_ptr<Node> scene);
    // Builds the scene through the factory (normally the class registry). False for an unknown id.
    bool change_scene_to(const std::string& id);
    using SceneFactory = std::function<std::unique_ptr<Node>(const std::string&)>;
    void set_scene_factory(SceneFactory factory) { scene_factory_ = std::move(factory); }
    // Applies a pending scene change now (tests; the main loop does it at the end of each frame).
    void flush_scene_change();

    // --- groups (members listed in the order they joined) ---
    std::vector<Node*> nodes_in_group(const std::string& group) const;
    Node* first_node_in_group(const std::string& group) const;
    bool has_group(const std::string& group) const;
    // Calls fn on every member; members freed or removed by an earlier call are skipped.
    void call_group(const std::string& group, const std::function<void(Node&)>& fn);
    template <class T>
    void call_group_as(const std::string& group, const std::function<void(T&)>& fn) {
        call_group(group, [&](Node& n) {
            if (auto* t = dynamic_cast<T*>(&n)) fn(*t);
        });
    }
    // Queues every member for freeing.
    void free_group(const std::string& group);

    // --- pause and time ---
    // Overlays pause on their own behalf: the tree stays paused while any owner holds it, so one
    // overlay closing never lets the game run under another. Holding twice is one hold. An owner
    // that leaves the tree lets go, and a scene change clears every hold.
    void pause(const Node* owner);
    // Lets go of `owner`'s hold; nothing when it held none.
    void unpause(const Node* owner);
    bool holds_pause(const Node* owner) const;
    // Paused by something other than `owner`: another owner, or the plain switch below.
    bool is_paused_by_other(const Node* owner) const;
    // The plain switch, held by no one (tests and tools); kept apart from the owners' holds.
    void set_paused(bool paused) { paused_ = paused; }
    bool is_paused() const { return paused_ || !pause_owners_.empty(); }
    // The factor on every node's time: the number of fixed steps per real second and the frame delta.
    void set_time_scale(double scale) { time_scale_ = scale < 0.0 ? 0.0 : scale; }
    double time_scale() const { return time_scale_; }
    // A scaled delta turned back into real seconds (scale taken as at least 0.01).
    double real_delta(double scaled) const { return scaled / (time_scale_ < 0.01 ? 0.01 : time_scale_); }

    // Game clock of unscaled frame deltas, in seconds.
    double unscaled_time() const { return unscaled_time_; }
    double last_real_frame_delta() const { return last_real_dt_; }
    // Uptime since the tree was made: wall-clock time, or with the step clock the unscaled time the
    // frames advanced, so that what animates by it plays the same on a busy machine.
    double uptime_seconds() const;
    int64_t uptime_msec() const;
    int64_t uptime_usec() const;
    // The uptime follows the frames' deltas instead of the wall clock (scripted runs on a fixed step).
    void use_step_clock(bool on) { step_clock_ = on; }
    bool uses_step_clock() const { return step_clock_; }
    // Sets the game clock, the uptime and the frame counts back to where a new tree has them, so that a
    // development run opening scene after scene draws each one as it would draw it alone.
    void restart_clock();
    uint64_t physics_frames() const { return physics_frames_; }
    uint64_t process_frames() const { return process_frames_; }
    // Fraction of a fixed step left in the accumulator (for interpolation).
    double physics_interpolation_fraction() const { return accumulator_ / FIXED_DT; }

    // --- the loop ---
    // One frame of `real_dt` unscaled seconds: fixed steps, frame step, deferred calls, frees,
    // scene change. Returns the number of fixed steps run.
    int advance(double real_dt);
    // One fixed step now, regardless of the accumulator (tests and scripted runs).
    void step_physics();
    // One frame step of `dt` scaled seconds, without fixed steps.
    void step_frame(double dt);
    // Runs deferred calls (in the order they were queued) and pending frees.
    void flush_deferred();

    void push_deferred(std::function<void()> call) override { deferred_.push_back(std::move(call)); }
    void call_deferred(std::function<void()> call) { push_deferred(std::move(call)); }

    // One-shot timer owned by the tree; fires `timeout` once. Paused with the tree unless told otherwise.
    std::shared_ptr<SceneTreeTimer> create_timer(double seconds, bool process_always = true, bool ignore_time_scale = false);

    // --- input ---
    // Three stages: input() on nodes (reverse tree order), the interface, unhandled_input().
    void push_input(InputEvent& event);
    using GuiInputHandler = std::function<void(InputEvent&)>;
    void set_gui_input_handler(GuiInputHandler handler) { gui_handler_ = std::move(handler); }

    // --- frames ---
    // What draws this tree, for screenshots; null without a renderer. Not owned.
    FrameCapture* frame_capture() const { return frame_capture_; }
    void set_frame_capture(FrameCapture* capture) { frame_capture_ = capture; }
    // The window that shows this tree; null without one. Not owned.
    WindowView* window() const { return window_; }
    void set_window(WindowView* window) { window_ = window; }

    // --- quitting ---
    void quit(int exit_code = 0) {
        quit_requested_ = true;
        exit_code_ = exit_code;
    }
    bool quit_requested() const { return quit_requested_; }
    int exit_code() const { return exit_code_; }

    // Fired before each fixed step's nodes, after them (the physics world resolves areas here),
    // and before each frame step.
    Signal<> physics_frame;
    Signal<double> physics_stepped;
    Signal<> process_frame;
    Signal<Node*> node_added;
    Signal<Node*> node_removed;

    // Tree order (pre-order) of nodes below `from`, skipping suspended subtrees.
    void collect_tree_order(Node* from, std::vector<Node*>& out) const;

private:
    friend class Node;
    void group_join(Node* n, const std::string& group);
    void group_leave(Node* n, const std::string& group);
    void queue_delete(Node* n) { free_queue_.push_back(n->lifetime()), free_ptrs_.push_back(n); }
    // Nodes that left the tree (or died) while a step iterates are skipped for the rest of it.
    void note_exited(Node* n);
    bool has_exited(Node* n) const;
    void run_step(bool physics, double dt);
    void flush_frees();
    void tick_timers(double scaled_dt, double real_dt);

    std::unique_ptr<Node> root_;
    Node* current_scene_ = nullptr;
    std::unique_ptr<Node> pending_scene_;
    bool scene_change_pending_ = false;
    SceneFactory scene_factory_;
    std::map<std::string, std::vector<Node*>, std::less<>> groups_;
    std::vector<std::function<void()>> deferred_;
    std::vector<std::weak_ptr<void>> free_queue_;
    std::vector<Node*> free_ptrs_;
    std::vector<std::shared_ptr<SceneTreeTimer>> timers_;
    std::vector<Node*> scratch_;
    std::unordered_set<Node*> exited_during_iteration_;
    int iterating_ = 0;
    GuiInputHandler gui_handler_;
    bool paused_ = false;
    // Few at a time (one overlay, rarely two): a vector is the cheapest set.
    std::vector<const Node*> pause_owners_;
    double time_scale_ = 1.0;
    double accumulator_ = 0.0;
    double unscaled_time_ = 0.0;
    double last_real_dt_ = 0.0;
    uint64_t physics_frames_ = 0;
    uint64_t process_frames_ = 0;
    FrameCapture* frame_capture_ = nullptr;
    WindowView* window_ = nullptr;
    bool quit_requested_ = false;
    int exit_code_ = 0;
    std::chrono::steady_clock::time_point start_;
    bool step_clock_ = false;
};

// A one-shot timer owned by the tree (see SceneTree::create_timer).
class SceneTreeTimer {
public:
    double time_left = 0.0;
    bool process_always = true;
    bool ignore_time_scale = false;
    Signal<> timeout;
};

// The service `T` (found under T::NAME) of the tree `from` is in; null outside a tree or when the
// tree has none. Services wrap this in a static `of()`.
template <class T>
T* service_of(const Node* from) {
    return from && from->tree() ? from->tree()->service_as<T>(T::NAME) : nullptr;
}

}  // namespace kelvo
