/*
 * Turns input events into per-action state the game can query at any time. Events enter through
 * parse_event, which updates the state, hands the event to the scene tree and may send a mouse
 * event made from a touch through the same path. Each action keeps a list of the inputs holding
 * it, and settle reduces that list to pressed, strength and edge marks. The just-pressed queries
 * compare those marks with two counters that the tree's step signals advance, so they depend on
 * the node being in a running tree.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/scene/scene_tree.h"

namespace kelvo {

Input::Input() : Node("Input") {
    // The state follows events and step signals; the node itself never needs a step.
    set_process(false);
    set_physics_process(false);
    set_process_mode(ProcessMode::Always);
    map_.add_interface_actions();
    // A changed binding can end a hold without an event. Removing an action drops its state
    // outright, so later queries read it as neither pressed nor just released.
    map_.action_changed.connect(this, [this](const std::string& action) { rebound(action); });
    map_.action_removed.connect(this, [this](const std::string& action) { states_.erase(action); });
}

Input::~Input() = default;

Input* Input::of(const Node& from) {
    SceneTree* t = from.tree();
    return t ? t->service_as<Input>("Input") : nullptr;
}

void Input::enter_tree() {
    SceneTree* t = tree();
    tree_connections_.push_back(t->physics_frame.connect(this, [this] { begin_fixed_step(); }));
    tree_connections_.push_back(t->process_frame.connect(this, [this] { begin_frame_step(); }));
}

void Input::exit_tree() {
    // Otherwise entering the same tree again would connect twice and advance the counters twice a
    // step.
    for (auto& c : tree_connections_) c.disconnect();
    tree_connections_.clear();
    in_fixed_step_ = false;
}

void Input::begin_fixed_step() {
    ++fixed_step_;
    in_fixed_step_ = true;
}

void Input::begin_frame_step() {
    in_fixed_step_ = false;
    ++frame_step_;
}

// The entries stay, emptied, so that the just-released queries can still see the marks settle
// leaves. The tree gets no event.
void Input::release_all() {
    for (auto& [name, st] : states_) {
        st.held.clear();
        settle(st);
    }
}

// --- events ---

void Input::parse_event(InputEvent& event) {
    if (auto* m = event_as<InputEventMouseButton>(event)) pointer_position_ = m->position;
    if (auto* m = event_as<InputEventMouseMotion>(event)) pointer_position_ = m->position;

    // State first, so a handler that queries an action already sees this event counted. The touch
    // step comes last because it reads whether a handler took the event.
    update_state(event);
    if (SceneTree* t = tree()) t->push_input(event);
    pointer_from_touch(event);
}

// Lets one finger at a time act as the left mouse button. The mouse event made here is no touch
// event, so the call back into parse_event goes one level deep.
void Input::pointer_from_touch(const InputEvent& event) {
    if (auto* t = event_as<InputEventTouch>(event)) {
        if (t->pressed) {
            // A finger some handler took (the on-screen stick) must not also click what lies under it;
            // the next free finger can still work the interface.
            if (touch_pointer_ != TouchPointer::FirstFinger || pointer_finger_ >= 0 || event.handled) return;
            pointer_finger_ = t->finger;
        } else if (t->finger != pointer_finger_) {
            return;
        } else {
            // Always let go of a pointer press already made, even if the mode changed meanwhile.
            pointer_finger_ = -1;
        }
        InputEventMouseButton m;
        m.button = MOUSE_LEFT;
        m.pressed = t->pressed;
        m.position = t->position;
        m.from_touch = true;
        parse_event(m);
        return;
    }
    if (auto* d = event_as<InputEventTouchDrag>(event); d && d->finger == pointer_finger_) {
        InputEventMouseMotion m;
        m.position = d->position;
        m.relative = d->relative;
        m.button_mask = mouse_button_bit(MOUSE_LEFT);
        m.from_touch = true;
        parse_event(m);
    }
}

void Input::update_state(const InputEvent& event) {
    auto sample = sample_of(event);
    if (!sample || sample->echo) return;
    if (auto* act = event_as<InputEventAction>(event)) {
        if (!map_.has_action(act->action)) return;
        auto it = states_.find(act->action);
        if (it == states_.end()) it = states_.emplace(act->action, ActionState{}).first;
        hold(it->second, *sample, sample->value);
        settle(it->second);
        return;
    }
    for (const std::string& name : map_.actions()) {
        // No value means no binding concerns this input; 0 means one does but gives nothing now,
        // such as a released key or a stick in its dead zone.
        auto s = map_.strength_for(name, *sample);
        auto it = states_.find(name);
        if (!s) {
            // No binding is about this input, but it may still hold the action: a key held by its
            // symbol whose symbol changed with the layout meanwhile. Whatever it holds, it lets go.
            if (it == states_.end() || std::none_of(it->second.held.begin(), it->second.held.end(),
                                                    [&](const Held& h) { return h.sample.same_input(*sample); }))
                continue;
            s = 0.0f;
        }
        if (it == states_.end()) {
            if (*s <= 0.0f) continue;  // a release of something that never held it
            it = states_.emplace(name, ActionState{}).first;
        }
        hold(it->second, *sample, *s);
        settle(it->second);
    }
}

// Keeps one entry for each input, so repeated axis events update it and do not pile up. With
// Return and KpEnter both down on ui_accept, lifting Return leaves the other entry and the action
// stays pressed.
void Input::hold(ActionState& st, const InputSample& sample, float strength) {
    auto it = std::find_if(st.held.begin(), st.held.end(), [&](const Held& h) { return h.sample.same_input(sample); });
    if (strength > 0.0f) {
        if (it == st.held.end())
            st.held.push_back(Held{sample, strength});
        else
            *it = Held{sample, strength};
    } else if (it != st.held.end()) {
        st.held.erase(it);
    }
}

void Input::settle(ActionState& st) {
    float strength = 0.0f;
    // The strongest hold counts, not the sum: 0.3 and 1.0 give 1.0.
    for (const Held& h : st.held) strength = std::max(strength, h.strength);
    const bool now = strength > 0.0f;
    if (now && !st.pressed) {
        // Marked for the next step because the counter moves as a step begins. A press while
        // fixed_step_ is 41 stores 42, so it reads as just pressed throughout step 42 and no
        // longer at 43.
        st.press_fixed = fixed_step_ + 1;
        st.press_frame = frame_step_ + 1;
    } else if (!now && st.pressed) {
        st.release_fixed = fixed_step_ + 1;
        st.release_frame = frame_step_ + 1;
    }
    st.pressed = now;
    st.strength = strength;
}

// Measures the stored samples again and drops holds that no longer count. An input that was down
// without holding the action is not in the list, so it joins only with its next event.
void Input::rebound(const std::string& action) {
    auto it = states_.find(action);
    if (it == states_.end()) return;
    ActionState& st = it->second;
    for (auto h = st.held.begin(); h != st.held.end();) {
        if (h->sample.source == InputSample::Source::Action) {
            ++h;  // a hold from code does not depend on bindings
            continue;
        }
        auto s = map_.strength_for(action, h->sample);
        if (!s || *s <= 0.0f) {
            h = st.held.erase(h);
        } else {
            h->strength = *s;
            ++h;
        }
    }
    settle(st);
}

// --- state queries ---

const Input::ActionState* Input::state(std::string_view action) const {
    auto it = states_.find(action);
    return it == states_.end() ? nullptr : &it->second;
}

bool Input::is_action_pressed(std::string_view action) const {
    const ActionState* st = state(action);
    return st && st->pressed;
}

// A tap that starts and ends between two steps marks both edges for the same step, so this and
// is_action_just_released are both true while is_action_pressed is false.
bool Input::is_action_just_pressed(std::string_view action) const {
    const ActionState* st = state(action);
    if (!st) return false;
    return in_fixed_step_ ? st->press_fixed == fixed_step_ : st->press_frame == frame_step_;
}

bool Input::is_action_just_released(std::string_view action) const {
    const ActionState* st = state(action);
    if (!st) return false;
    return in_fixed_step_ ? st->release_fixed == fixed_step_ : st->release_frame == frame_step_;
}

float Input::action_strength(std::string_view action) const {
    const ActionState* st = state(action);
    return st ? st->strength : 0.0f;
}

float Input::axis(std::string_view negative, std::string_view positive) const {
    return std::clamp(action_strength(positive) - action_strength(negative), -1.0f, 1.0f);
}

// Holds from code on one action share a single entry, so two presses end with one action_release.
bool Input::action_press(const std::string& action, float strength) {
    if (!map_.has_action(action)) return false;
    InputEventAction e;
    e.synthetic = true;
    e.action = action;
    e.pressed = true;
    e.strength = strength;
    parse_event(e);
    return true;
}

bool Input::action_release(const std::string& action) {
    if (!map_.has_action(action)) return false;
    InputEventAction e;
    e.synthetic = true;
    e.action = action;
    e.pressed = false;
    e.strength = 0.0f;
    parse_event(e);
    return true;
}

// --- gamepads ---

int Input::connect_gamepad(const std::string& name) {
    auto free = std::find_if(gamepads_.begin(), gamepads_.end(), [](const auto& g) { return !g.has_value(); });
    // The lowest empty slot is reused: if pad 1 of 0, 1 and 2 has left, the next one becomes 1.
    // Taken before emplace_back, which may invalidate `free`.
    int device = static_cast<int>(free - gamepads_.begin());
    if (free == gamepads_.end())
        gamepads_.emplace_back(name);
    else
        *free = name;
    gamepad_connected.emit(device);
    return device;
}

void Input::disconnect_gamepad(int device) {
    if (!is_gamepad_connected(device)) return;
    // Emptied, not erased, so the other pads keep their numbers.
    gamepads_[static_cast<size_t>(device)].reset();
    for (auto& [name, st] : states_) {
        // A pad that is gone sends no release, so holds left here would keep actions pressed.
        std::erase_if(st.held, [&](const Held& h) {
            auto src = h.sample.source;
            return (src == InputSample::Source::GamepadButton || src == InputSample::Source::GamepadAxis) &&
                   h.sample.device == device;
        });
        settle(st);
    }
    gamepad_disconnected.emit(device);
}

bool Input::is_gamepad_connected(int device) const {
    return device >= 0 && static_cast<size_t>(device) < gamepads_.size() && gamepads_[static_cast<size_t>(device)];
}

std::vector<int> Input::connected_gamepads() const {
    std::vector<int> out;
    for (size_t i = 0; i < gamepads_.size(); ++i)
        if (gamepads_[i]) out.push_back(static_cast<int>(i));
    return out;
}

std::string Input::gamepad_name(int device) const {
    return is_gamepad_connected(device) ? *gamepads_[static_cast<size_t>(device)] : std::string{};
}

// --- keyboard layout ---

Key Input::key_for_scan(Scan scan) const {
    if (key_layout_) {
        Key k = key_layout_(scan);
        if (k != Key::Unknown) return k;
    }
    // Reached when no layout function is set or it does not know the key.
    return default_key_for_scan(scan);
}

std::string Input::scan_display_name(Scan scan) const { return key_display_name(key_for_scan(scan)); }

}  // namespace kelvo
