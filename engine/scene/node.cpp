/*
 * Builds the ownership tree: a parent holds its children through unique_ptr, while parent_ and
 * tree_ are plain back pointers. Linking a node under a parent inside a tree runs the enter pass,
 * parents first, and then the ready pass, children first; unlinking runs the exit pass before the
 * node leaves its parent's list. A node keeps its own group names and is listed with the SceneTree
 * only while inside it. Deferred frees go through the tree's queue and end in free_now.
 */
#include "engine/scene/node.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene_tree.h"

namespace kelvo {

Node::Node() : name_("Node") {}
Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Children go first, while this node is still whole.
    while (!children_.empty()) {
        children_.pop_back();
    }
    if (tree_) {
        // Destroyed without leaving the tree first (a parent torn down by its owner): unlist it.
        for (const auto& g : groups_) tree_->group_leave(this, g);
        // The tree keeps plain pointers to pause holders and to the nodes of a running step, so it
        // must drop or mark this one before the memory goes.
        tree_->unpause(this);
        tree_->note_exited(this);
    }
}

void Node::set_name(std::string name) {
    if (!parent_) {
        name_ = std::move(name);
        return;
    }
    if (name == name_) return;
    // The old name comes out first so that it doesn't count as taken. Renaming A to B beside an
    // existing B gives B2, if no suffix was handed out for B before.
    parent_->child_names_.erase(name_);
    name_ = parent_->unique_child_name(name, this);
    parent_->child_names_.insert(name_);
}

int Node::index_in_parent() const {
    if (!parent_) return -1;
    const auto& sibs = parent_->children_;
    for (size_t i = 0; i < sibs.size(); ++i)
        if (sibs[i].get() == this) return static_cast<int>(i);
    return -1;
}

std::string Node::unique_child_name(const std::string& wanted, const Node* except) const {
    // `except` (a child being renamed) has already been taken out of child_names_.
    (void)except;
    if (!child_names_.count(wanted)) return wanted;
    // The hint holds the last number given out for this name, which saves searching from 2 each
    // time. Three nodes called Enemy become Enemy, Enemy2 and Enemy3: the second starts at max(2,
    // 0 + 1) = 2, the third at max(2, 2 + 1) = 3. Numbers only grow, so a freed Enemy2 isn't
    // handed out again for Enemy, though a freed bare Enemy is.
    int& hint = suffix_hint_[wanted];
    for (int i = std::max(2, hint + 1);; ++i) {
        std::string candidate = wanted + std::to_string(i);
        if (!child_names_.count(candidate)) {
            hint = i;
            return candidate;
        }
    }
}

void Node::add_child_node(std::unique_ptr<Node> node) {
    if (!node) return;
    if (node->parent_) {
        log_error("Node: «%s» ya tiene padre; no se añade a «%s».", node->name_.c_str(), name_.c_str());
        return;
    }
    // The node may come out with another name than it was made with, so look it up by name() after
    // adding.
    node->name_ = unique_child_name(node->name_, nullptr);
    node->parent_ = this;
    child_names_.insert(node->name_);
    Node* raw = node.get();
    children_.push_back(std::move(node));
    // A child added while this node's subtree is still entering the tree is entered and readied by
    // that same pass, which goes on to the children after it.
    if (tree_ && !entering_) {
        raw->propagate_enter(tree_);
        raw->propagate_ready();
    }
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
    if (!child || child->parent_ != this) return nullptr;
    // The exit pass runs while the child is still linked, so its handlers can reach parent and
    // siblings. in_exit_ keeps a removal made during that pass from starting a second one.
    if (child->tree_ && !child->in_exit_) child->propagate_exit();
    // Searched only after the exit pass, since its handlers may have changed children_ and an
    // earlier iterator would be invalid.
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> out = std::move(*it);
    children_.erase(it);
    child_names_.erase(out->name_);
    out->parent_ = nullptr;
    return out;
}

void Node::move_child(Node* child, int to_index) {
    int from = child ? child->index_in_parent() : -1;
    if (from < 0 || child->parent_ != this) return;
    int n = static_cast<int>(children_.size());
    // Negative indices count from the end, so -1 is the last place. The index is the place in the
    // finished list: moving A to 2 in A B C D erases it, leaving B C D, and inserts it to give B C
    // A D. The child stays in the tree, without exit or enter calls.
    if (to_index < 0) to_index = n + to_index;
    to_index = std::clamp(to_index, 0, n - 1);
    if (from == to_index) return;
    std::unique_ptr<Node> held = std::move(children_[from]);
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + to_index, std::move(held));
}

void Node::reparent(Node* new_parent) {
    // Moving a node under itself or a descendant would make a cycle that owns itself, so it is
    // refused.
    if (!new_parent || new_parent == parent_ || !parent_ || is_ancestor_of(new_parent) || new_parent == this) return;
    std::unique_ptr<Node> self = parent_->remove_child(this);
    // Inside a tree this is a full exit and enter, so a pause hold is lost and groups are joined
    // again at the end of their lists. ready() doesn't run again, because ready_done_ is still
    // set.
    new_parent->add_child_node(std::move(self));
}

