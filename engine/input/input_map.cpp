/*
 * Stores actions by name and works out how strongly an input drives one of them. Queries look the
 * action up with find and pass a sample to strength_of, which takes the best of its bindings;
 * match wraps the result for event handlers. No earlier event is remembered, so an answer
 * describes one event alone. action_changed is sent after a change is made, action_removed before
 * the action goes.
 */
#include "engine/input/input_map.h"

#include <algorithm>

#include "engine/input/buttons.h"
#include "engine/input/input_events.h"

namespace kelvo {

// The pointer leads into actions_, so adding or removing an action can invalidate it.
InputMap::Action* InputMap::find(std::string_view name) {
    for (auto& a : actions_)
        if (a.name == name) return &a;
    return nullptr;
}

const InputMap::Action* InputMap::find(std::string_view name) const {
    for (const auto& a : actions_)
        if (a.name == name) return &a;
    return nullptr;
}

bool InputMap::add_action(const std::string& name, float dead_zone) {
    if (name.empty() || find(name)) return false;
    // The 0.99 cap keeps the divisor 1 - dead_zone in strength_of above zero.
    actions_.push_back(Action{name, std::clamp(dead_zone, 0.0f, 0.99f), {}});
    return true;
}

bool InputMap::remove_action(std::string_view name) {
    auto it = std::find_if(actions_.begin(), actions_.end(), [&](const Action& a) { return a.name == name; });
    if (it == actions_.end()) return false;
    // Copied because slots may alter the list. The action is still present while they run, so
    // has_action can still find it.
    const std::string gone = it->name;
    action_removed.emit(gone);
    // A slot may have changed the list; look again.
    std::erase_if(actions_, [&](const Action& a) { return a.name == gone; });
    return true;
}

bool InputMap::has_action(std::string_view name) const { return find(name) != nullptr; }

std::vector<std::string> InputMap::actions() const {
    std::vector<std::string> out;
    out.reserve(actions_.size());
    for (const auto& a : actions_) out.push_back(a.name);
    return out;
}

float InputMap::dead_zone(std::string_view action) const {
    const Action* a = find(action);
    return a ? a->dead_zone : DEFAULT_DEAD_ZONE;
}

void InputMap::set_dead_zone(std::string_view action, float dead_zone) {
    Action* a = find(action);
    if (!a) return;
    a->dead_zone = std::clamp(dead_zone, 0.0f, 0.99f);
    action_changed.emit(a->name);
}

bool InputMap::add_binding(std::string_view action, const InputBinding& binding) {
    Action* a = find(action);
    if (!a) return false;
    // A duplicate still returns true, since the binding is there, but sends no signal.
    if (std::find(a->bindings.begin(), a->bindings.end(), binding) == a->bindings.end()) {
        a->bindings.push_back(binding);
        action_changed.emit(a->name);
    }
    return true;
}

bool InputMap::add_event(std::string_view action, const InputEvent& event) {
    auto b = InputBinding::from_event(event);
    return b && add_binding(action, *b);
}

bool InputMap::remove_binding(std::string_view action, const InputBinding& binding) {
    Action* a = find(action);
    if (!a) return false;
    auto it = std::find(a->bindings.begin(), a->bindings.end(), binding);
    if (it == a->bindings.end()) return false;
    a->bindings.erase(it);
    action_changed.emit(a->name);
    return true;
}

bool InputMap::has_binding(std::string_view action, const InputBinding& binding) const {
    const Action* a = find(action);
    return a && std::find(a->bindings.begin(), a->bindings.end(), binding) != a->bindings.end();
}

void InputMap::clear_bindings(std::string_view action) { set_bindings(action, {}); }

// The first of any duplicates stays, and one signal follows the finished list. Clearing and adding
// one by one would signal with an empty list, and Input would drop holds that the new bindings
// still support.
void InputMap::set_bindings(std::string_view action, const std::vector<InputBinding>& bindings) {
    Action* a = find(action);
    if (!a) return;
    // Built apart first: `bindings` may be this action's own list.
    std::vector<InputBinding> fresh;
    for (const auto& b : bindings)
        if (std::find(fresh.begin(), fresh.end(), b) == fresh.end()) fresh.push_back(b);
    a->bindings = std::move(fresh);
    action_changed.emit(a->name);
}

const std::vector<InputBinding>& InputMap::bindings(std::string_view action) const {
    // Static, so the reference returned for an unknown action stays valid after the call.
    static const std::vector<InputBinding> NONE;
    const Action* a = find(action);
    return a ? a->bindings : NONE;
}

std::optional<float> InputMap::strength_of(const Action& a, const InputSample& sample) {
    std::optional<float> best;
    for (const auto& b : a.bindings) {
        auto raw = b.raw_strength(sample);
        if (!raw) continue;
        float s = *raw;
        // Rescaled so that strength does not jump at the edge: with a dead zone of 0.5, a stick at
        // 0.5 gives 0, at 0.75 gives 0.25 / 0.5 = 0.5, and at 1 gives 1.
        if (b.kind == BindingKind::GamepadAxis) s = s <= a.dead_zone ? 0.0f : (s - a.dead_zone) / (1.0f - a.dead_zone);
        // A binding that gives 0 still sets `best`, which keeps a release apart from an input the
        // action does not use.
        best = std::max(best.value_or(0.0f), std::clamp(s, 0.0f, 1.0f));
    }
    return best;
}

std::optional<float> InputMap::strength_for(std::string_view action, const InputSample& sample) const {
    const Action* a = find(action);
    if (!a) return std::nullopt;
    return strength_of(*a, sample);
}

ActionMatch InputMap::match(const InputEvent& event, std::string_view action) const {
    ActionMatch m;
    const Action* a = find(action);
    if (!a) return m;
    // Handled apart because no binding answers to a sample from an action event.
    if (auto* act = event_as<InputEventAction>(event)) {
        if (act->action != action) return m;
        m.matched = true;
        m.strength = act->pressed ? std::clamp(act->strength, 0.0f, 1.0f) : 0.0f;
        m.pressed = act->pressed && m.strength > 0.0f;
        return m;
    }
    auto sample = sample_of(event);
    if (!sample) return m;
    auto s = strength_of(*a, *sample);
    if (!s) return m;
    m.matched = true;
    m.strength = *s;
    m.pressed = *s > 0.0f;
    return m;
}

bool InputMap::is_action(const InputEvent& event, std::string_view action) const { return match(event, action).matched; }

bool InputMap::is_action_pressed(const InputEvent& event, std::string_view action, bool allow_echo) const {
    if (!allow_echo)
        if (auto* k = event_as<InputEventKey>(event); k && k->echo) return false;
    // True for each axis event past the dead zone, not just the one that crosses it.
    return match(event, action).pressed;
}

// Needs no earlier press: a stick pushed right matches ui_left with strength 0 and so counts as
// its release.
bool InputMap::is_action_released(const InputEvent& event, std::string_view action) const {
    ActionMatch m = match(event, action);
    return m.matched && !m.pressed;
}

void InputMap::add_interface_actions() {
    struct Default {
        const char* name;
        Key key;
        Key key2;  // Key::Unknown when there is no second key
        int pad_button;
        int axis;
        int direction;
    };
    const Default defaults[] = {
        {"ui_up", Key::Up, Key::Unknown, PAD_DPAD_UP, PAD_LEFT_Y, -1},
        {"ui_down", Key::Down, Key::Unknown, PAD_DPAD_DOWN, PAD_LEFT_Y, 1},
        {"ui_left", Key::Left, Key::Unknown, PAD_DPAD_LEFT, PAD_LEFT_X, -1},
        {"ui_right", Key::Right, Key::Unknown, PAD_DPAD_RIGHT, PAD_LEFT_X, 1},
        {"ui_accept", Key::Return, Key::KpEnter, PAD_A, -1, 0},
        {"ui_cancel", Key::Escape, Key::Unknown, PAD_B, -1, 0},
    };
    for (const Default& d : defaults) {
        // A name already present skips its whole row, so its bindings are not mixed with the
        // defaults and a second call adds nothing.
        if (!add_action(d.name)) continue;
        add_binding(d.name, InputBinding::key(d.key));
        if (d.key2 != Key::Unknown) add_binding(d.name, InputBinding::key(d.key2));
        add_binding(d.name, InputBinding::gamepad_button(d.pad_button));
        // ui_accept and ui_cancel carry -1 as their axis and get no stick binding.
        if (d.axis >= 0) add_binding(d.name, InputBinding::gamepad_axis(d.axis, d.direction));
    }
}

}  // namespace kelvo
