/*
 * Runs the frame loop and the tree-wide lists behind it. advance() turns real time into fixed
 * steps and one frame step, then runs deferred calls, pending frees and last the scene change, so
 * the current scene is swapped outside any node iteration. Node callbacks may remove or free other
 * nodes at any moment; loops over nodes therefore work on snapshots and check each entry, by weak
 * reference or by the set of exited nodes, before using it.
 */
#include "engine/scene/scene_tree.h"

#include <algorithm>

#include "engine/core/log.h"

namespace kelvo {

SceneTree::SceneTree() : root_(std::make_unique<Node>("root")), start_(std::chrono::steady_clock::now()) {
    // The root enters at once, so whatever is added to it later enters and is readied right away.
    root_->propagate_enter(this);
    root_->propagate_ready();
}

SceneTree::~SceneTree() {
    if (root_) {
        // The nodes must go while the tree's lists still exist. root_ is declared before groups_
        // and pause_owners_, so default destruction would take it down after the lists its nodes
        // unlist themselves from.
        root_->propagate_exit();
        root_.reset();
    }
    timers_.clear();
}

void SceneTree::add_service_node(std::unique_ptr<Node> service) {
    Node* raw = service.get();
    // Enters and readies the service before it is moved. A second service of the same name gets a
    // suffix, so lookups by the plain name keep finding the first.
    root_->add_child_node(std::move(service));
    // Services stay ahead of the current scene in tree order.
    if (current_scene_) root_->move_child(raw, current_scene_->index_in_parent());
}

Node* SceneTree::service(std::string_view name) const {
    // The current scene is also a child of the root and is skipped, so a scene can't pass for a
    // service by its name.
    for (const auto& c : root_->children())
        if (c->name() == name && c.get() != current_scene_) return c.get();
    return nullptr;
}

void SceneTree::change_scene(std::unique_ptr<Node> scene) {
    // A second call before the flush replaces, and so destroys, the scene that was waiting. A null
    // scene leaves the tree with no current scene.
    pending_scene_ = std::move(scene);
    scene_change_pending_ = true;
}

bool SceneTree::change_scene_to(const std::string& id) {
    std::unique_ptr<Node> scene = scene_factory_ ? scene_factory_(id) : nullptr;
    // On failure the current scene and any change already waiting stay as they were.
    if (!scene) {
        log_error("SceneTree: no hay escena registrada con el id «%s».", id.c_str());
        return false;
    }
    change_scene(std::move(scene));
    return true;
}

void SceneTree::flush_scene_change() {
    if (!scene_change_pending_) return;
    // Cleared first, so that a change_scene call from the new scene's enter or ready code is kept
    // for the next flush.
    scene_change_pending_ = false;
    // A hold belongs to the screen that made it; the next screen starts running.
    pause_owners_.clear();
    if (current_scene_) {
        Node* old = current_scene_;
        current_scene_ = nullptr;
        old->free_now();
    }
    if (pending_scene_) {
        Node* raw = pending_scene_.get();
        // Set before the scene enters, so its enter_tree() and ready() already see it as the
        // current scene.
        current_scene_ = raw;
        root_->add_child_node(std::move(pending_scene_));
    }
}

void SceneTree::pause(const Node* owner) {
    // Owners are only compared by address, never dereferenced here.
    if (owner && !holds_pause(owner)) pause_owners_.push_back(owner);
}

void SceneTree::unpause(const Node* owner) { std::erase(pause_owners_, owner); }

bool SceneTree::holds_pause(const Node* owner) const {
    return std::find(pause_owners_.begin(), pause_owners_.end(), owner) != pause_owners_.end();
}

bool SceneTree::is_paused_by_other(const Node* owner) const {
    if (paused_) return true;
    for (const Node* n : pause_owners_)
        if (n != owner) return true;
    return false;
}

std::vector<Node*> SceneTree::nodes_in_group(const std::string& group) const {
    auto it = groups_.find(group);
    // Returns a copy, so callers may change the group while walking it.
    return it == groups_.end() ? std::vector<Node*>{} : it->second;
}

Node* SceneTree::first_node_in_group(const std::string& group) const {
    auto it = groups_.find(group);
    return (it == groups_.end() || it->second.empty()) ? nullptr : it->second.front();
}

bool SceneTree::has_group(const std::string& group) const {
    auto it = groups_.find(group);
    return it != groups_.end() && !it->second.empty();
}

void SceneTree::call_group(const std::string& group, const std::function<void(Node&)>& fn) {
    auto it = groups_.find(group);
    if (it == groups_.end()) return;
    std::vector<WeakRef<Node>> members;
    members.reserve(it->second.size());
    for (Node* n : it->second) members.emplace_back(n);
    for (auto& ref : members) {
        Node* n = ref.get();
        // Checked at each turn, because an earlier call may have freed a member or taken it out of
        // the tree or the group. Nodes that join during the calls are not visited.
        if (!n || !n->is_inside_tree() || !n->is_in_group(group)) continue;
        fn(*n);
    }
}

void SceneTree::free_group(const std::string& group) {
    // Members are inside the tree, so queue_free only queues them and the copied pointers hold
    // through the loop.
    for (Node* n : nodes_in_group(group)) n->queue_free();
}

void SceneTree::group_join(Node* n, const std::string& group) {
    auto& list = groups_[group];
    if (std::find(list.begin(), list.end(), n) == list.end()) list.push_back(n);
}

void SceneTree::group_leave(Node* n, const std::string& group) {
    auto it = groups_.find(group);
    if (it == groups_.end()) return;
    // The entry stays in the map even when its list becomes empty, which is why the lookups above
    // test for both.
    std::erase(it->second, n);
}

void SceneTree::note_exited(Node* n) {
    if (iterating_ > 0) exited_during_iteration_.insert(n);
}

bool SceneTree::has_exited(Node* n) const { return !exited_during_iteration_.empty() && exited_during_iteration_.count(n) > 0; }

void SceneTree::restart_clock() {
    // Timers, pause, the time scale and queued calls are left as they are.
    unscaled_time_ = 0.0;
    accumulator_ = 0.0;
    last_real_dt_ = 0.0;
    physics_frames_ = 0;
    process_frames_ = 0;
    start_ = std::chrono::steady_clock::now();
}

double SceneTree::uptime_seconds() const {
    if (step_clock_) return unscaled_time_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}
int64_t SceneTree::uptime_msec() const {
    // Truncates to whole units: 1.2345 s gives 1234 ms.
    if (step_clock_) return static_cast<int64_t>(unscaled_time_ * 1e3);
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
}
int64_t SceneTree::uptime_usec() const {
    if (step_clock_) return static_cast<int64_t>(unscaled_time_ * 1e6);
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
}

namespace {

// Must agree with the switch in Node::can_process, which input uses. Inherit is resolved before
// this is called.
bool mode_runs(ProcessMode mode, bool paused) {
    switch (mode) {
        case ProcessMode::Always:
            return true;
        case ProcessMode::Pausable:
            return !paused;
        case ProcessMode::WhenPaused:
            return paused;
        default:
            return false;
    }
}

// Pre-order walk that resolves inherited process modes on the way down.
void collect_runnable(Node* n, ProcessMode inherited, bool paused, bool physics, std::vector<Node*>& out, bool& any_priority) {
    if (n->is_suspended()) return;
    ProcessMode mode = n->process_mode() == ProcessMode::Inherit ? inherited : n->process_mode();
    bool wanted = physics ? n->is_physics_processing() : n->is_processing();
    // A node that doesn't run still has its children visited: under a paused parent, a child set
    // to Always goes on running.
    if (wanted && mode_runs(mode, paused)) {
        out.push_back(n);
        if (n->process_priority() != 0) any_priority = true;
    }
    for (const auto& c : n->children()) collect_runnable(c.get(), mode, paused, physics, out, any_priority);
}

void collect_all(Node* n, std::vector<Node*>& out) {
    if (n->is_suspended()) return;
    out.push_back(n);
    for (const auto& c : n->children()) collect_all(c.get(), out);
}

}  // namespace

void SceneTree::collect_tree_order(Node* from, std::vector<Node*>& out) const { collect_all(from, out); }

void SceneTree::run_step(bool physics, double dt) {
    std::vector<Node*> list;
    list.swap(scratch_);  // reuse the buffer; nested steps (none expected) get a fresh one
    list.clear();
    bool any_priority = false;
    // The pause state is read once here, so a node that pauses the tree takes effect from the next
    // step on. Nodes added during the step also wait for the next one.
    collect_runnable(root_.get(), ProcessMode::Pausable, is_paused(), physics, list, any_priority);
    // Lower priorities run first, and the stable sort keeps tree order among equals. With every
    // priority at 0 the list is already in order.
    if (any_priority)
        std::stable_sort(list.begin(), list.end(),
                         [](Node* a, Node* b) { return a->process_priority() < b->process_priority(); });
    ++iterating_;
    for (Node* n : list) {
        // has_exited must come first: it only compares the address, while the other tests read a
        // node that may be destroyed.
        if (has_exited(n) || !n->is_inside_tree() || n->is_suspended_in_tree()) continue;
        if (physics)
            n->physics_process(dt);
        else
            n->process(dt);
    }
    // Only the outermost step clears the set, since an enclosing step still needs it.
    if (--iterating_ == 0) exited_during_iteration_.clear();
    scratch_.swap(list);
}

void SceneTree::flush_frees() {
    if (free_queue_.empty()) return;
    std::vector<std::weak_ptr<void>> tokens;
    std::vector<Node*> ptrs;
    // Both queues are swapped out together, as they match index by index. Nodes queued while these
    // are freed wait for the next flush.
    tokens.swap(free_queue_);
    ptrs.swap(free_ptrs_);
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].expired()) continue;  // already gone with a freed ancestor
        Node* n = ptrs[i];
        if (n->parent()) n->free_now();
    }
}

