#include "engine/ui/ui_manager.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/scene_tree.h"

namespace kelvo {
namespace {

const char* const NAV_ACTIONS[] = {"ui_up", "ui_down", "ui_left", "ui_right", "ui_accept", "ui_cancel"};

std::optional<FocusDirection> direction_of(std::string_view action) {
    if (action == "ui_up") return FocusDirection::Up;
    if (action == "ui_down") return FocusDirection::Down;
    if (action == "ui_left") return FocusDirection::Left;
    if (action == "ui_right") return FocusDirection::Right;
    return std::nullopt;
}

int layer_of(const Node* n) {
    for (const Node* p = n->parent(); p; p = p->parent())
        if (auto* l = dynamic_cast<const CanvasLayer*>(p)) return l->layer();
    return 0;
}

Rect2 screen_rect(const Control& c) {
    Transform2D xf = c.screen_transform();
    Vec2 s = c.size();
    Rect2 r{xf.xform({}), {}};
    return r.expand_to(xf.xform({s.x, 0})).expand_to(xf.xform(s)).expand_to(xf.xform({0, s.y}));
}

// Inside every clipping ancestor too: scrolled-away content cannot be clicked.
bool visible_at(const Control& c, Vec2 screen) {
    if (!c.has_screen_point(screen)) return false;
    for (Control* p = c.parent_control(); p; p = p->parent_control())
        if (p->clips_children() && !p->has_screen_point(screen)) return false;
    return true;
}

}  // namespace

UiManager::UiManager() : Node(SERVICE_NAME), screen_size_{static_cast<float>(LOGICAL_WIDTH), static_cast<float>(LOGICAL_HEIGHT)} {
    fallback_map_.add_interface_actions();
}

UiManager::~UiManager() = default;

UiManager* UiManager::of(const Node& from) {
    SceneTree* t = from.tree();
    return t ? t->service_as<UiManager>(SERVICE_NAME) : nullptr;
}

void UiManager::enter_tree() {
    tree()->set_gui_input_handler([this](InputEvent& e) { handle_event(e); });
}

void UiManager::exit_tree() {
    tree()->set_gui_input_handler(nullptr);
    focus_.reset();
    hover_.reset();
    pressed_.reset();
}

const InputMap& UiManager::map() const {
    if (const Input* in = Input::of(*this)) return in->map();
    return fallback_map_;
}

void UiManager::collect_controls(std::vector<Control*>& out) const {
    out.clear();
    if (!tree()) return;
    std::vector<Node*> nodes;
    tree()->collect_tree_order(tree()->root(), nodes);
    for (Node* n : nodes)
        if (auto* c = dynamic_cast<Control*>(n)) out.push_back(c);
}

// --- focus ---

void UiManager::set_focus(Control* c) {
    Control* old = focus_.get();
    if (old == c) return;
    focus_ = c;
    if (old) {
        old->on_focus_changed();
        old->focus_exited.emit();
    }
    // A slot of focus_exited may have moved the focus on already.
    if (focus_.get() != c) return;
    if (c) {
        c->on_focus_changed();
        c->focus_entered.emit();
    }
    if (focus_.get() == c) focus_changed.emit(c);
}

void UiManager::clear_focus() { set_focus(nullptr); }

void UiManager::forget_control(Control* c) {
    if (focus_.get() == c) clear_focus();
    if (hover_.get() == c) hover_.reset();
    if (pressed_.get() == c) pressed_.reset();
}

void UiManager::forget_subtree(Control* root) {
    auto inside = [root](Control* c) { return c && (c == root || root->is_ancestor_of(c)); };
    if (inside(focus_.get())) clear_focus();
    if (Control* h = hover_.get(); inside(h)) {
        h->hovered_ = false;
        hover_.reset();
        h->on_hover_changed();
        h->mouse_exited.emit();
    }
    if (Control* p = pressed_.get(); inside(p)) {
        p->pointer_down_ = false;
        pressed_.reset();
        p->queue_redraw();
    }
}

Control* UiManager::find_focus_neighbor(Control* from, FocusDirection d) const {
    if (!from) return nullptr;
    if (Control* n = from->focus_neighbor(d)) {
        // Explicit links win; pass over the ones that cannot take the focus now, and stay put
        // when the chain runs out (that is how a dialog keeps its focus).
        std::unordered_set<Control*> seen{from};
        while (n && !n->can_take_focus()) {
            if (!seen.insert(n).second) return nullptr;
            n = n->focus_neighbor(d);
        }
        return n;
    }
    return spatial_neighbor(from, d);
}

namespace {

// Whether a candidate can be seen from where the focus is: a control scrolled out of a clipping
// area is reachable from inside that area (the area then follows), never from outside it, or
// the focus would jump into the hidden part of a list instead of its visible edge.
bool reachable_from(const Control& from, const Control& c, const Rect2& cr) {
    for (const Control* p = c.parent_control(); p; p = p->parent_control()) {
        if (!p->clips_children() || p == &from || p->is_ancestor_of(&from)) continue;
        if (!screen_rect(*p).intersects(cr)) return false;
    }
    return true;
}

}  // namespace

Control* UiManager::spatial_neighbor(Control* from, FocusDirection d) const {
    static constexpr Vec2 DIRS[4] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    // Off the straight path, sideways distance counts double: straight ahead beats a diagonal.
    static constexpr float SIDEWAYS_WEIGHT = 2.0f;
    // Up and down may step to a control that is not straight above or below (the nearest row
    // always has a way in); left and right keep to the row, so "left" from a table cell is never a
    // button far below it.
    const bool vertical = d == FocusDirection::Up || d == FocusDirection::Down;
    // Layouts round to whole pixels: closer than this counts as equal.
    static constexpr float SAME_PX = 1.0f;
    static constexpr float SAME_SHARE = 0.05f;
    const Vec2 v = DIRS[static_cast<int>(d)];
    const Vec2 side{std::fabs(v.y), std::fabs(v.x)};
    const Rect2 fr = screen_rect(*from);
    const bool forward = v.x + v.y > 0;
    // Along the direction: where each rectangle begins and ends, as distances travelled.
    auto near_edge = [&](const Rect2& r) { return forward ? r.position.dot(v) : r.end().dot(v); };
    auto far_edge = [&](const Rect2& r) { return forward ? r.end().dot(v) : r.position.dot(v); };
    auto lo = [&](const Rect2& r) { return r.position.dot(side); };
    auto hi = [&](const Rect2& r) { return r.end().dot(side); };
    struct Pick {
        Control* c = nullptr;
        bool in_beam = false;
        float gap = 0, share = 0, start = 0, score = 0;
    };
    // In the beam (overlapping the focused control across the direction) beats out of it. In the
    // beam: the nearest row or column first; then the one most in line, the share of the narrower
    // of the two that they have in common (a wide check box above a row of small buttons has all
    // of each in line); then reading order, left or top first. Out of the beam (up and down only):
    // the nearest, sideways distance weighed double.
    auto better = [](const Pick& a, const Pick& b) {
        if (a.in_beam != b.in_beam) return a.in_beam;
        if (!a.in_beam) return a.score < b.score - 1e-3f;
        if (std::fabs(a.gap - b.gap) > SAME_PX) return a.gap < b.gap;
        if (std::fabs(a.share - b.share) > SAME_SHARE) return a.share > b.share;
        return a.start < b.start - SAME_PX;
    };
    // Inside a scrolling list the rest of the list comes first, however far its hidden part
    // reaches: a button beside the list's edge is only the way out once the list has ended.
    const Control* list = nullptr;
    for (const Control* p = from->parent_control(); p && !list; p = p->parent_control())
        if (p->clips_children()) list = p;
    std::vector<Control*> all;
    collect_controls(all);
    Pick best, best_in_list;
    for (Control* c : all) {
        if (c == from || !c->can_take_focus()) continue;
        Rect2 cr = screen_rect(*c);
        // Both its edges lie further that way than the focused control's: a wide control that
        // reaches back past it is not "to the right" of it.
        if (near_edge(cr) <= near_edge(fr) + 0.5f || far_edge(cr) <= far_edge(fr) + 0.5f) continue;
        if (!reachable_from(*from, *c, cr)) continue;
        Pick p;
        p.c = c;
        p.gap = std::max(0.0f, near_edge(cr) - far_edge(fr));
        const float common = std::min(hi(cr), hi(fr)) - std::max(lo(cr), lo(fr));
        p.in_beam = common > 0.0f;
        const float narrower = std::min(hi(cr) - lo(cr), hi(fr) - lo(fr));
        p.share = p.in_beam && narrower > 0.0f ? common / narrower : 0.0f;
        p.start = lo(cr);
        const float side_gap = std::max(0.0f, std::max(lo(cr) - hi(fr), lo(fr) - hi(cr)));
        if (!p.in_beam && !vertical) continue;
        p.score = p.gap + SIDEWAYS_WEIGHT * side_gap;
        if (!best.c || better(p, best)) best = p;
        if (list && list->is_ancestor_of(c) && (!best_in_list.c || better(p, best_in_list))) best_in_list = p;
    }
    return best_in_list.c ? best_in_list.c : best.c;
}

Control* UiManager::find_next_focus(Control* from, bool forward) const {
    if (from) {
        Control* n = forward ? from->focus_next() : from->focus_previous();
        std::unordered_set<Control*> seen{from};
        while (n && !n->can_take_focus()) {
            if (!seen.insert(n).second) return nullptr;
            n = forward ? n->focus_next() : n->focus_previous();
        }
        if (n) return n;
    }
    std::vector<Control*> all;
    collect_controls(all);
    std::vector<Control*> ring;
    for (Control* c : all)
        if (c == from || c->can_take_focus()) ring.push_back(c);
    if (ring.empty()) return nullptr;
    auto it = std::find(ring.begin(), ring.end(), from);
    if (it == ring.end()) return forward ? ring.front() : ring.back();
    size_t i = static_cast<size_t>(it - ring.begin());
    size_t n = ring.size();
    Control* next = ring[forward ? (i + 1) % n : (i + n - 1) % n];
    return next == from ? nullptr : next;
}

// --- pointer ---

Control* UiManager::control_at(Vec2 screen) const {
    std::vector<Control*> all;
    collect_controls(all);
    // Topmost first: higher layers, then later in tree order (children draw over parents).
    std::vector<size_t> order(all.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::vector<int> layers(all.size());
    for (size_t i = 0; i < all.size(); ++i) layers[i] = layer_of(all[i]);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (layers[a] != layers[b]) return layers[a] > layers[b];
        return a > b;
    });
    for (size_t i : order) {
        Control* c = all[i];
        if (c->mouse_filter() == MouseFilter::Ignore || !c->can_process() || !c->is_visible_in_tree()) continue;
        if (visible_at(*c, screen)) return c;
    }
    return nullptr;
}

