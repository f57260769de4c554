#pragma once
// Node: the unit of the scene tree. A node owns its children, belongs to named groups, and gets
// ready / enter / exit notifications and the two steps (fixed physics step, frame step) while it is
// in a tree and allowed to process.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/input_event.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace kelvo {

class SceneTree;

enum class ProcessMode {
    Inherit,     // as the parent (the root counts as Pausable)
    Pausable,    // runs only while the tree is not paused
    WhenPaused,  // runs only while the tree is paused
    Always,      // runs paused or not
    Disabled,    // never runs (still drawn and still collides)
};

class Node : public Object {
public:
    Node();
    explicit Node(std::string name);
    ~Node() override;

    // --- identity and hierarchy ---
    const std::string& name() const { return name_; }
    // Renames; a name already used by a sibling gets a numeric suffix so paths stay unique.
    void set_name(std::string name);
    Node* parent() const { return parent_; }
    size_t child_count() const { return children_.size(); }
    Node* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    int index_in_parent() const;

    // Adds a child last (enters the tree at once if this node is inside one) and returns it typed.
    template <class T>
    T* add_child(std::unique_ptr<T> node) {
        T* raw = node.get();
        add_child_node(std::unique_ptr<Node>(std::move(node)));
        return raw;
    }
    // Builds a child in place: add<Timer>("Tiempo").
    template <class T, class... A>
    T* add(A&&... args) {
        return add_child(std::make_unique<T>(std::forward<A>(args)...));
    }
    void add_child_node(std::unique_ptr<Node> node);
    // Detaches a child (exits the tree) and hands ownership back to the caller.
    std::unique_ptr<Node> remove_child(Node* child);
    void move_child(Node* child, int to_index);
    // Reparents while keeping the node alive; it exits and re-enters the tree.
    void reparent(Node* new_parent);

    // "Name", "A/B", "../Hud", "/root/Settings". Null when nothing is there.
    Node* get_node(std::string_view path) const;
    template <class T>
    T* get_node_as(std::string_view path) const {
        return dynamic_cast<T*>(get_node(path));
    }
    Node* find_child(std::string_view name, bool recursive = true) const;
    bool is_ancestor_of(const Node* other) const;
    // "/root/Level/Hud" style path from the root; the bare name outside a tree.
    std::string path() const;

    // --- groups ---
    void add_to_group(const std::string& group);
    void remove_from_group(const std::string& group);
    bool is_in_group(std::string_view group) const;
    const std::vector<std::string>& groups() const { return groups_; }

    // --- tree membership ---
    SceneTree* tree() const { return tree_; }
    bool is_inside_tree() const { return tree_ != nullptr; }
    bool is_ready() const { return ready_done_; }
    DeferredQueue* deferred_queue() const override;

    // --- processing ---
    void set_process_mode(ProcessMode mode) { process_mode_ = mode; }
    ProcessMode process_mode() const { return process_mode_; }
    // Whether this node's steps run now, given the pause state and the modes up the tree.
    bool can_process() const;
    void set_process(bool on) { process_on_ = on; }
    bool is_processing() const { return process_on_; }
    void set_physics_process(bool on) { physics_on_ = on; }
    bool is_physics_processing() const { return physics_on_; }
    void set_process_input(bool on) { input_on_ = on; }
    bool is_processing_input() const { return input_on_; }
    // Lower runs first within a step; ties keep tree order.
    void set_process_priority(int p);
    int process_priority() const { return priority_; }

    // A suspended subtree neither processes, collides nor draws, but stays built.
    void set_suspended(bool on);
    bool is_suspended() const { return suspended_; }
    bool is_suspended_in_tree() const;

    // --- lifetime ---
    // Frees the node at the end of the current step. Safe to call more than once.
    void queue_free();
    bool is_queued_for_deletion() const { return queued_free_; }
    // Frees now: detaches from the parent and destroys this node and its children.
    // Safe during tree iteration; the caller must not use `this` afterwards.
    void free_now();

    // --- overridable steps and notifications ---
    virtual void enter_tree() {}
    virtual void ready() {}
    virtual void exit_tree() {}
    virtual void process(double /*dt*/) {}
    virtual void physics_process(double /*dt*/) {}
    // First input stage: may consume an event before the interface sees it.
    virtual void input(InputEvent& /*event*/) {}
    // Last input stage: what neither the interceptors nor the interface handled.
    virtual void unhandled_input(InputEvent& /*event*/) {}

    Signal<> tree_entered;
    Signal<> tree_exiting;
    Signal<> ready_signal;

protected:
    // For subclasses reacting to visibility and such in derived types.
    virtual void on_suspended_changed() {}

private:
    friend class SceneTree;
    void propagate_enter(SceneTree* tree);
    void propagate_ready();
    void propagate_exit();
    std::string unique_child_name(const std::string& wanted, const Node* except) const;

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    // Children's names for O(1) uniqueness checks, and the last numeric suffix handed out per name,
    // so adding thousands of same-named siblings (shots, particles) stays linear.
    std::unordered_set<std::string> child_names_;
    mutable std::unordered_map<std::string, int> suffix_hint_;
    std::vector<std::string> groups_;
    SceneTree* tree_ = nullptr;
    ProcessMode process_mode_ = ProcessMode::Inherit;
    int priority_ = 0;
    bool process_on_ = true;
    bool physics_on_ = true;
    bool input_on_ = true;
    bool suspended_ = false;
    bool ready_done_ = false;
    bool queued_free_ = false;
    bool in_exit_ = false;
    bool entering_ = false;
};

}  // namespace kelvo
