/*
 * Reduces the different event types to one small sample and measures bindings against it.
 * sample_of makes the sample, raw_strength rates it for one binding, and same_input tells whether
 * two samples come from the same key, button or axis. from_event makes a binding out of an event
 * instead. Dead zones are not applied here.
 */
#include "engine/input/input_binding.h"

#include <algorithm>

#include "engine/input/input_events.h"

namespace kelvo {

bool InputSample::same_input(const InputSample& o) const {
    if (source != o.source) return false;
    switch (source) {
        // Position decides even when the symbol differs: a press of scan 29 typing z and its
        // release typing y after a layout change are the same input.
        case Source::Keyboard:
            // A key is known by its position when it has one, else by its symbol.
            if (code != 0 || o.code != 0) return code == o.code;
            return key == o.key;
        case Source::Mouse:
            return code == o.code;
        case Source::GamepadButton:
        case Source::GamepadAxis:
            return device == o.device && code == o.code;
        case Source::Action:
            // Each action keeps its own hold list, so samples from code compared there concern the
            // same action.
            return true;
    }
    return false;
}

std::optional<InputSample> sample_of(const InputEvent& event) {
    InputSample s;
    if (auto* k = event_as<InputEventKey>(event)) {
        if (k->key == Key::Unknown && k->physical == Scan::Unknown) return std::nullopt;
        s.source = InputSample::Source::Keyboard;
        s.code = static_cast<int32_t>(k->physical);
        s.key = static_cast<int32_t>(k->key);
        s.value = k->pressed ? 1.0f : 0.0f;
        s.echo = k->echo;
        return s;
    }
    if (auto* m = event_as<InputEventMouseButton>(event)) {
        s.source = InputSample::Source::Mouse;
        s.code = m->button;
        s.value = m->pressed ? 1.0f : 0.0f;
        return s;
    }
    if (auto* b = event_as<InputEventGamepadButton>(event)) {
        s.source = InputSample::Source::GamepadButton;
        s.device = b->device;
        s.code = b->button;
        s.value = b->pressed ? 1.0f : 0.0f;
        return s;
    }
    if (auto* a = event_as<InputEventGamepadAxis>(event)) {
        s.source = InputSample::Source::GamepadAxis;
        s.device = a->device;
        s.code = a->axis;
        s.value = std::clamp(a->value, -1.0f, 1.0f);
        return s;
    }
    if (auto* act = event_as<InputEventAction>(event)) {
        s.source = InputSample::Source::Action;
        s.value = act->pressed ? std::clamp(act->strength, 0.0f, 1.0f) : 0.0f;
        return s;
    }
    return std::nullopt;
}

// Whether the input is down is not looked at, so a key or button release binds just as a press
// does.
std::optional<InputBinding> InputBinding::from_event(const InputEvent& event) {
    if (auto* k = event_as<InputEventKey>(event)) {
        if (k->physical != Scan::Unknown) return physical_key(k->physical);
        if (k->key != Key::Unknown) return key(k->key);
        return std::nullopt;
    }
    if (auto* m = event_as<InputEventMouseButton>(event)) return mouse_button(m->button);
    if (auto* b = event_as<InputEventGamepadButton>(event)) return gamepad_button(b->button);
    if (auto* a = event_as<InputEventGamepadAxis>(event)) {
        if (a->value == 0.0f) return std::nullopt;
        // The sign alone picks the direction: even -0.02 gives -1.
        return gamepad_axis(a->axis, a->value < 0.0f ? -1 : 1);
    }
    return std::nullopt;
}

// No value means a different input; 0 means this one, but not pushed, which is what lets a hold
// go. The device is not compared, so a gamepad binding answers to every pad.
std::optional<float> InputBinding::raw_strength(const InputSample& s) const {
    using Source = InputSample::Source;
    switch (kind) {
        case BindingKind::Key:
            if (s.source != Source::Keyboard || s.key == 0 || s.key != code) return std::nullopt;
            return s.value;
        case BindingKind::PhysicalKey:
            if (s.source != Source::Keyboard || s.code == 0 || s.code != code) return std::nullopt;
            return s.value;
        case BindingKind::MouseButton:
            if (s.source != Source::Mouse || s.code != code) return std::nullopt;
            return s.value;
        case BindingKind::GamepadButton:
            if (s.source != Source::GamepadButton || s.code != code) return std::nullopt;
            return s.value;
        case BindingKind::GamepadAxis:
            if (s.source != Source::GamepadAxis || s.code != code) return std::nullopt;
            // A binding covers half the axis. With direction -1, a value of -0.8 gives 0.8, while
            // 0.8 gives 0, so a stick crossing to the other side releases it.
            return std::max(0.0f, s.value * static_cast<float>(direction));
    }
    return std::nullopt;
}

}  // namespace kelvo