void UiManager::set_hover(Control* c) {
    Control* old = hover_.get();
    if (old == c) return;
    hover_ = c;
    if (old) {
        old->hovered_ = false;
        old->on_hover_changed();
        old->mouse_exited.emit();
    }
    if (c && hover_.get() == c) {
        c->hovered_ = true;
        c->on_hover_changed();
        c->mouse_entered.emit();
        if (c->focus_on_hover() && c->focus_mode() != FocusMode::None && !c->is_disabled()) set_focus(c);
    }
}

void UiManager::handle_mouse_button(InputEvent& e, int button, bool pressed, Vec2 pos, bool touch) {
    if (button != MOUSE_LEFT) return;
    if (pressed) {
        Control* target = control_at(pos);
        if (!target) return;
        if (touch) set_hover(target);
        WeakRef<Control> keep(target);
        if (target->focus_mode() != FocusMode::None && !target->is_disabled()) set_focus(target);
        if (!keep) return;
        pressed_ = target;
        drag_owner_.reset();
        press_start_ = pos;
        target->pointer_down_ = true;
        target->queue_redraw();
        Vec2 local = target->screen_transform().xform_inv(pos);
        target->on_pointer_down(local, touch);
        if (keep) target->pointer_pressed.emit(local, touch);
        // Pass filters let the parents hear of the press too, up to the first that stops it.
        bool stopped = target->mouse_filter() == MouseFilter::Stop;
        for (Control* p = keep ? target->parent_control() : nullptr; p && !stopped; p = p->parent_control()) {
            if (p->mouse_filter() == MouseFilter::Ignore) continue;
            p->pointer_pressed.emit(p->screen_transform().xform_inv(pos), touch);
            stopped = p->mouse_filter() == MouseFilter::Stop;
        }
        if (stopped) e.handled = true;
        return;
    }
    Control* p = pressed_.get();
    pressed_.reset();
    if (drag_owner_) {
        // The press became a scroll: it ends there, pressing nothing.
        drag_owner_.reset();
        e.handled = true;
        return;
    }
    if (!p) return;
    p->pointer_down_ = false;
    p->queue_redraw();
    WeakRef<Control> keep(p);
    bool inside = p->is_visible_in_tree() && visible_at(*p, pos);
    Vec2 local = p->screen_transform().xform_inv(pos);
    if (p->mouse_filter() == MouseFilter::Stop) e.handled = true;
    p->on_pointer_up(local, touch, inside);
    if (keep) p->pointer_released.emit(local, touch, inside);
    if (touch && keep && hover_.get() == p) set_hover(nullptr);
}