void SceneTree::step_physics() {
    physics_frame.emit();
    run_step(true, FIXED_DT);
    // Emitted once the nodes have moved and before the frees, so listeners see this step's final
    // state.
    physics_stepped.emit(FIXED_DT);
    flush_frees();
    ++physics_frames_;
}

void SceneTree::step_frame(double dt) {
    process_frame.emit();
    run_step(false, dt);
    // At a scale of 0.5 a delta of 0.008 gives timers that ignore the scale 0.016. Timers tick
    // after the nodes, so one created in process() already counts this frame.
    tick_timers(dt, real_delta(dt));
    flush_frees();
    ++process_frames_;
}

void SceneTree::tick_timers(double scaled_dt, double real_dt) {
    if (timers_.empty()) return;
    // Timers fire only after the loop, because a handler may call create_timer, and growing
    // timers_ would invalidate the iterator. The overshoot is dropped: 0.02 s left with frames of
    // 0.016 fires on the second frame.
    std::vector<std::shared_ptr<SceneTreeTimer>> fired;
    for (auto it = timers_.begin(); it != timers_.end();) {
        auto& t = *it;
        if (is_paused() && !t->process_always) {
            ++it;
            continue;
        }
        t->time_left -= t->ignore_time_scale ? real_dt : scaled_dt;
        if (t->time_left <= 0.0) {
            fired.push_back(t);
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& t : fired) t->timeout.emit();
}

std::shared_ptr<SceneTreeTimer> SceneTree::create_timer(double seconds, bool process_always, bool ignore_time_scale) {
    auto t = std::make_shared<SceneTreeTimer>();
    t->time_left = seconds;
    t->process_always = process_always;
    t->ignore_time_scale = ignore_time_scale;
    // The tree holds its own reference, so the timer still fires if the caller drops the returned
    // one.
    timers_.push_back(t);
    return t;
}

void SceneTree::flush_deferred() {
    // Calls queued by deferred calls run in the same flush, up to a bound that stops endless re-queuing.
    for (int round = 0; round < 64 && !deferred_.empty(); ++round) {
        std::vector<std::function<void()>> batch;
        // Swapped out because a call may queue more, which would reallocate the vector being
        // walked. What is still queued after 64 rounds waits for the next flush.
        batch.swap(deferred_);
        for (auto& call : batch) call();
    }
    flush_frees();
}

int SceneTree::advance(double real_dt) {
    if (real_dt < 0.0) real_dt = 0.0;
    last_real_dt_ = real_dt;
    unscaled_time_ += real_dt;
    accumulator_ += real_dt * time_scale_;
    int steps = 0;
    // The small tolerance keeps exact multiples of the step (a 60 Hz frame) from missing by rounding.
    constexpr double EPS = 1e-9;
    // A frame of 0.05 s at scale 1 runs 3 steps. A stall of 0.2 s holds 12, of which 8 run and the
    // other 4 are dropped below; the frame step still gets the full 0.2 s.
    while (accumulator_ + EPS >= FIXED_DT && steps < MAX_STEPS_PER_FRAME) {
        accumulator_ -= FIXED_DT;
        step_physics();
        ++steps;
    }
    if (accumulator_ + EPS >= FIXED_DT) accumulator_ = 0.0;  // drop what a stall left over
    // The tolerance can leave a tiny negative rest, which would make the interpolation fraction
    // negative.
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    step_frame(real_dt * time_scale_);
    // Runs before the scene change, so calls queued by the old scene still find it in place.
    flush_deferred();
    flush_scene_change();
    return steps;
}

void SceneTree::push_input(InputEvent& event) {
    std::vector<Node*> order;
    collect_all(root_.get(), order);
    std::vector<WeakRef<Node>> refs(order.begin(), order.end());
    // Going backwards reaches children before their parents and later siblings first. Setting
    // handled ends this stage and skips the ones after it. can_process is asked at each node, so a
    // handler that pauses the tree affects the nodes still to come.
    for (size_t i = refs.size(); i-- > 0 && !event.handled;) {
        Node* n = refs[i].get();
        if (n && n->is_inside_tree() && n->is_processing_input() && n->can_process()) n->input(event);
    }
    if (!event.handled && gui_handler_) gui_handler_(event);
    for (size_t i = refs.size(); i-- > 0 && !event.handled;) {
        Node* n = refs[i].get();
        if (n && n->is_inside_tree() && n->is_processing_input() && n->can_process()) n->unhandled_input(event);
    }
}

}  // namespace kelvo
