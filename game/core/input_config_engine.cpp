// The part of InputConfig that speaks to the engine's action map and event types.

#include "engine/input/input.h"
#include "engine/input/input_binding.h"
#include "engine/input/input_events.h"
#include "engine/input/keys.h"
#include "game/core/input_config.h"

namespace kelvo {

// The scan code is turned into a key first, because key_display_name takes a key. A logical code
// is already one and skips this step in the function below.
std::string platform_key_name(int physical_code) {
    return key_display_name(default_key_for_scan(static_cast<Scan>(physical_code)));
}

std::string platform_logical_key_name(int logical_code) { return key_display_name(static_cast<Key>(logical_code)); }

std::unique_ptr<InputEvent> InputConfig::event_from_spec(const Value& spec) {
    if (!spec.is_map()) return nullptr;
    const std::string& t = spec["t"].as_text();
    // The physical code is tried first, so a record holding numbers in both "k" and "l" becomes a
    // physical key event.
    if (t == "key" && spec["k"].is_number()) {
        auto e = std::make_unique<InputEventKey>();
        e->physical = static_cast<Scan>(spec["k"].as_int());
        e->pressed = true;
        return e;
    }
    if (t == "key" && spec["l"].is_number()) {
        auto e = std::make_unique<InputEventKey>();
        e->key = static_cast<Key>(spec["l"].as_int());
        e->pressed = true;
        return e;
    }
    if (t == "btn" && spec["b"].is_number()) {
        auto e = std::make_unique<InputEventGamepadButton>();
        e->button = static_cast<int>(spec["b"].as_int());
        e->pressed = true;
        return e;
    }
    if (t == "axis" && spec["a"].is_number() && spec["v"].is_number()) {
        auto e = std::make_unique<InputEventGamepadAxis>();
        e->axis = static_cast<int>(spec["a"].as_int());
        // Only the sign of "v" survives: 0.3 becomes 1.0, while 0 and -0.2 both become -1.0.
        e->value = spec["v"].as_real() > 0.0 ? 1.0f : -1.0f;
        return e;
    }
    return nullptr;
}

Value InputConfig::spec_from_event(const InputEvent& event) {
    if (const auto* k = event_as<InputEventKey>(event)) {
        if (k->physical != Scan::Unknown) return key_spec(static_cast<int>(k->physical));
        // A key known only by its symbol keeps it under its own field: read back as a physical
        // code it would be another key (logical "a" is the keypad's 9).
        if (k->key != Key::Unknown) return logical_key_spec(static_cast<int>(k->key));
        return Value::make_map();
    }
    if (const auto* b = event_as<InputEventGamepadButton>(event)) return button_spec(b->button);
    if (const auto* a = event_as<InputEventGamepadAxis>(event)) {
        // A stick or trigger resting or barely moved must not become a binding. Values strictly
        // between -0.5 and 0.5 are refused; exactly 0.5 is accepted.
        if (a->value > -0.5f && a->value < 0.5f) return Value::make_map();
        return axis_spec(a->axis, a->value);
    }
    return Value::make_map();
}

bool InputConfig::same_binding(const Value& a, const Value& b) {
    // Both specs go through the event form, so differences lost there do not count: axis values
    // 0.3 and 1.0 in the same direction match.
    const std::unique_ptr<InputEvent> ea = event_from_spec(a), eb = event_from_spec(b);
    if (!ea || !eb) return false;
    const std::optional<InputBinding> ba = InputBinding::from_event(*ea), bb = InputBinding::from_event(*eb);
    return ba && bb && *ba == *bb;
}

// Without a tree or an Input the action map is left alone, but the signal is still emitted.
void InputConfig::apply() {
    if (bindings.empty()) reset_bindings();
    if (Input* input = tree() ? Input::of(*this) : nullptr) {
        InputMap& map = input->map();
        for (const char* action : ACTIONS) {
            // Removing the action first drops its old events; otherwise a replaced binding would
            // go on working beside the new one.
            if (map.has_action(action)) map.remove_action(action);
            map.add_action(action, DEAD_ZONE);
            for (const char* device : DEVICES) {
                // The [] lookups insert an empty list for a missing action or device, so such an
                // action is installed without events there.
                for (const Value& spec : bindings[action][device]) {
                    std::unique_ptr<InputEvent> e = event_from_spec(spec);
                    // An unusable spec is skipped here but stays in the table.
                    if (e) map.add_event(action, *e);
                }
            }
        }
    }
    bindings_changed.emit();
}

}  // namespace kelvo