void UiManager::handle_motion(InputEvent& e, Vec2 pos, bool touch) {
    if (!touch) set_hover(control_at(pos));
    if (Control* owner = drag_owner_.get()) {
        owner->on_claimed_drag(pos - press_start_);
        e.handled = true;
        return;
    }
    Control* p = pressed_.get();
    if (!p) return;
    e.handled = true;
    for (Control* a = p->parent_control(); a; a = a->parent_control()) {
        if (!a->claims_drag(pos - press_start_)) continue;
        drag_owner_ = a;
        p->pointer_down_ = false;
        p->queue_redraw();
        pressed_.reset();
        a->on_claimed_drag_started();
        a->on_claimed_drag(pos - press_start_);
        return;
    }
    p->on_pointer_drag(p->screen_transform().xform_inv(pos));
}

// --- keys, pads and actions ---

void UiManager::handle_navigation(InputEvent& e) {
    Control* f = focus_.get();
    if (!f || !f->is_visible_in_tree() || !f->can_process()) return;
    // A page shown this frame is laid out only at its end: the first keys after it opens must
    // measure where things stand now, not stale rectangles.
    update_layout();
    WeakRef<Control> keep(f);
    f->gui_input(e);
    if (e.handled || !keep) return;

    if (auto* k = event_as<InputEventKey>(e); k && k->pressed && k->key == Key::Tab) {
        if (Control* n = find_next_focus(f, (k->modifiers & MOD_SHIFT) == 0)) set_focus(n);
        e.handled = true;
        return;
    }
    const InputMap& m = map();
    auto* axis = event_as<InputEventGamepadAxis>(e);
    auto* key = event_as<InputEventKey>(e);
    bool echo = key && key->echo;
    if (axis) {
        // A stick sends a stream of values; only crossing into a direction counts as a press.
        std::string now;
        for (const char* a : NAV_ACTIONS)
            if (m.match(e, a).pressed) now = a;
        auto id = std::make_pair(axis->device, axis->axis);
        std::string before = held_axes_.count(id) ? held_axes_[id] : std::string();
        if (now == before) return;
        if (now.empty())
            held_axes_.erase(id);
        else
            held_axes_[id] = now;
        if (!before.empty() && f->on_action(before, false, false)) e.handled = true;
        if (now.empty() || !keep) return;
        if (f->on_action(now, true, false)) {
            e.handled = true;
            return;
        }
        if (auto d = direction_of(now)) {
            if (Control* n = find_focus_neighbor(f, *d)) set_focus(n);
            e.handled = true;
        }
        return;
    }
    for (const char* a : NAV_ACTIONS) {
        ActionMatch match = m.match(e, a);
        if (!match.matched) continue;
        if (f->on_action(a, match.pressed, echo)) {
            e.handled = true;
            return;
        }
        if (!match.pressed) return;
        if (auto d = direction_of(a)) {
            if (Control* n = find_focus_neighbor(f, *d)) set_focus(n);
            e.handled = true;
        }
        return;
    }
}