Node* Node::get_node(std::string_view path) const {
    const Node* cur = this;
    if (!path.empty() && path.front() == '/') {
        if (!tree_) return nullptr;
        // "/root/A/../B" goes from here to the root, down to A, back up and down to B. A lone "/"
        // ends on this virtual parent and gives null, while an empty path gives the node itself.
        cur = nullptr;  // the virtual parent of the root
        path.remove_prefix(1);
    }
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (cur == nullptr) {
            Node* root = tree_->root();
            if (part != root->name()) return nullptr;
            cur = root;
            continue;
        }
        if (part == "..") {
            cur = cur->parent_;
            if (!cur) return nullptr;
            continue;
        }
        const Node* next = nullptr;
        for (const auto& c : cur->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Node*>(cur);
}

Node* Node::find_child(std::string_view name, bool recursive) const {
    // Direct children are compared before any subtree is searched, so a near match wins over a
    // deeper one. Below that the search goes depth first.
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    if (recursive)
        for (const auto& c : children_)
            if (Node* f = c->find_child(name, true)) return f;
    return nullptr;
}

bool Node::is_ancestor_of(const Node* other) const {
    for (const Node* p = other ? other->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

std::string Node::path() const {
    // The leading slash marks a path get_node can resolve from any node of the same tree; outside
    // a tree the path starts at the topmost ancestor's name.
    if (!parent_) return tree_ ? "/" + name_ : name_;
    return parent_->path() + "/" + name_;
}

void Node::add_to_group(const std::string& group) {
    if (is_in_group(group)) return;
    // Outside a tree only the name is kept, and propagate_enter does the joining.
    groups_.push_back(group);
    if (tree_) tree_->group_join(this, group);
}

void Node::remove_from_group(const std::string& group) {
    auto it = std::find(groups_.begin(), groups_.end(), group);
    if (it == groups_.end()) return;
    groups_.erase(it);
    if (tree_) tree_->group_leave(this, group);
}

bool Node::is_in_group(std::string_view group) const { return std::find(groups_.begin(), groups_.end(), group) != groups_.end(); }

DeferredQueue* Node::deferred_queue() const { return tree_; }

bool Node::can_process() const {
    if (!tree_) return false;
    const Node* n = this;
    // Used when every node up to the root inherits; run_step starts its walk with the same
    // default.
    ProcessMode mode = ProcessMode::Pausable;
    while (n) {
        if (n->process_mode_ != ProcessMode::Inherit) {
            mode = n->process_mode_;
            break;
        }
        n = n->parent_;
    }
    bool paused = tree_->is_paused();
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

void Node::set_process_priority(int p) { priority_ = p; }

void Node::set_suspended(bool on) {
    if (suspended_ == on) return;
    suspended_ = on;
    on_suspended_changed();
}

bool Node::is_suspended_in_tree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->suspended_) return true;
    return false;
}

void Node::queue_free() {
    if (queued_free_) return;
    if (!tree_) {
        // Without a tree there is no queue to wait in, so the node is gone when this returns.
        free_now();
        return;
    }
    queued_free_ = true;
    tree_->queue_delete(this);
}

void Node::free_now() {
    if (!parent_) {
        log_error("Node: «%s» no tiene padre; quien lo posee debe liberarlo.", name_.c_str());
        return;
    }
    std::unique_ptr<Node> self = parent_->remove_child(this);
    // Destroys this object, so neither this method nor its caller may touch the node afterwards.
    self.reset();
}

void Node::propagate_enter(SceneTree* tree) {
    tree_ = tree;
    // Groups are joined before enter_tree(), which can therefore already find this node through
    // them.
    for (const auto& g : groups_) tree->group_join(this, g);
    // Until the whole subtree has entered, children added here (from enter_tree, the entered
    // signal or a child's own entering) wait for the loop below instead of entering at once and
    // then a second time when the loop reaches them.
    entering_ = true;
    enter_tree();
    tree_entered.emit();
    tree->node_added.emit(this);
    // Index loop: enter_tree of a child may add siblings.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->propagate_enter(tree);
    entering_ = false;
}

void Node::propagate_ready() {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->propagate_ready();
    // Handlers of the children may have taken this node out of the tree, hence the check on tree_.
    // The flag is set before ready() so that a nested pass can't call it twice.
    if (!ready_done_ && tree_) {
        ready_done_ = true;
        ready();
        ready_signal.emit();
    }
}

void Node::propagate_exit() {
    in_exit_ = true;
    // Children leave in reverse order and before their parent. The bound is checked again because
    // an exit handler may shrink the list.
    for (size_t i = children_.size(); i-- > 0;)
        if (i < children_.size()) children_[i]->propagate_exit();
    tree_exiting.emit();
    exit_tree();
    if (tree_) {
        // Only the tree's lists are cleared; groups_ stays, so the node rejoins its groups when it
        // enters again.
        for (const auto& g : groups_) tree_->group_leave(this, g);
        tree_->unpause(this);
        tree_->node_removed.emit(this);
        tree_->note_exited(this);
    }
    tree_ = nullptr;
    in_exit_ = false;
}

}  // namespace kelvo
