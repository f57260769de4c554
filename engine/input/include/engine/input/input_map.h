#pragma once
// The action map: named actions ("jump", "ui_accept"), each with a dead zone and any number of
// bindings, changeable at run time. It answers whether an event is a given action; the per-frame
// state of the actions (held, just pressed) is kept by Input, which owns one map.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "engine/input/input_binding.h"

namespace kelvo {

// How one event concerns one action.
struct ActionMatch {
    bool matched = false;   // the event is about one of the action's bindings (or names the action)
    bool pressed = false;   // the action is down by this event alone
    float strength = 0.0f;  // 0..1 after the dead zone
};

class InputMap {
public:
    // Half-way: a stick must be pushed past the middle before a direction counts.
    static constexpr float DEFAULT_DEAD_ZONE = 0.5f;

    // Adds an action with no bindings. False (and nothing changes) when the name is taken.
    bool add_action(const std::string& name, float dead_zone = DEFAULT_DEAD_ZONE);
    // Removes an action and its bindings. False when there was none.
    bool remove_action(std::string_view name);
    bool has_action(std::string_view name) const;
    // Action names in the order they were added.
    std::vector<std::string> actions() const;

    // The analog level under which an axis binding gives nothing; strength rises from 0 there to 1
    // at full travel. Keys and buttons are always 0 or 1.
    float dead_zone(std::string_view action) const;
    void set_dead_zone(std::string_view action, float dead_zone);

    // Adds a binding (a duplicate is ignored). False for an unknown action.
    bool add_binding(std::string_view action, const InputBinding& binding);
    // Adds the binding an event stands for (see InputBinding::from_event). False when the action is
    // unknown or the event cannot be bound.
    bool add_event(std::string_view action, const InputEvent& event);
    bool remove_binding(std::string_view action, const InputBinding& binding);
    bool has_binding(std::string_view action, const InputBinding& binding) const;
    void clear_bindings(std::string_view action);
    // Replaces every binding of the action at once.
    void set_bindings(std::string_view action, const std::vector<InputBinding>& bindings);
    // The action's bindings in the order added; empty for an unknown action.
    const std::vector<InputBinding>& bindings(std::string_view action) const;

    // Whether and how `event` concerns `action`. An InputEventAction matches only the action it names.
    ActionMatch match(const InputEvent& event, std::string_view action) const;
    // The action's strength for one input sample, or none when no binding is about that input.
    std::optional<float> strength_for(std::string_view action, const InputSample& sample) const;

    // Event tests for handlers: is it this action at all, a press of it, a release of it.
    // Auto-repeats of a held key count as presses only when `allow_echo` is set (menu navigation).
    bool is_action(const InputEvent& event, std::string_view action) const;
    bool is_action_pressed(const InputEvent& event, std::string_view action, bool allow_echo = false) const;
    bool is_action_released(const InputEvent& event, std::string_view action) const;

    // The interface's own navigation actions, ui_up / ui_down / ui_left / ui_right / ui_accept /
    // ui_cancel, on keys by symbol, the d-pad, the left stick and the face buttons. Names already
    // present are left as they are.
    void add_interface_actions();

    // An action's bindings or dead zone changed (Input re-reads held inputs against them).
    Signal<const std::string&> action_changed;
    // An action is about to be removed.
    Signal<const std::string&> action_removed;

private:
    struct Action {
        std::string name;
        float dead_zone = DEFAULT_DEAD_ZONE;
        std::vector<InputBinding> bindings;
    };
    Action* find(std::string_view name);
    const Action* find(std::string_view name) const;
    static std::optional<float> strength_of(const Action& a, const InputSample& sample);

    // A handful of actions: a vector keeps their order and searching it is cheap.
    std::vector<Action> actions_;
};

}  // namespace kelvo