void UiManager::handle_event(InputEvent& e) {
    if (auto* b = event_as<InputEventMouseButton>(e)) {
        handle_mouse_button(e, b->button, b->pressed, b->position, b->from_touch);
        return;
    }
    if (auto* mm = event_as<InputEventMouseMotion>(e)) {
        handle_motion(e, mm->position, mm->from_touch);
        return;
    }
    if (auto* t = event_as<InputEventTouch>(e)) {
        // Normally the input service turns the first finger into the mouse stand-in; only without
        // one do fingers work the interface directly.
        if (!Input::of(*this)) handle_mouse_button(e, MOUSE_LEFT, t->pressed, t->position, true);
        return;
    }
    if (auto* d = event_as<InputEventTouchDrag>(e)) {
        if (!Input::of(*this)) handle_motion(e, d->position, true);
        return;
    }
    handle_navigation(e);
}

// --- text size, screen, layout ---

void UiManager::set_text_scale(float scale) {
    scale = std::max(0.1f, scale);
    if (scale == text_scale_) return;
    text_scale_ = scale;
    std::vector<Control*> all;
    collect_controls(all);
    for (Control* c : all)
        if (!c->parent_control()) c->propagate_theme_changed();
    update_layout();
    text_scale_changed.emit(scale);
}

void UiManager::set_screen_size(Vec2 s) {
    screen_size_ = s;
    std::vector<Control*> all;
    collect_controls(all);
    for (Control* c : all)
        if (!c->parent_control()) c->queue_layout();
}

Rect2 UiManager::safe_area() const {
    Rect2 screen{{}, screen_size_};
    if (!safe_area_) return screen;
    return safe_area_->intersection(screen);
}

void UiManager::update_layout() {
    std::vector<Control*> all;
    collect_controls(all);
    for (Control* c : all)
        if (!c->parent_control() && c->layout_pending()) c->layout_now();
}

}  // namespace kelvo
